/*
 * Routes each call by whether system_ is set. While it is, velocity and kinematic changes go to
 * the physics system; otherwise they stay in the component's own fields until the body joins.
 * Enabling asks the world's PhysicsSystem to add the body, and disabling hands it back.
 */
#include "physics/RigidBody.h"

#include "log/Log.h"
#include "physics/PhysicsSystem.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(RigidBody)

void RigidBody::describe(Describe<RigidBody>& d) {
    d.field("mass", &RigidBody::mass).field("isKinematic", &RigidBody::isKinematic);
}

// A copy is a new body: it joins the world on its own when its object is active.
RigidBody::RigidBody(const RigidBody& other)
    : Behaviour(other),
      mass(other.mass),
      isKinematic(other.isKinematic),
      startVelocity_(other.velocity()) {}

Vec3 RigidBody::velocity() const {
    if (!system_) return startVelocity_;
    // An id the physics world does not know reads as zero velocity.
    return system_->physics().velocity(id_).value_or(Vec3(0.0f));
}

void RigidBody::setVelocity(Vec3 velocity) {
    // Tested before system_, so a kinematic body refuses a start velocity too.
    if (isKinematic) {
        log("rigid body on '", object().name(), "': a kinematic body's velocity cannot be set");
        return;
    }
    if (!system_) {
        startVelocity_ = velocity;
        return;
    }
    if (!system_->physics().setVelocity(id_, velocity)) {
        log("rigid body on '", object().name(), "': velocity refused");
    }
}

void RigidBody::setKinematic(bool kinematic) {
    if (!system_) {
        isKinematic = kinematic;
        return;
    }
    system_->setKinematic(*this, kinematic);
}

void RigidBody::onEnable() {
    // Without a physics service the component stays out of the world.
    if (PhysicsSystem* system = world().service<PhysicsSystem>()) system->addBody(*this);
}

void RigidBody::onDisable() {
    if (system_) system_->removeBody(*this);
}

}  // namespace fw
