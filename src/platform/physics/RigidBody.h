#pragma once
// A rigid body on a scene object: the colliders on its object and below it (down to another
// rigid body) move with it. It is in the physics world while it is enabled and its object is
// active; it may be added and removed at run time. Removed, its colliders stay where they
// are, still (a bale that came to rest keeps its place).
//
// A dynamic body is moved by the physics and its pose is copied into its object after each
// step; placing its object by hand teleports it. A kinematic body follows its object: gravity
// and contacts do not move it, and moving the object pushes what is in the way.

#include "physics/PhysicsTypes.h"
#include "scene/Describe.h"

namespace fw {

class PhysicsSystem;

class RigidBody : public Behaviour {
    FW_BEHAVIOUR(RigidBody)
  public:
    float mass = 1.0f;         // kilograms; a dynamic body needs more than 0
    bool isKinematic = false;  // read when it joins the world; change it with setKinematic

    RigidBody() = default;
    RigidBody(const RigidBody& other);

    // Linear velocity in world units per second. Out of the world it is the velocity the body
    // joins with (what it had when it left, or what was set meanwhile). A kinematic body's
    // velocity comes from its moves: setting it is refused with a log line.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);

    bool kinematic() const { return isKinematic; }
    void setKinematic(bool kinematic);

    // Its handle in the physics world while it is there (for the vehicle package).
    BodyId bodyId() const { return id_; }
    PhysicsSystem* system() const { return system_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsSystem;

    PhysicsSystem* system_ = nullptr;
    BodyId id_;
    int32_t slot_ = -1;  // in the system's list of bodies
    Vec3 startVelocity_{0.0f};
    // The object's placement as last synced with the body: a difference before a step means
    // game code moved the object.
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 syncedScale_{1.0f};
};

}  // namespace fw
