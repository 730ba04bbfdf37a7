#pragma once
// The on-screen map's link to the game: the object it centres on. The map's drawing and its
// markers read `player`; the driving camera sets it to the machine the player drives.

#include "scene/Describe.h"

class OnScreenMap : public fw::Behaviour {
    FW_BEHAVIOUR(OnScreenMap)
  public:
    fw::Ref<fw::SceneObject> player;  // the object the map centres on
};
