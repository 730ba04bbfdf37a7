#include "render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fw {

Camera Camera::lookingAt(const glm::vec3& eye, const glm::vec3& target) {
    Camera camera;
    camera.position = eye;
    // lookAt gives world-to-camera; the camera's own rotation is its inverse.
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    camera.rotation = glm::conjugate(glm::quat_cast(view));
    return camera;
}

glm::mat4 Camera::view() const {
    const glm::mat4 toWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    const glm::mat4 view = glm::inverse(toWorld);
    return leftHanded ? glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * view : view;
}

float Camera::verticalFovFor(float aspect) const {
    const float fov = glm::radians(verticalFovDegrees);
    if (!(aspect > 0.0f) || aspect >= kReferenceAspect) return fov;
    // Hold the reference shape's horizontal extent: tan(h/2) = tan(v/2) * aspect.
    const float halfWidth = std::tan(fov * 0.5f) * kReferenceAspect;
    const float widened = 2.0f * std::atan(halfWidth / aspect);
    return std::min(widened, glm::radians(kMaxVerticalFovDegrees));
}

glm::mat4 Camera::projection(float aspect) const {
    if (!(aspect > 0.0f)) aspect = kReferenceAspect;  // a minimised window has no shape
    return glm::perspective(verticalFovFor(aspect), aspect, nearPlane, farPlane);
}

}  // namespace fw
