#include <cmath>
#include <functional>
#include <limits>

#include "UiFixture.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"

namespace fwtest {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

class Widgets : public UiFixture {
  protected:
    // A slider 400 x 60 at (100, 100), reporting changes and drag ends to the recorder.
    void loadSlider(const std::string& fields) {
        load(R"({"name": "Log", "components": [{"type": "Recorder"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Slider", "components": [
                {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                  "pivot": [0, 0], "size": [400, 60], "anchoredPosition": [100, 100]}},
                {"type": "Slider", "fields": {)" +
             fields + R"(, "handleSize": 40,
                  "onValueChanged": [{"target": "Log", "component": "Recorder", "method": "note", "arg": "changed"}],
                  "onDragEnd": [{"target": "Log", "component": "Recorder", "method": "note", "arg": "ended"}]}}]}]})");
    }
    fw::Slider& slider() { return component<fw::Slider>("Canvas/Slider"); }
    size_t changes() const {
        return std::count(Recorder::journal().begin(), Recorder::journal().end(), "Log:changed");
    }
};

TEST_F(Widgets, SliderValueStaysInRangeAndReportsOnlyChanges) {
    loadSlider(R"("minimum": 0, "maximum": 1, "value": 0.5)");
    fw::Slider& s = slider();
    struct Step {
        const char* what;
        float v;
        float expected;
        size_t changesAfter;
    };
    for (const Step& step : {Step{"inside", 0.25f, 0.25f, 1}, Step{"same again", 0.25f, 0.25f, 1},
                             Step{"above", 7, 1, 2}, Step{"above again", 9, 1, 2},
                             Step{"below", -3, 0, 3}, Step{"not a number", kNan, 0, 3}}) {
        s.setValue(step.v);
        EXPECT_FLOAT_EQ(s.value(), step.expected) << step.what;
        EXPECT_EQ(changes(), step.changesAfter) << step.what;
    }
    // A new range carries the value with it, and says so when it moves.
    s.setValue(0.2f);
    s.setMinimum(0.5f);
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    EXPECT_EQ(changes(), 5u);
    s.setMinimum(-0.5f);  // widening: the value stays
    EXPECT_FLOAT_EQ(s.value(), 0.5f);
    EXPECT_EQ(changes(), 5u);
    // A minimum above the maximum takes the maximum with it.
    s.setMinimum(3);
    EXPECT_FLOAT_EQ(s.maximum(), 3);
    EXPECT_FLOAT_EQ(s.value(), 3);
    s.setMaximum(-1);
    EXPECT_FLOAT_EQ(s.minimum(), -1);
    EXPECT_FLOAT_EQ(s.value(), -1);
    EXPECT_FLOAT_EQ(s.fraction(), 0);  // an empty range
}

TEST_F(Widgets, SliderDataOutOfOrderIsReadInOrderEvenBeforeCreation) {
    loadSlider(R"("minimum": 2, "maximum": -4, "value": 40)");
    EXPECT_FLOAT_EQ(slider().minimum(), 2);
    EXPECT_FLOAT_EQ(slider().maximum(), 2);
    EXPECT_FLOAT_EQ(slider().value(), 2);
    fw::Slider loose;  // never created: fields as a scene would set them
    loose.setEnabled(false);
    EXPECT_FLOAT_EQ(loose.value(), 0);
}

// The handle's centre travels a handle's radius inside each end: the ends of the rectangle
// are the range's ends.
TEST_F(Widgets, DraggingSetsTheValueWherePointedAndEndsOnce) {
    loadSlider(R"("minimum": -0.5, "maximum": 1, "value": 0)");
    down(1, {120, 130});  // left of the travel's start
    EXPECT_FLOAT_EQ(slider().value(), -0.5f);
    EXPECT_TRUE(slider().dragging());
    move(1, {300, 500});  // the middle, far above the slider: still dragging it
    EXPECT_NEAR(slider().value(), 0.25f, 1e-5f);
    move(1, {2000, 130});
    EXPECT_FLOAT_EQ(slider().value(), 1);
    up(1, {2000, 130});
    EXPECT_FALSE(slider().dragging());
    EXPECT_EQ(Recorder::journal(),
              (std::vector<std::string>{"Log:changed", "Log:changed", "Log:changed", "Log:ended"}));
}

TEST_F(Widgets, UpwardSlidersReadFromTheBottom) {
    loadSlider(R"("minimum": 0, "maximum": 10, "value": 0, "direction": 2)");
    // 400 x 60 laid upright: the travel is 60 tall less the handle's 40.
    down(1, {150, 130});
    EXPECT_NEAR(slider().value(), 5, 1e-4f);
    const fw::Slider::Parts parts = slider().parts(fw::Rect{{100, 100}, {500, 160}});
    EXPECT_NEAR(parts.handleCentre.y, 130, 1e-4f);
    EXPECT_NEAR(parts.fill.min.y, 100, 1e-4f);
    EXPECT_NEAR(parts.fill.max.y, 130, 1e-4f);
}

// A value-change handler that sets the value again (here: to a fixed number, which is a
// change each time from the drag's value) must not loop the frame forever.
TEST_F(Widgets, HandlersThatSetTheValueAgainEnd) {
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "A", "components": [{"type": "Slider", "fields": {
                "onValueChanged": [{"target": "Canvas/B", "component": "Slider", "method": "setValue", "arg": 0.25}]}}]},
              {"name": "B", "components": [{"type": "Slider", "fields": {
                "onValueChanged": [{"target": "Canvas/A", "component": "Slider", "method": "setValue", "arg": 0.75}]}}]}]})");
    auto& a = component<fw::Slider>("Canvas/A");
    auto& b = component<fw::Slider>("Canvas/B");
    a.setValue(0.5f);
    EXPECT_FLOAT_EQ(a.value(), 0.75f);
    EXPECT_FLOAT_EQ(b.value(), 0.25f);
}

// A player who switches between the pointer, the keyboard and a pad sees the keys of the one
// in hand, on every button that has one, and nothing after a pointer press.
TEST_F(Widgets, KeyHintsShowTheKeysOfTheDeviceLastUsedAndGoAfterAPointerPress) {
    auto button = [](const char* name, const char* fields) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "UiRect"}, {"type": "Button", "fields": {)" + fields +
               "}}]}";
    };
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         button("Gas", R"("keys": ["W", "Up", "PadRightTrigger"])") + "," +
         button("Pause", R"("keys": ["P"])") + "," + button("Start", R"("keys": ["PadStart"])") +
         "," + button("Quiet", R"("keys": ["Space"], "keyHint": false)") + "," +
         button("Plain", "") + "]}");
    auto hints = [&] {
        std::string out;
        for (const char* b : {"Gas", "Pause", "Start", "Quiet", "Plain"})
            out += std::string(component<fw::Button>(std::string("Canvas/") + b).hintText()) + "|";
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* expected;
    };
    const Step steps[] = {
        {"no press yet, on a desktop", [] {}, "W|P||||"},
        {"a pad button", [&] { input.keyDown("PadA"); }, "RT||Start|||"},
        {"a click",
         [&] {
             click({1500, 900});
         },
         "|||||"},
        {"a key", [&] { input.keyDown("Q"); }, "W|P||||"},
        {"a touch",
         [&] {
             down(3, {1500, 900});
         },
         "|||||"},
        {"the stick pushed over", [&] { input.setPadAxis(fw::PadAxis::LeftY, -1); },
         "RT||Start|||"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(hints(), step.expected) << step.what;
    }
    world.findPath("Canvas/Gas")->setActive(false);
    EXPECT_EQ(component<fw::Button>("Canvas/Gas").hintText(), "") << "a hidden button";
    component<fw::Button>("Canvas/Pause").setInteractable(false);
    EXPECT_EQ(component<fw::Button>("Canvas/Pause").hintText(), "") << "a locked button";
}

TEST(ImageFill, IsAlwaysBetweenZeroAndOne) {
    fw::Image image;
    struct Case {
        float set, read;
    };
    for (const Case& c : {Case{0.3f, 0.3f}, Case{1.5f, 1}, Case{-2, 0}, Case{kNan, 0},
                          Case{std::numeric_limits<float>::infinity(), 1}}) {
        image.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.read) << c.set;
    }
}

TEST_F(Widgets, FillAmountFromSceneDataOrABoundCallIsHeldInRange) {
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Gauge", "components": [{"type": "Image", "fields": {"fillAmount": 3}}]},
              {"name": "Go", "components": [{"type": "Button", "fields": {"onPress": [
                {"target": "Canvas/Gauge", "component": "Image", "method": "setFillAmount", "arg": -1}]}}]}]})");
    auto& gauge = component<fw::Image>("Canvas/Gauge");
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 1);
    component<fw::Button>("Canvas/Go").press();
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0);
}

}  // namespace
}  // namespace fwtest
