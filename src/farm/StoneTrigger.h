#pragma once
// Releases a hidden group of stones, for good, the first time the player's vehicle (tag
// "Player") drives into this object's trigger volume. How they fall is the stones' own scene
// data (rigid bodies placed above the road).

#include "scene/Describe.h"

class StoneTrigger : public fw::Behaviour {
    FW_BEHAVIOUR(StoneTrigger)
  public:
    fw::Ref<fw::SceneObject> Stones;

  protected:
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;
};
