#pragma once
// The base of every collider component: a shape on a scene object, solid or a trigger volume.
//
// A collider is in the physics world while it is enabled and its object is active in the
// hierarchy; disabled or hidden it leaves, and when it comes back its overlaps are new (entry
// events again). It belongs to the nearest rigid body on its object or above it and moves with
// that body; without one it is still, placed where its object is when it joins the world.
// A still collider that game code moves (a gate turned by a script) sets `movable` and is
// followed every step; a collider on a rigid body needs no flag. Its object's world scale is
// baked into the shape when it joins the world, and again when a body's object is rescaled.

#include "physics/PhysicsTypes.h"
#include "scene/Describe.h"

namespace fw {

class PhysicsSystem;
class RigidBody;

class Collider : public Behaviour {
    FW_BEHAVIOUR(Collider)
  public:
    bool isTrigger = false;  // a trigger volume reports overlaps and pushes nothing
    Vec3 center{0.0f};       // the shape's centre in the object's own frame (scaled with it)
    bool movable = false;    // a still collider whose object moves: followed every step

    Collider() = default;
    Collider(const Collider& other);

    // The shape at the given world scale of the object.
    virtual ShapeDesc shape(Vec3 scale) const = 0;
    // Planes and heightfields cannot move with a body.
    virtual bool canMove() const { return true; }

    // While in the physics world: the body it moves with (or nullptr).
    RigidBody* body() const { return body_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;
    ColliderId id_;
    RigidBody* body_ = nullptr;
    int32_t slot_ = -1;         // in the system's list of colliders
    int32_t pendingSlot_ = -1;  // in the system's list waiting to join the world
    int32_t watchSlot_ = -1;    // in the system's list of movable still colliders
    Pose placed_;               // where it was last put, for movable ones
};

}  // namespace fw
