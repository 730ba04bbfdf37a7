/*
 * Appends draw items as plain copies; nothing here touches the GPU.
 */
#include "render/DrawList.h"

namespace fw {

void DrawList::add(MeshId mesh, const glm::mat4& world, const glm::vec4& colour, bool castsShadow) {
    items_.push_back({mesh, world, colour, castsShadow});
}

}  // namespace fw
