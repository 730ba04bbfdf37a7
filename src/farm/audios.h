#pragma once
// The boost of the player's vehicle, and the pickups laid on its way.
//
// StartNos (the boost button) shows the boost effect `NOS` and doubles the velocity of the
// rigid body on this object once, a single push that nothing keeps up; 2 s of game time later
// StopNOS hides the effect again. The "z" key shows the effect while it is held and changes
// no velocity.
//
// Every 15 s of game time, from 15 s after the first frame, a copy of `Pickup` is placed 80
// units ahead of the vehicle, turned as the vehicle is. The copies are not tracked: they stay
// for the rest of the level. A template that is not shown in the scene (it sits in a hidden
// level) places nothing. The vehicle's local position is taken as its place, so the
// vehicle sits at the top of the scene (or under a parent at the origin, unturned, unscaled).

#include "scene/Describe.h"

class audios : public fw::Behaviour {
    FW_BEHAVIOUR(audios)
  public:
    fw::Ref<fw::SceneObject> NOS;
    fw::Ref<fw::SceneObject> Pickup;

    void StartNos();
    fw::Routine StopNOS();
    void Pickups();

  protected:
    void onFirstFrame() override;
    void onFrame(const fw::FrameTime& t) override;

  private:
    void showNos(bool shown);
};
