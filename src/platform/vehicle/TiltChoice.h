#pragma once
// Offers tilt steering only where it means something: `choice` (the button that picks it) is
// shown on a phone, on a device with a tilt sensor, or while a gamepad is connected (its left
// stick then stands in for the tilt), and hidden otherwise. Checked every frame, so a pad
// plugged in mid-level brings the button and one pulled out takes it away again; a scheme
// already chosen stays chosen.

#include "scene/Describe.h"
#include "scene/Ref.h"

namespace fw {

class TiltChoice : public Behaviour {
    FW_BEHAVIOUR(TiltChoice)
  public:
    Ref<SceneObject> choice;

  protected:
    void onEnable() override;
    void onFrame(const FrameTime&) override;

  private:
    void apply();
};

}  // namespace fw
