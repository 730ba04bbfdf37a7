#pragma once
// The physics world: colliders (solid or trigger volumes), rigid bodies, fixed steps and the
// events of each step. It knows bodies and colliders by handles and user values only; the
// scene glue maps those to scene objects, copies poses both ways and delivers the events.
//
// How it is built, and why:
//  - Dynamic and kinematic bodies and still solid colliders live in a Bullet dynamics world,
//    which also serves raycasts (and a raycast vehicle on the same bodies).
//  - Trigger volumes live in a collision world of their own, together with a probe for every
//    collider that moves with a body and every still solid one. Only the probes of bodies are
//    updated each step, so thousands of still trigger volumes cost nothing per step unless
//    something overlaps them. Filter groups keep still colliders from pairing with each other
//    (two still trigger volumes never report each other) and keep a body's colliders from
//    pairing with each other.
//  - Trigger pairs are tested for overlap afresh each step, without contact points (the
//    separating axis test for two boxes, Bullet's GJK for other convex shapes, Bullet's
//    contact algorithms only against planes and heightfields), so no kept point delays an exit.
//  - Events are made after the step by comparing the touching pairs with the last step's.
//
// Rules the game can rely on:
//  - A trigger volume reports every collider it overlaps (solid or trigger, still or moving)
//    except still against still and colliders of the same body. Two solid colliders report a
//    collision entry when they begin to touch and at least one is on a dynamic body.
//  - Per overlapping pair and step: entry in its first step, stay in every step it overlaps
//    (its first included, after the entry), exit in the first step it no longer does.
//  - A collider that leaves the world (disabled, removed, or its pairs turning still against
//    still because its body was removed) ends its pairs: exit events in the next step. When it
//    comes back its overlaps are new: entry events, even if that happens before the next step.
//  - A body removed leaves its colliders in place as still colliders.

#include <memory>
#include <optional>
#include <vector>

#include "physics/PhysicsEvent.h"
#include "physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace fw {

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Adds a collider; an absent handle (and a log line) when the description is unusable:
    // a bad shape, a non-finite pose, an absent body, or a plane or heightfield on a body.
    ColliderId addCollider(const ColliderDesc& desc);
    // Removes a collider for good; false for an absent handle.
    bool removeCollider(ColliderId id);

    // Still colliders added between these two join the trigger world's tree of still volumes
    // together, in one pass (a scene load adds thousands at once); nothing else changes.
    void beginBatch();
    void endBatch();

    // A disabled collider leaves the world; enabled again, its overlaps give fresh entries.
    bool setColliderEnabled(ColliderId id, bool enabled);
    std::optional<bool> colliderEnabled(ColliderId id) const;

    // Places a still collider (false for one on a body, or a non-finite pose).
    bool setColliderPose(ColliderId id, const Pose& pose);
    // The collider's pose in the world (for a collider on a body, as of the last step or pose).
    std::optional<Pose> colliderPose(ColliderId id) const;

    // Puts a collider on a body, at `local` relative to it (again: moves it there). A collider
    // on a child of the body's object reports both its own and the body's user value.
    bool attachCollider(ColliderId id, BodyId body, const Pose& local);

    // Adds a rigid body without colliders; an absent handle for an unusable description.
    BodyId addBody(const BodyDesc& desc);
    // Removes a body; its colliders stay where they are, still.
    bool removeBody(BodyId id);

    std::optional<Pose> bodyPose(BodyId id) const;
    // Teleports a dynamic body; moves a kinematic one (it pushes what is in its way).
    bool setBodyPose(BodyId id, const Pose& pose);
    // A kinematic body's velocity comes from its moves: setting it is refused (false).
    std::optional<glm::vec3> velocity(BodyId id) const;
    bool setVelocity(BodyId id, const glm::vec3& velocity);
    std::optional<glm::vec3> angularVelocity(BodyId id) const;
    bool setAngularVelocity(BodyId id, const glm::vec3& velocity);
    // A body turned kinematic stops where it is; turned dynamic it starts at rest.
    bool setKinematic(BodyId id, bool kinematic);
    std::optional<bool> kinematic(BodyId id) const;

    void setGravity(const glm::vec3& gravity);

    // One step of dt seconds (the game passes fw::kFixedStep; the caller decides how many steps
    // are due). Refuses a dt that is not finite and above 0 (with a log line, except for 0:
    // at time scale 0 no step is due). Replaces the events.
    bool step(float dt);
    // The events of the last step, valid until the next step.
    const std::vector<PhysicsEvent>& events() const;

    // The first solid collider on the segment from `from` to `to`; trigger volumes are not
    // hit, nor the colliders of `ignore`.
    std::optional<RayHit> raycast(const glm::vec3& from, const glm::vec3& to,
                                  BodyId ignore = {}) const;

    // For the vehicle package: the Bullet world the bodies live in, and a body's Bullet body.
    btDiscreteDynamicsWorld& dynamicsWorld();
    btRigidBody* rigidBody(BodyId id);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
