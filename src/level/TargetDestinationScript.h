#pragma once
// A walker: its object walks on the navigation mesh (a NavigationAgent on the same object) to
// `targetPos` from the first frame, stands still with its walking clip stopped when it enters
// a "Ramp", walks on to `DummyBus` when SetDes is called, and is removed from view when the
// player's vehicle ("Player") touches it, whatever it is doing. A destination is taken at the
// moment it is set; a target that moves afterwards is not followed.
//
// A target off the navigation mesh is refused by the agent (logged once) and the walker waits
// where it stands; a walker without an agent or an animation player logs that once and does
// the rest.

#include "anim/AnimationPlayer.h"
#include "nav/NavigationAgent.h"
#include "scene/Describe.h"

class TargetDestinationScript : public fw::Behaviour {
    FW_BEHAVIOUR(TargetDestinationScript)
  public:
    static fw::Ref<TargetDestinationScript> instance;  // set only while none is live

    fw::Ref<fw::SceneObject> targetPos;
    fw::Ref<fw::SceneObject> DummyBus;

    // Sends the walker on to DummyBus and sets it walking with its clip playing.
    void SetDes();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;

  private:
    fw::NavigationAgent* agent();
    fw::AnimationPlayer* clip();
    void walkTo(const fw::Ref<fw::SceneObject>& target, const char* name);

    bool warnedNoAgent_ = false;
    bool warnedNoClip_ = false;
};
