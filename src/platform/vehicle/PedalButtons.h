#pragma once
// An on-screen driving control: the gas, brake or reverse pedal, or the left or right steering
// button. It is pressed while the player holds it on screen (the UI's hit testing calls
// press() and release()), while a script or the input layer holds the InputState pedal of the
// same name, or while one of its keys is held. Without `keys` from the scene it takes the
// default bindings of its pedal: gas Up, W and the right shoulder button; brake Down, S and
// the left shoulder; reverse R and X; left Left, A and the pad's left; right Right, D and the
// pad's right.
//
// The vehicle reads the controls by name from the VehicleSystem, so the keyboard drives even
// in a scene without on-screen pedals; a pedal shows pressed whenever its control is held,
// by whichever means.
//
// A `latching` pedal is a cruise button: a press holds its control and the next press lets it
// go, so one pointer (a mouse, one finger) can keep the gas held while it steers. Holding an
// opposing pedal (the brake or the reverse against the gas, and the other way round) lets a
// latched pedal go too, as does hiding it. While latched, its `latchedLook` object shows. It
// is pressed by its on-screen button (and that button's keys) only; its `keys` are not read.

#include <string>
#include <vector>

#include "scene/Describe.h"
#include "scene/Ref.h"

namespace fw {

class VehicleSystem;

class PedalButtons : public Behaviour {
    FW_BEHAVIOUR(PedalButtons)
  public:
    std::string pedal = "gas";
    std::vector<std::string> keys;  // empty: the default keys of its pedal
    bool latching = false;
    Ref<SceneObject> latchedLook;

    PedalButtons() = default;
    PedalButtons(const PedalButtons& other);

    bool pressed() const { return pressed_; }
    // Held and let go on screen; setPressed(true) is press().
    void press();
    void release();
    void setPressed(bool pressed) { pressed ? press() : release(); }
    bool heldOnScreen() const { return onScreen_; }
    bool latched() const { return latched_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class VehicleSystem;

    void setLatched(bool on);

    VehicleSystem* system_ = nullptr;
    int32_t slot_ = -1;
    bool onScreen_ = false;
    bool fromInput_ = false;  // as of the last input phase
    bool pressed_ = false;
    bool latched_ = false;
};

}  // namespace fw
