// The throttle slider: its zones, its label and fill, and the pedals it holds.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TypeList.h"
#include "level/gameplayController.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "vehicle/VehicleSystem.h"

namespace {

// The slider is wired as in a level: a change of value calls RaceController, and the end of a drag
// calls ShiftToZero. The controller finds the slider, fill, label and both pedal buttons through
// its object fields.
constexpr const char* kSliderScene = R"({"objects": [
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Gas", "components": [{"type": "UiRect"}, {"type": "Button"},
                                   {"type": "PedalButtons", "fields": {"pedal": "gas"}}]},
    {"name": "Reverse", "components": [{"type": "UiRect"}, {"type": "Button"},
                                       {"type": "PedalButtons", "fields": {"pedal": "reverse"}}]},
    {"name": "Fill", "components": [{"type": "UiRect"}, {"type": "Image"}]},
    {"name": "Value", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
    {"name": "Throttle", "components": [{"type": "UiRect"}, {"type": "Slider", "fields": {
      "direction": 2,
      "onValueChanged": [{"target": "Controller", "component": "gameplayController",
                          "method": "RaceController"}],
      "onDragEnd": [{"target": "Controller", "component": "gameplayController",
                     "method": "ShiftToZero"}]}}]}]},
  {"name": "Controller", "components": [{"type": "gameplayController", "fields": {
    "RaceSlider": {"object": "Hud/Throttle"}, "RaceFillImage": {"object": "Hud/Fill"},
    "GasButton": {"object": "Hud/Gas"}, "RevButton": {"object": "Hud/Reverse"},
    "SliderText": {"object": "Hud/Value"}}}]}]})";

// Each check follows the same path: the slider's value goes to the controller, which works the
// pedal buttons, and h.vehicles tells which controls are held after a frame.
class Throttle : public ::testing::Test {
  protected:
    // The types must be registered before the scene text is read, and the old static instance
    // dropped so that controller() cannot return one from an earlier test. DefaultSlide comes last
    // and sets the lower bound to -0.5, which the reverse cases need.
    void SetUp() override {
        fw::registerAllTypes();
        gameplayController::instance.reset();
        ASSERT_TRUE(h.loadText(kSliderScene));
        h.runFrames(1);
        controller().DefaultSlide();
    }
    gameplayController& controller() { return *gameplayController::instance; }
    fw::Slider& slider() { return *h.find("Hud/Throttle")->component<fw::Slider>(); }
    // Moves the slider as a drag would, then lets a frame pass for the vehicle to read it.
    void slide(float v) {
        // No drag is begun or ended here, so ShiftToZero is not called and the value stays where
        // it was put.
        slider().setValue(v);
        h.runFrames(1);
    }
    bool gas() { return h.vehicles.held(fw::Control::Gas); }
    bool reverse() { return h.vehicles.held(fw::Control::Reverse); }
    std::string label() { return h.find("Hud/Value")->component<fw::TextLabel>()->getText(); }
    float fill() { return h.find("Hud/Fill")->component<fw::Image>()->fillAmount(); }
    fwtest::Harness h;
};

TEST_F(Throttle, EachZoneHoldsItsPedalAndTheLabelShowsTenTimesTheValueTruncated) {
    struct Case {
        float value;
        bool gas, reverse;
        const char* label;
        float fill;
    };
    // The label cuts towards zero: 0.57 gives 5.7 and shows 5, and -0.35 gives -3.5 and shows -3,
    // where rounding down would show -4. The value 0.1 still holds no pedal, so that edge belongs
    // to the neutral band. Below zero the fill stays empty.
    for (const Case& c : {Case{0.5f, true, false, "5", 0.5f}, Case{0.05f, false, false, "0", 0.05f},
                          Case{0.1f, false, false, "1", 0.1f}, Case{0.57f, true, false, "5", 0.57f},
                          Case{-0.3f, false, true, "-3", 0}, Case{-0.35f, false, true, "-3", 0},
                          Case{1.0f, true, false, "10", 1}, Case{-0.5f, false, true, "-5", 0}}) {
        slide(0);  // from neutral, so that each case starts with both pedals up
        slide(c.value);
        EXPECT_EQ(gas(), c.gas) << c.value;
        EXPECT_EQ(reverse(), c.reverse) << c.value;
        EXPECT_EQ(label(), c.label) << c.value;
        EXPECT_NEAR(fill(), c.fill, 1e-6) << c.value;
    }
}

TEST_F(Throttle, AJumpFromGasToReverseHoldsBothUntilTheNeutralBandOrTheRelease) {
    slide(0.5f);
    // The value skips the neutral band, so nothing has released the gas when the reverse pedal
    // goes down.
    slide(-0.3f);
    EXPECT_TRUE(gas());
    EXPECT_TRUE(reverse());
    slide(0.05f);  // through the band: both go
    EXPECT_FALSE(gas());
    EXPECT_FALSE(reverse());

    slide(0.5f);
    slide(-0.3f);
    // Calls directly what the end of a drag is wired to. It must lift both pedals and also bring
    // the slider from -0.3 back to 0.
    controller().ShiftToZero();
    h.runFrames(1);
    EXPECT_FALSE(gas());
    EXPECT_FALSE(reverse());
    EXPECT_EQ(slider().value(), 0);
}

TEST_F(Throttle, LettingGoReturnsToZeroExceptAtTheTopButAlwaysReleasesThePedals) {
    struct Case {
        float value, after;
    };
    // Let go at 0.7, the slider falls back to 0; at 1.0 it stays there. The gas is released in
    // both cases, so the slider's place alone does not tell whether a pedal is held.
    for (const Case& c : {Case{0.7f, 0}, Case{1.0f, 1.0f}}) {
        slider().beginDrag();
        slide(c.value);
        ASSERT_TRUE(gas());
        slider().endDrag();
        h.runFrames(1);
        EXPECT_EQ(slider().value(), c.after);
        EXPECT_FALSE(gas()) << c.value;
        // Brings the slider down from the top, where letting go has left it, so no case hands its
        // value on.
        slide(0);
    }
    EXPECT_EQ(slider().minimum(), -0.5f);  // DefaultSlide's lower bound
}

}  // namespace
