#include "physics/PhysicsSystem.h"

#include <algorithm>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "scene/World.h"

namespace fw {

namespace {

Pose objectPose(const SceneObject& o) {
    return {o.position(), o.rotation()};
}

// Where a collider's shape sits in the world: its centre through the object's full matrix
// (scale included), turned as the object is.
Pose colliderPose(const Collider& c) {
    const SceneObject& o = c.object();
    return {Vec3(o.worldMatrix() * Vec4(c.center, 1.0f)), o.rotation()};
}

Pose relative(const Pose& frame, const Pose& pose) {
    const Quat inverse = glm::inverse(frame.rotation);
    return {inverse * (pose.position - frame.position), inverse * pose.rotation};
}

// A scale read back from a turned matrix wobbles in its last bits: only a real change counts.
bool sameScale(Vec3 a, Vec3 b) {
    const Vec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z}) <= 1e-4f * std::max({1.0f, b.x, b.y, b.z});
}

bool samePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

// Removes an item from an unordered list by its slot, moving the last one into the hole.
template <class T>
void eraseSlot(std::vector<T*>& list, int32_t& slot, int32_t T::*slotOf) {
    T* last = list.back();
    list[slot] = last;
    last->*slotOf = slot;
    list.pop_back();
    slot = -1;
}

// Bullet's bounding volume tree grows lopsided when neighbours join one after another (a
// scene's grid of crops comes row by row): joining takes several times longer, and so does
// every later step's pair search. Joined in a scattered order the tree stays balanced. The
// order comes from a fixed seed, so a scene loads the same way every time.
void shuffle(std::vector<Collider*>& list) {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {  // splitmix64
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[next() % i]);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsSystem::fixedStep(World&, float step) {
    flush();
    syncIn();
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->beforePhysicsStep(step);
    if (!physics_.step(step)) return;
    syncOut();
    deliverEvents();
}

void PhysicsSystem::flush() {
    if (pending_.empty()) return;
    std::erase(pending_, nullptr);
    shuffle(pending_);
    physics_.beginBatch();
    for (Collider* c : pending_) {
        c->pendingSlot_ = -1;
        join(*c);
    }
    physics_.endBatch();
    pending_.clear();
}

void PhysicsSystem::syncIn() {
    for (RigidBody* b : bodies_) syncBody(*b);
    for (Collider* c : watched_) {
        const Pose pose = colliderPose(*c);
        if (samePose(pose, c->placed_)) continue;
        physics_.setColliderPose(c->id_, pose);
        c->placed_ = pose;
    }
}

// A body whose object game code placed (or rescaled) since the last step takes the new
// placement; the shapes of its colliders are made again for a new scale.
void PhysicsSystem::syncBody(RigidBody& b) {
    SceneObject& o = b.object();
    const Vec3 position = o.position();
    const Quat rotation = o.rotation();
    if (position != b.syncedPosition_ || rotation != b.syncedRotation_) {
        physics_.setBodyPose(b.id_, {position, rotation});
        b.syncedPosition_ = position;
        b.syncedRotation_ = rotation;
    }
    const Vec3 scale = o.lossyScale();
    if (sameScale(scale, b.syncedScale_)) return;
    b.syncedScale_ = scale;
    forOwnColliders(b, o, [this, &b](Collider& c) {
        if (c.body_ == &b) rejoin(c);
    });
}

void PhysicsSystem::syncOut() {
    for (RigidBody* b : bodies_) {
        if (b->isKinematic) continue;
        const btRigidBody* rigid = physics_.rigidBody(b->id_);
        if (!rigid || !rigid->isActive()) continue;  // asleep: it did not move
        const Pose pose = *physics_.bodyPose(b->id_);
        SceneObject& o = b->object();
        o.setPosition(pose.position);
        o.setRotation(pose.rotation);
        // Read back what the transform holds, so that only a later move by hand differs.
        b->syncedPosition_ = o.position();
        b->syncedRotation_ = o.rotation();
    }
}

// ---------------------------------------------------------------------------------------------
// Events

void PhysicsSystem::deliverEvents() {
    // The list stays as it is until the next step, whatever the hooks do.
    const std::vector<PhysicsEvent>& events = physics_.events();
    for (size_t i = 0; i < events.size(); ++i) deliver(events[i]);
}

void PhysicsSystem::deliver(const PhysicsEvent& e) {
    SceneObject* a = objectOf(e.a.colliderUser);
    SceneObject* b = objectOf(e.b.colliderUser);
    if (!a || !b) return;  // destroyed by a hook earlier in this delivery
    if (e.kind != PhysicsEventKind::TriggerExit) {
        // A collider a hook switched off in this delivery no longer touches anything.
        if (physics_.colliderEnabled(e.a.collider) != true) return;
        if (physics_.colliderEnabled(e.b.collider) != true) return;
    }
    const int kind = int(e.kind);
    deliverSide(kind, e.a, *b);
    deliverSide(kind, e.b, *a);
}

void PhysicsSystem::deliverSide(int kind, const ContactSide& self, SceneObject& other) {
    static constexpr World::Contact kContacts[] = {
        World::Contact::TriggerEntry, World::Contact::TriggerStay, World::Contact::TriggerExit,
        World::Contact::CollisionEntry};
    SceneObject* object = objectOf(self.colliderUser);
    if (object) world_.deliverContact(kContacts[kind], *object, other);
    if (self.bodyUser == 0 || self.bodyUser == self.colliderUser) return;
    if (SceneObject* body = objectOf(self.bodyUser)) {
        world_.deliverContact(kContacts[kind], *body, other);
    }
}

SceneObject* PhysicsSystem::objectOf(uint64_t user) const {
    if (user == 0) return nullptr;
    return static_cast<SceneObject*>(Handled::resolve(HandleId::unpack(user)));
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsSystem::addCollider(Collider& c) {
    if (c.system_) return;
    c.system_ = this;
    c.slot_ = int32_t(colliders_.size());
    colliders_.push_back(&c);
    c.pendingSlot_ = int32_t(pending_.size());
    pending_.push_back(&c);
}

void PhysicsSystem::removeCollider(Collider& c) {
    if (c.system_ != this) return;
    if (c.pendingSlot_ >= 0) {
        pending_[c.pendingSlot_] = nullptr;
        c.pendingSlot_ = -1;
    }
    leave(c);
    eraseSlot(colliders_, c.slot_, &Collider::slot_);
    c.system_ = nullptr;
}

void PhysicsSystem::join(Collider& c) {
    SceneObject& o = c.object();
    RigidBody* body = c.canMove() ? bodyAbove(&o) : nullptr;
    ColliderDesc desc;
    desc.shape = c.shape(o.lossyScale());
    desc.trigger = c.isTrigger;
    desc.user = o.handle().packed();
    const Pose pose = colliderPose(c);
    if (body) {
        desc.body = body->id_;
        desc.local = relative(objectPose(body->object()), pose);
    } else {
        desc.pose = pose;
    }
    c.id_ = physics_.addCollider(desc);
    if (!c.id_) {
        log("collider on '", o.name(), "' left out of the physics world");
        return;
    }
    c.body_ = body;
    c.placed_ = pose;
    if (!body && c.movable) watch(c);
}

void PhysicsSystem::leave(Collider& c) {
    unwatch(c);
    if (c.id_) physics_.removeCollider(c.id_);
    c.id_ = {};
    c.body_ = nullptr;
}

// A new shape is a new collider: Bullet cannot resize one in place.
void PhysicsSystem::rejoin(Collider& c) {
    leave(c);
    join(c);
}

// Puts a collider in the world where its object is now, keeping its pairs.
void PhysicsSystem::replace(Collider& c) {
    if (c.body_) {
        placeOnBody(c, *c.body_);
        return;
    }
    c.placed_ = colliderPose(c);
    physics_.setColliderPose(c.id_, c.placed_);
}

void PhysicsSystem::watch(Collider& c) {
    if (c.watchSlot_ >= 0) return;
    c.watchSlot_ = int32_t(watched_.size());
    watched_.push_back(&c);
}

void PhysicsSystem::unwatch(Collider& c) {
    if (c.watchSlot_ >= 0) eraseSlot(watched_, c.watchSlot_, &Collider::watchSlot_);
}

// The nearest rigid body in the world on the object or above it.
RigidBody* PhysicsSystem::bodyAbove(SceneObject* object) const {
    for (SceneObject* o = object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* body = dynamic_cast<RigidBody*>(component.get());
            if (body && body->system_ == this) return body;
        }
    }
    return nullptr;
}

void PhysicsSystem::placeOnBody(Collider& c, RigidBody& body) {
    const Pose local = relative(objectPose(body.object()), colliderPose(c));
    if (!physics_.attachCollider(c.id_, body.id_, local)) return;
    unwatch(c);
    c.body_ = &body;
}

// Calls fn on every collider in the world on the object and below it, leaving out the
// subtrees of other bodies.
template <class Fn>
void PhysicsSystem::forOwnColliders(RigidBody& body, SceneObject& object, const Fn& fn) {
    if (&object != &body.object()) {
        RigidBody* own = bodyAbove(&object);
        if (own && &own->object() == &object) return;
    }
    for (const auto& component : object.components()) {
        auto* c = dynamic_cast<Collider*>(component.get());
        if (c && c->system_ == this && c->id_) fn(*c);
    }
    for (size_t i = 0; i < object.childCount(); ++i) forOwnColliders(body, *object.child(i), fn);
}

void PhysicsSystem::syncTransforms(SceneObject& object) {
    for (const auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->system_ == this && c->id_)
            replace(*c);
    }
    for (size_t i = 0; i < object.childCount(); ++i) syncTransforms(*object.child(i));
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsSystem::addBody(RigidBody& b) {
    if (b.system_) return;
    SceneObject& o = b.object();
    BodyDesc desc;
    desc.mass = b.mass;
    desc.kinematic = b.isKinematic;
    desc.user = o.handle().packed();
    desc.pose = objectPose(o);
    desc.velocity = b.isKinematic ? Vec3(0.0f) : b.startVelocity_;
    b.id_ = physics_.addBody(desc);
    if (!b.id_) {
        log("rigid body on '", o.name(), "' left out of the physics world");
        return;
    }
    b.system_ = this;
    b.slot_ = int32_t(bodies_.size());
    bodies_.push_back(&b);
    b.syncedPosition_ = desc.pose.position;
    b.syncedRotation_ = desc.pose.rotation;
    b.syncedScale_ = o.lossyScale();
    // Colliders already in the world below it (added before the body) move with it now.
    forOwnColliders(b, o, [this, &b](Collider& c) {
        if (c.canMove()) placeOnBody(c, b);
    });
}

void PhysicsSystem::removeBody(RigidBody& b) {
    if (b.system_ != this) return;
    SceneObject& o = b.object();
    b.startVelocity_ = b.velocity();
    std::vector<Collider*> own;
    forOwnColliders(b, o, [&b, &own](Collider& c) {
        if (c.body_ == &b) own.push_back(&c);
    });
    physics_.removeBody(b.id_);
    eraseSlot(bodies_, b.slot_, &RigidBody::slot_);
    b.system_ = nullptr;
    b.id_ = {};
    // Its colliders stay where they are: on a body further up, or still.
    RigidBody* outer = bodyAbove(o.parent());
    for (Collider* c : own) {
        c->body_ = nullptr;
        c->placed_ = colliderPose(*c);
        if (outer) {
            placeOnBody(*c, *outer);
        } else if (c->movable) {
            watch(*c);
        }
    }
}

void PhysicsSystem::setKinematic(RigidBody& b, bool kinematic) {
    // A move by hand before the switch counts as made in the old state: a dynamic body placed
    // and then frozen is teleported, not swept through what lies between.
    syncBody(b);
    if (physics_.setKinematic(b.id_, kinematic)) b.isKinematic = kinematic;
}

// ---------------------------------------------------------------------------------------------
// Listeners

void PhysicsSystem::addStepListener(PhysicsStepListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void PhysicsSystem::removeStepListener(PhysicsStepListener& listener) {
    std::erase(listeners_, &listener);
}

}  // namespace fw
