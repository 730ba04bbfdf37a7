#include "editor/PickRay.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fw {
namespace {

bool mirrors(const glm::mat4& world) {
    return glm::dot(glm::vec3(world[0]), glm::cross(glm::vec3(world[1]), glm::vec3(world[2]))) <
           0.0f;
}

}  // namespace

PickRay pickRayThrough(const Camera& camera, glm::vec2 point, glm::vec2 viewSize) {
    const bool sized = viewSize.x > 0 && viewSize.y > 0;
    // The projection's own fallback for a view without shape.
    const float aspect = sized ? viewSize.x / viewSize.y : Camera::kReferenceAspect;
    glm::vec2 ndc(0);
    if (sized) ndc = {2 * point.x / viewSize.x - 1, 1 - 2 * point.y / viewSize.y};
    const float tanHalf = std::tan(0.5f * camera.verticalFovFor(aspect));
    // In the camera's view space, on its plane at one metre ahead.
    glm::vec3 inView(ndc.x * tanHalf * aspect, ndc.y * tanHalf, -1);
    const float metresPerDepth = glm::length(inView);
    // The view matrix mirrors x after the camera's rotation; undo it to turn by the rotation.
    if (camera.leftHanded) inView.x = -inView.x;
    PickRay ray;
    ray.origin = camera.position;
    ray.direction = glm::normalize(camera.rotation * inView);
    ray.nearest = camera.nearPlane * metresPerDepth;
    ray.farthest = camera.farPlane * metresPerDepth;
    return ray;
}

bool reachesUnitCube(const PickRay& ray, const glm::mat4& world) {
    const glm::vec3 centre(world[3]);
    const glm::vec3 half = 0.5f * (glm::abs(glm::vec3(world[0])) + glm::abs(glm::vec3(world[1])) +
                                   glm::abs(glm::vec3(world[2])));
    float from = ray.nearest, to = ray.farthest;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = centre[axis] - half[axis], hi = centre[axis] + half[axis];
        const float o = ray.origin[axis], d = ray.direction[axis];
        if (d == 0.0f) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float a = (lo - o) / d, b = (hi - o) / d;
        if (a > b) std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
        // Also false for a NaN from a broken matrix: nothing is met then.
        if (!(from <= to)) return false;
    }
    return true;
}

std::optional<float> hitMesh(const PickRay& ray, const glm::mat4& world, const MeshData& mesh,
                             MeshSide side) {
    const bool flip = mirrors(world);
    const std::size_t vertexCount = mesh.vertices.size();
    std::optional<float> best;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1],
                            ic = mesh.indices[i + 2];
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        const glm::vec3 a(world * glm::vec4(mesh.vertices[ia].position, 1));
        const glm::vec3 b(world * glm::vec4(mesh.vertices[ib].position, 1));
        const glm::vec3 c(world * glm::vec4(mesh.vertices[ic].position, 1));
        const glm::vec3 ab = b - a, ac = c - a;
        // The face's outward side: its winding, turned round where the placement mirrors it.
        glm::vec3 outward = glm::cross(ab, ac);
        if (flip) outward = -outward;
        const float facing = glm::dot(outward, ray.direction);
        if (side == MeshSide::Entering ? !(facing < 0) : !(facing > 0)) continue;
        // Moller and Trumbore: the hit's barycentric place and distance, without the plane.
        // `det` is the facing test's own product, so it is not zero past it.
        const glm::vec3 p = glm::cross(ray.direction, ac);
        const float det = glm::dot(ab, p);
        if (det == 0) continue;
        const float inv = 1.0f / det;
        const glm::vec3 s = ray.origin - a;
        const float u = glm::dot(s, p) * inv;
        if (u < 0 || u > 1) continue;
        const glm::vec3 q = glm::cross(s, ab);
        const float v = glm::dot(ray.direction, q) * inv;
        if (v < 0 || u + v > 1) continue;
        const float t = glm::dot(ac, q) * inv;
        if (t < ray.nearest || t > ray.farthest) continue;
        if (!best || t < *best) best = t;
    }
    return best;
}

}  // namespace fw
