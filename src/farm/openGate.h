#pragma once
// A gate on a road: when the player's vehicle (tag "Player") drives into this object's trigger
// volume, the gate moves for 5 seconds while an on-screen indicator fills in one-second steps
// of a quarter. The fill is reset only at the first frame, so a later opening starts from what
// the earlier one left; each entry runs its own chain of steps and its own stop 5 s later.

#include "anim/AutoRotation.h"
#include "scene/Describe.h"
#include "ui/Image.h"

class openGate : public fw::Behaviour {
    FW_BEHAVIOUR(openGate)
  public:
    fw::Ref<fw::AutoRotation> Gate;      // moves the gate while enabled
    fw::Ref<fw::Image> buttonFillImage;  // the indicator's fill
    fw::Ref<fw::SceneObject> FillImage;  // the indicator, shown while the gate moves

    void StopGate();
    // One step of the indicator: a second later a quarter more, and another step below 0.9.
    fw::Routine fill();

  protected:
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;

  private:
    void moveGate(bool moving);
    void showIndicator(bool shown);
};
