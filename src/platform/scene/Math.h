#pragma once
// The engine's math types: glm vectors and quaternions, and a colour.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA, each channel 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Rotation from Euler angles in degrees, applied about Z, then X, then Y (yaw last), the order
// a vehicle's heading, pitch and roll read naturally in.
Quat quatFromEulerDegrees(Vec3 degrees);
Vec3 eulerDegreesFromQuat(Quat q);

}  // namespace fw
