#include "physics/Collider.h"

#include "physics/PhysicsSystem.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(Collider)

void Collider::describe(Describe<Collider>& d) {
    d.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("movable", &Collider::movable);
}

// A copy is a new collider: it joins the world on its own when its object is active.
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger(other.isTrigger), center(other.center), movable(other.movable) {}

void Collider::onEnable() {
    // A world without physics (a tool, another service's test) simply has no colliders.
    if (PhysicsSystem* system = world().service<PhysicsSystem>()) system->addCollider(*this);
}

void Collider::onDisable() {
    if (system_) system_->removeCollider(*this);
}

}  // namespace fw
