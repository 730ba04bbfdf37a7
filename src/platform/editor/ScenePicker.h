#pragma once
// Finds the scene object a click in the 3D view is on: the nearest of what the view shows
// along the ray through the cursor (see PickRay.h). That is every MeshRenderer drawing a shape
// (active in the scene and enabled, as the renderer draws it), met on its real triangles,
// and the editor's markers: a solid sphere as drawn, a wire cube at its far side, so that what
// stands inside the cube is picked before the cube around it.

#include <array>

#include "editor/PickRay.h"
#include "render/MeshData.h"
#include "render/Primitives.h"

namespace fw {

class World;
class SceneObject;

class ScenePicker {
  public:
    ScenePicker();

    struct Hit {
        SceneObject* object = nullptr;  // null when the ray meets nothing
        float distance = 0;             // along the ray, in metres
    };
    Hit pick(const World& world, const PickRay& ray) const;

  private:
    std::array<MeshData, kAllPrimitives.size()> shapes_;
    MeshData markerSphere_;
};

}  // namespace fw
