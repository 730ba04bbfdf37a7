#include "render/ShadowGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace fw {
namespace {

// A sun this close to the horizon is taken as this high: shadows stay a few times a caster's
// height long instead of running off to the horizon.
constexpr float kLowestSunDrop = 0.25f;

glm::vec3 travelling(const glm::vec3& sunDirection) {
    const float length = glm::length(sunDirection);
    glm::vec3 d = length > 0.0f ? sunDirection / length : glm::vec3(0, -1, 0);
    if (d.y > -kLowestSunDrop) {
        const glm::vec2 flat(d.x, d.z);
        const float across = std::sqrt(1.0f - kLowestSunDrop * kLowestSunDrop);
        const glm::vec2 way = glm::length(flat) > 0.0f ? glm::normalize(flat) : glm::vec2(1, 0);
        d = glm::vec3(way.x * across, -kLowestSunDrop, way.y * across);
    }
    return d;
}

float snapped(float value, float step) {
    return std::round(value / step) * step;
}

}  // namespace

SunView fitSunView(const Camera& camera, float aspect, const glm::vec3& sunDirection,
                   float distance, int mapSize) {
    if (!(aspect > 0.0f)) aspect = Camera::kReferenceAspect;
    // The smallest sphere around the view's corners from the near plane out to `distance`: its
    // centre lies on the view's axis where the near and far corners are equally far away, or at
    // the far end when the view is wide.
    const float tanV = std::tan(0.5f * camera.verticalFovFor(aspect));
    const float tanH = tanV * aspect;
    const float corner2 = tanV * tanV + tanH * tanH;
    const float nearEnd = camera.nearPlane;
    const float farEnd = std::max(std::min(distance, camera.farPlane), nearEnd + 0.01f);
    const float along = std::min(0.5f * (farEnd + nearEnd) * (1.0f + corner2), farEnd);
    const float sphere = std::sqrt((farEnd - along) * (farEnd - along) + farEnd * farEnd * corner2);
    // Grown by a texel: moved to the texel grid, the square still holds the whole sphere.
    const float texels = static_cast<float>(std::max(mapSize, 4));
    const float radius = sphere * texels / (texels - 2.0f);
    const float texel = 2.0f * radius / texels;
    const glm::vec3 forward = camera.rotation * glm::vec3(0, 0, -1);

    SunView sun;
    sun.radius = radius;
    sun.centre = camera.position + forward * along;

    const glm::vec3 d = travelling(sunDirection);
    const glm::vec3 up = std::abs(d.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 look = glm::lookAt(glm::vec3(0.0f), d, up);
    glm::vec3 c(look * glm::vec4(sun.centre, 1.0f));
    c.x = snapped(c.x, texel);
    c.y = snapped(c.y, texel);
    sun.viewProjection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                    -c.z - radius, -c.z + radius) *
                         look;

    const glm::vec2 ground(snapped(sun.centre.x, texel), snapped(sun.centre.z, texel));
    sun.groundOrigin = ground - glm::vec2(radius);
    sun.groundScale = 1.0f / (2.0f * radius);
    return sun;
}

glm::mat4 blobOnGround(const glm::mat4& world, const glm::vec3& sunDirection) {
    const glm::vec3 d = travelling(sunDirection);
    // Each metre of height moves a shadow this far across the ground.
    const glm::vec2 lean = glm::vec2(d.x, d.z) / -d.y;
    auto onGround = [&](const glm::vec4& v) { return glm::vec2(v.x, v.z) + v.y * lean; };

    // The caster is its mesh's unit cube stretched along three axes; pushed onto the ground
    // each axis becomes a span, and the ellipse with their summed spread stands for the lot.
    float xx = 0, xz = 0, zz = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec2 span = onGround(world[axis]);
        xx += span.x * span.x;
        xz += span.x * span.y;
        zz += span.y * span.y;
    }
    // The symmetric square root of that spread: the map from a unit disc onto the ellipse.
    const float s = std::sqrt(std::max(xx * zz - xz * xz, 0.0f));
    const float t = std::sqrt(xx + zz + 2.0f * s);
    glm::mat4 blob(0.0f);
    if (t > 0.0f) {
        blob[0] = glm::vec4((xx + s) / t, 0, xz / t, 0);
        blob[2] = glm::vec4(xz / t, 0, (zz + s) / t, 0);
    }
    blob[1] = glm::vec4(0, 1, 0, 0);
    const glm::vec2 centre = onGround(world[3]);
    blob[3] = glm::vec4(centre.x, 0, centre.y, 1);
    return blob;
}

}  // namespace fw
