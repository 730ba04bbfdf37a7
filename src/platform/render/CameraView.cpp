/*
 * Builds the renderer's Camera from the scene object's placement and the described fields,
 * replacing unusable numbers on the way. Enabling and disabling add it to and remove it from the
 * SceneRenderer, when one is in service.
 */
#include "render/CameraView.h"

#include <algorithm>
#include <cmath>

#include "render/SceneRenderer.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(CameraView)

void CameraView::describe(Describe<CameraView>& d) {
    d.field("fieldOfView", &CameraView::fieldOfView)
        .field("nearPlane", &CameraView::nearPlane)
        .field("farPlane", &CameraView::farPlane);
}

Camera CameraView::camera() const {
    Camera c;
    c.position = object().position();
    // The renderer's camera looks down its own -z; a scene object looks along +z, with +x to
    // its right.
    c.rotation = object().rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    c.leftHanded = true;
    // NaN and infinity fall back to 55, as clamp would let NaN through.
    c.verticalFovDegrees = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 170.0f) : 55;
    c.nearPlane = std::isfinite(nearPlane) && nearPlane > 0 ? nearPlane : 0.3f;
    // Compared with the near plane already chosen above: near 10 with far 5 gives far 610.
    c.farPlane = std::isfinite(farPlane) && farPlane > c.nearPlane ? farPlane : c.nearPlane + 600;
    return c;
}

void CameraView::onEnable() {
    if (auto* scene = world().service<SceneRenderer>()) scene->add(*this);
}

void CameraView::onDisable() {
    if (auto* scene = world().service<SceneRenderer>()) scene->remove(*this);
}

}  // namespace fw
