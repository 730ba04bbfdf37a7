/*
 * Reads one slider value and spreads it to a fill image, a number label and the pressed state of
 * two pedals. RaceController works from the slider's current value on each call, while ShiftToZero
 * ends a drag by resetting the slider and releasing both pedals. Pedal changes go through press
 * and pedalOn, so a missing control is logged once and then skipped.
 */
#include "level/gameplayController.h"

#include <cmath>
#include <string>

#include "log/Log.h"
#include "scene/SceneObject.h"
#include "scene/Singleton.h"

fw::Ref<gameplayController> gameplayController::instance;

namespace {
constexpr float kNeutralTop = 0.1f;  // at or below this (and not below zero) both pedals let go
constexpr float kLowest = -0.5f;
}  // namespace

FW_DEFINE_BEHAVIOUR(gameplayController)
void gameplayController::describe(fw::Describe<gameplayController>& d) {
    d.field("RaceSlider", &gameplayController::RaceSlider)
        .field("RaceFillImage", &gameplayController::RaceFillImage)
        .field("GasButton", &gameplayController::GasButton)
        .field("RevButton", &gameplayController::RevButton)
        .field("SliderText", &gameplayController::SliderText)
        .method("RaceController", &gameplayController::RaceController)
        .method("ShiftToZero", &gameplayController::ShiftToZero)
        .method("DefaultSlide", &gameplayController::DefaultSlide);
}

void gameplayController::onCreate() {
    fw::claimInstance(instance, *this, fw::SingletonRule::WhenEmpty);
}

void gameplayController::RaceController() {
    const float v = sliderValue();
    if (fw::Image* fill = RaceFillImage.get()) fill->setFillAmount(v);
    // The label drops the fraction towards zero: a slider at 0.57 gives race 5.7 and shows 5, and
    // one at -0.25 gives -2.5 and shows -2.
    race = v * 10;
    if (fw::TextLabel* label = SliderText.get())
        label->setText(std::to_string(static_cast<int>(std::trunc(race))));
    // A value of 0.4 presses gas, 0.05 releases both pedals and -0.2 presses reverse; exactly
    // kNeutralTop still counts as neutral.
    if (v > kNeutralTop) {
        press(GasButton, "gas", true);
    } else if (v >= 0) {
        press(RevButton, "reverse", false);
        press(GasButton, "gas", false);
    } else {
        press(RevButton, "reverse", true);
    }
}

void gameplayController::ShiftToZero() {
    // The releases below are explicit, so they happen even when the slider is missing or stays at
    // the top.
    if (fw::Slider* slider = RaceSlider.get(); slider && slider->value() < 1) slider->setValue(0);
    press(RevButton, "reverse", false);
    press(GasButton, "gas", false);
}

void gameplayController::DefaultSlide() {
    if (fw::Slider* slider = RaceSlider.get()) slider->setMinimum(kLowest);
}

float gameplayController::sliderValue() const {
    if (const fw::Slider* slider = RaceSlider.get()) return slider->value();
    // Without a slider the value is 0, which RaceController treats as neutral, so both pedals are
    // released.
    return 0;
}

fw::PedalButtons* gameplayController::pedalOn(const fw::Ref<fw::Button>& button, const char* name) {
    fw::PedalButtons* pedal = button ? button->object().component<fw::PedalButtons>() : nullptr;
    // Each pedal has its own bit, so a warning about one does not silence the warning about the
    // other.
    const unsigned bit = std::string(name) == "gas" ? 1u : 2u;
    if (!pedal && !(warned_ & bit)) {
        warned_ |= bit;
        fw::log("gameplayController on ", object().name(), ": no ", name,
                " pedal on its button; the slider leaves it alone");
    }
    return pedal;
}

void gameplayController::press(const fw::Ref<fw::Button>& button, const char* name, bool pressed) {
    if (fw::PedalButtons* pedal = pedalOn(button, name)) pedal->setPressed(pressed);
}
