#pragma once
// The throttle slider: turns the on-screen slider into pedal presses. Pushed up past a small
// neutral band it holds the gas pedal, pulled below zero it holds the reverse pedal, and in
// the band (0 to 0.1) it lets both go; it presses the very PedalButtons controls that the
// vehicle and the fuel system read, found on the gas and reverse buttons' objects. A fill
// image and a number label (the value times ten, truncated) mirror the slider.
//
// Each zone touches only its own pedal: a jump from the gas zone straight into reverse holds
// both until the slider passes the neutral band or is let go (ShiftToZero).
//
// Scene wiring: the slider's value-change event calls RaceController, its end of drag
// ShiftToZero; DefaultSlide sets its lower bound.

#include "scene/Describe.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "vehicle/PedalButtons.h"

class gameplayController : public fw::Behaviour {
    FW_BEHAVIOUR(gameplayController)
  public:
    static fw::Ref<gameplayController> instance;  // set only while none is live

  private:
    float race = 0;  // the slider value times ten

  public:
    fw::Ref<fw::Slider> RaceSlider;
    fw::Ref<fw::Image> RaceFillImage;
    fw::Ref<fw::Button> GasButton;
    fw::Ref<fw::Button> RevButton;
    fw::Ref<fw::TextLabel> SliderText;

    // Applies the slider's value: the fill, the label and the pedals of its zone.
    void RaceController();
    // Back to zero (unless let go at the very top) and both pedals let go.
    void ShiftToZero();
    // The slider's lower bound becomes -0.5.
    void DefaultSlide();

    float raceValue() const { return race; }

  protected:
    void onCreate() override;
    void onFirstFrame() override { race = 0; }

  private:
    fw::PedalButtons* pedalOn(const fw::Ref<fw::Button>& button, const char* name);
    void press(const fw::Ref<fw::Button>& button, const char* name, bool pressed);
    float sliderValue() const;
    unsigned warned_ = 0;  // pedals already logged as missing: 1 gas, 2 reverse
};
