#pragma once
// The geometry of picking in the 3D view: the ray from the camera the scene is drawn with
// through a point of the view, and where it first meets a mesh placed by a world matrix. Pure
// maths, no window or GL needed.
//
//   const PickRay ray = pickRayThrough(camera, cursor, viewSize);
//   if (auto t = hitMesh(ray, object.worldMatrix(), boxMesh)) ... ray.at(*t) ...

#include <limits>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/Camera.h"
#include "render/MeshData.h"

namespace fw {

struct PickRay {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, -1};  // unit length
    // What lies nearer than the camera's near plane or beyond its far plane is not drawn, so
    // it is not met either: distances along the ray, in metres.
    float nearest = 0;
    float farthest = std::numeric_limits<float>::infinity();

    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

// The ray through `point` of a view `viewSize` large (both in the same units, y down from the
// top left), for the camera as the renderer draws with it: the same field of view for the
// view's shape, and a left-handed camera's mirrored x. A view without size gets its centre.
PickRay pickRayThrough(const Camera& camera, glm::vec2 point, glm::vec2 viewSize);

// Whether the ray passes through the world-axis box around the unit cube (-0.5 to 0.5 on every
// axis) placed by `world`. Every primitive fits that cube, so a ray that misses the box misses
// the shape; a quick test before the triangles.
bool reachesUnitCube(const PickRay& ray, const glm::mat4& world);

// Which faces of a mesh a ray may meet: those turned towards it, as drawn (back faces are
// culled), or those turned away, where it leaves a closed mesh.
enum class MeshSide { Entering, Leaving };

// The distance along the ray to the nearest triangle of `mesh` (counter-clockwise from
// outside) placed by `world`, on the faces of the given side; none when it meets none within
// the ray's range. A mirroring world matrix keeps the mesh's outside as the renderer does.
std::optional<float> hitMesh(const PickRay& ray, const glm::mat4& world, const MeshData& mesh,
                             MeshSide side = MeshSide::Entering);

}  // namespace fw
