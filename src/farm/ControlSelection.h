#pragma once
// The steering scheme buttons: on-screen arrows or tilting the phone, written into the vehicle
// package's global steering settings, which outlive the scene. Of the two switch buttons,
// `Arrow` and `Steer`, one is shown at a time.

#include "scene/Describe.h"
#include "ui/Button.h"

class ControlSelection : public fw::Behaviour {
    FW_BEHAVIOUR(ControlSelection)
  public:
    fw::Ref<fw::Button> Arrow;
    fw::Ref<fw::Button> Steer;

    // Button steering; shows Arrow, hides Steer.
    void SteerSelect();
    // Button steering; hides Arrow, shows Steer.
    void ArrowSelect();
    // Tilt steering; the switch buttons stay as they are.
    void TiltSelect();

  private:
    // The flags are written one at a time, in the order each handler gives.
    void setTilt(bool on);
    void setWheel(bool on);
    void show(const fw::Ref<fw::Button>& button, bool shown, const char* name);
};
