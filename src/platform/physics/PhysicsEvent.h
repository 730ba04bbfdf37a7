#pragma once
// The events a physics step reports. They are made after the step by comparing the pairs that
// touch now with the pairs that touched after the previous step, never from inside Bullet.

#include <cstdint>

#include "physics/PhysicsTypes.h"

namespace fw {

enum class PhysicsEventKind : uint8_t {
    TriggerEntry,    // a trigger pair began to overlap in this step
    TriggerStay,     // the pair overlaps after this step (also in the step of its entry)
    TriggerExit,     // the pair overlapped after the previous step and no longer does
    CollisionEntry,  // two solid colliders began to touch in this step
};

// One side of a pair. `body` is absent (and bodyUser 0) for a still collider. A collider on a
// child of a body's object reports its own user value and its body's.
struct ContactSide {
    ColliderId collider;
    BodyId body;
    uint64_t colliderUser = 0;
    uint64_t bodyUser = 0;
    bool trigger = false;
};

// Both sides are told: the glue delivers the event to each side with the other one given.
struct PhysicsEvent {
    PhysicsEventKind kind = PhysicsEventKind::TriggerEntry;
    ContactSide a;
    ContactSide b;
};

}  // namespace fw
