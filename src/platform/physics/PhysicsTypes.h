#pragma once
// Plain data of the physics service: handles, placements and the descriptions that colliders
// and rigid bodies are made from. The physics world knows nothing of scene objects; each
// collider and body carries a user value that the scene glue maps back to its object.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace fw {

// A position and rotation in world space (or relative to a body, for attached colliders).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z: identity
};

// Generational handles: a handle to something removed reads as absent, and a slot reused
// later never answers to an old handle. Generation 0 is never handed out.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ColliderId&) const = default;
};

struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const BodyId&) const = default;
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Plane, Heightfield };

// One collision shape. Which fields count depends on the kind:
//  Box: halfExtents. Sphere: radius. Capsule: radius and height, the total height along the
//  local y axis, caps included (so height >= 2 * radius).
//  Plane: the infinite plane through the collider's position with the local normal planeNormal;
//  still colliders only.
//  Heightfield: columns x rows samples (x by z), heights row by row (rows of `columns`
//  values), cellSize apart; centred in x and z on the collider's position, heights relative
//  to its y. Still colliders only.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 planeNormal{0.0f, 1.0f, 0.0f};
    int columns = 0;
    int rows = 0;
    float cellSize = 1.0f;
    std::vector<float> heights;
};

// A collider: solid, or a trigger volume that reports overlaps and pushes nothing.
// Without a body it is still, placed at `pose` (moved later with setColliderPose). With a
// body it moves with the body, placed at `local` relative to it.
struct ColliderDesc {
    ShapeDesc shape;
    bool trigger = false;
    bool enabled = true;
    uint64_t user = 0;
    Pose pose;
    BodyId body;
    Pose local;
};

// A rigid body. Dynamic bodies need a mass above 0; a kinematic body is moved only by setting
// its pose (it pushes dynamic bodies; gravity and contacts do not move it). Its mass is kept
// for the moment it turns dynamic.
struct BodyDesc {
    float mass = 1.0f;
    bool kinematic = false;
    uint64_t user = 0;
    Pose pose;
    glm::vec3 velocity{0.0f};
};

// What a ray met first: the collider (and its body, if any) with their user values.
struct RayHit {
    ColliderId collider;
    BodyId body;
    uint64_t colliderUser = 0;
    uint64_t bodyUser = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 0.0f;  // of the way from the ray's start to its end
};

}  // namespace fw
