/*
 * Finds the nearest object on a ray by testing shape meshes and then gizmo markers against it,
 * with one running best shared by both passes. The unit meshes are built once in the constructor
 * and placed by a matrix for each test, so pick itself changes no state.
 */
#include "editor/ScenePicker.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vector_relational.hpp>

#include "editor/Gizmo.h"
#include "render/MeshRenderer.h"
#include "scene/World.h"

namespace fw {

ScenePicker::ScenePicker() : markerSphere_(makeSphere(10, 16)) {
    for (std::size_t i = 0; i < kAllPrimitives.size(); ++i) {
        // pick indexes shapes_ by the enum's value, so kAllPrimitives must list the primitives in
        // that order.
        shapes_[i] = makePrimitive(kAllPrimitives[i]);
    }
}

ScenePicker::Hit ScenePicker::pick(const World& world, const PickRay& ray) const {
    Hit best;
    auto consider = [&](SceneObject& object, std::optional<float> distance) {
        // A tie keeps the object found first.
        if (distance && (!best.object || *distance < best.distance)) best = {&object, *distance};
    };
    world.forEachComponent(MeshRenderer::staticType(), [&](const Behaviour& b) {
        if (!b.isLive()) return;
        const auto shape = static_cast<const MeshRenderer&>(b).primitive();
        if (!shape) return;
        const glm::mat4& placement = b.object().worldMatrix();
        if (!reachesUnitCube(ray, placement)) return;
        consider(b.object(), hitMesh(ray, placement, shapes_[static_cast<std::size_t>(*shape)]));
    });
    world.forEachComponent(Gizmo::staticType(), [&](const Behaviour& b) {
        if (!b.isLive()) return;
        const GizmoMarker m = static_cast<const Gizmo&>(b).marker();
        // The marker's size is a radius for a sphere and an edge for a cube.
        const bool sphere = m.shape == GizmoMarker::Shape::SolidSphere;
        // Sized as the marker renderer draws them: the unit shapes scaled by diameter or edge.
        const glm::mat4 placement = glm::scale(glm::translate(glm::mat4(1), m.centre),
                                               glm::vec3(sphere ? m.size * 2 : m.size));
        if (!reachesUnitCube(ray, placement)) return;
        // A camera inside a cube sees through its far side to everything else.
        const glm::vec3 off = glm::abs(ray.origin - m.centre);
        if (!sphere && glm::all(glm::lessThanEqual(off, glm::vec3(m.size * 0.5f)))) return;
        // With a cube of edge 2 centred 10 ahead, the leaving side is met at 11, so an object at
        // 10 wins.
        consider(b.object(),
                 sphere ? hitMesh(ray, placement, markerSphere_)
                        : hitMesh(ray, placement, shapes_[static_cast<std::size_t>(Primitive::Box)],
                                  MeshSide::Leaving));
    });
    return best;
}

}  // namespace fw
