#pragma once
// The physics service of a World: it keeps the physics world in step with the scene's collider
// and rigid body components and delivers the events of each step to the scene's behaviours.
//
// Each fixed step (0.02 s of game time; none at time scale 0):
//   1. colliders enabled since the last step join the world (in one batch: a scene load adds
//      thousands at once);
//   2. what game code moved goes into the world: bodies whose objects were placed by hand
//      (a dynamic body is teleported, a kinematic one moved) and movable still colliders;
//      nothing else is looked at, so still field objects cost nothing per step;
//   3. step listeners (vehicles) act, then the world steps;
//   4. every dynamic body that moved has its pose copied into its object;
//   5. the step's events are delivered through World::deliverContact: to the objects of both
//      colliders of a pair, each told the other collider's object, and also to a rigid body's
//      object when the collider sits on one of its children. Entry and stay events of a
//      collider that a hook disabled or hid earlier in the same delivery are dropped; its exit
//      comes in the next step.
//
// Made by its World, which owns it and keeps it until every component is gone:
//   fw::PhysicsSystem& physics = world.makeSystem<fw::PhysicsSystem>();

#include <cstdint>
#include <vector>

#include "physics/PhysicsStepListener.h"
#include "physics/PhysicsWorld.h"
#include "scene/FrameSystem.h"
#include "scene/Math.h"

namespace fw {

class Collider;
class RigidBody;
class SceneObject;
class World;
struct PhysicsEvent;
struct ContactSide;

class PhysicsSystem : public FrameSystem {
  public:
    explicit PhysicsSystem(World& world) : world_(world) {}

    PhysicsWorld& physics() { return physics_; }
    const PhysicsWorld& physics() const { return physics_; }

    void fixedStep(World& world, float step) override;

    // Lets the colliders waiting since they were enabled join the world now (each step does
    // it first on its own; call it before reading the world between steps).
    void flush();
    // Reads the placement of the object and of everything below it again: for a still collider
    // moved without the movable flag, or a collider moved relative to its body.
    void syncTransforms(SceneObject& object);

    void addStepListener(PhysicsStepListener& listener);
    void removeStepListener(PhysicsStepListener& listener);

    // Bodies in the physics world (or waiting to join it).
    size_t bodyCount() const { return bodies_.size(); }

    // Called by the components as they are enabled and disabled.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void setKinematic(RigidBody& body, bool kinematic);

  private:
    void join(Collider& c);
    void leave(Collider& c);
    void rejoin(Collider& c);
    void replace(Collider& c);
    void watch(Collider& c);
    void unwatch(Collider& c);
    RigidBody* bodyAbove(SceneObject* object) const;
    void placeOnBody(Collider& c, RigidBody& body);
    template <class Fn>
    void forOwnColliders(RigidBody& body, SceneObject& object, const Fn& fn);

    void syncIn();
    void syncBody(RigidBody& body);
    void syncOut();
    void deliverEvents();
    void deliver(const PhysicsEvent& event);
    void deliverSide(int kind, const ContactSide& self, SceneObject& other);
    SceneObject* objectOf(uint64_t user) const;

    World& world_;
    PhysicsWorld physics_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> pending_;  // enabled, waiting to join; holes where one left
    std::vector<Collider*> watched_;  // movable still colliders
    std::vector<RigidBody*> bodies_;
    std::vector<PhysicsStepListener*> listeners_;
};

}  // namespace fw
