/*
 * Copies vectors, rotations and poses between the two libraries component by component, with no
 * change of axes or scale.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's.

#include <LinearMath/btTransform.h>

#include "physics/PhysicsTypes.h"

namespace fw {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline btTransform toBt(const Pose& pose) {
    return btTransform(toBt(pose.rotation), toBt(pose.position));
}

inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline glm::quat toGlm(const btQuaternion& q) {
    // glm's constructor takes w first and Bullet's takes it last, so the order differs from
    // toBt().
    return {q.w(), q.x(), q.y(), q.z()};
}

inline Pose toPose(const btTransform& t) {
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

}  // namespace fw
