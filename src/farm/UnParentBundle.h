#pragma once
// On a bale the baler made (a child of the machine): Unparent lets it go onto the ground. It
// leaves its parent where it stands, falls under physics for 3 seconds, then keeps its place;
// its animation stops and it takes the bale's lying scale (3.5, 1.7, 1). At rest its colliders
// turn into trigger volumes, so that it stops no machine. The scene binds Unparent to an event
// of its own (the end of the bale's eject animation).

#include "physics/RigidBody.h"
#include "scene/Describe.h"

class UnParentBundle : public fw::Behaviour {
    FW_BEHAVIOUR(UnParentBundle)
  public:
    void Unparent();
    void RemoveBody();  // called by name 3 s after Unparent

  private:
    fw::Ref<fw::RigidBody> body_;  // the body Unparent added
};
