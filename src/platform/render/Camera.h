#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace fw {

// Where the game view looks from. The camera looks down its local -z with +y up; the scene
// (a vehicle-following camera, a menu camera) sets it every frame.
struct Camera {
    // The shape the view is composed for: a phone held in landscape. Wider windows see more to
    // the sides; taller windows keep this one's horizontal view and see more above and below.
    static constexpr float kReferenceAspect = 16.0f / 9.0f;
    // However tall the window, the vertical view stops widening here.
    static constexpr float kMaxVerticalFovDegrees = 150.0f;

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Vertical field of view on a window of the reference shape.
    float verticalFovDegrees = 55.0f;
    float nearPlane = 0.3f;
    float farPlane = 600.0f;
    // Scenes are left-handed: +x is to the right of +z, as a driver sees it. Such a camera flips
    // x in view space, so the picture is not a mirror image (the renderer then winds front
    // faces the other way round).
    bool leftHanded = false;

    // A camera at `eye` turned to face `target` (with +y up).
    static Camera lookingAt(const glm::vec3& eye, const glm::vec3& target);

    glm::mat4 view() const;
    // The vertical field of view, in radians, used on a window of this width / height.
    float verticalFovFor(float aspect) const;
    glm::mat4 projection(float aspect) const;
};

}  // namespace fw
