/*
 * Converts Euler angles in degrees to a quaternion and back; both directions must agree on the yaw
 * * pitch * roll order.
 */
#include "scene/Math.h"

namespace fw {

Quat quatFromEulerDegrees(Vec3 d) {
    const Vec3 r = glm::radians(d);
    const Quat yaw = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return yaw * pitch * roll;
}

Vec3 eulerDegreesFromQuat(Quat q) {
    // Inverse of yaw * pitch * roll (Y, X, Z): pitch from the rotated forward axis.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Facing straight up or down, yaw and roll turn about one axis, so yaw takes it all: pitch
        // 90, yaw 30, roll 10 reads back as 90, 20, 0.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    Vec3 deg = glm::degrees(Vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360;
    return deg;
}

}  // namespace fw
