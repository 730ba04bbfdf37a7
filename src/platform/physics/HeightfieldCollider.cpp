/*
 * Builds a shape description from the grid fields with the scale worked into a copy of the
 * heights, so repeated calls never compound it.
 */
#include "physics/HeightfieldCollider.h"

#include <algorithm>

namespace fw {

FW_DEFINE_BEHAVIOUR(HeightfieldCollider)

void HeightfieldCollider::describe(Describe<HeightfieldCollider>& d) {
    d.inherit<Collider>()
        .field("columns", &HeightfieldCollider::columns)
        .field("rows", &HeightfieldCollider::rows)
        .field("cellSize", &HeightfieldCollider::cellSize)
        .field("heights", &HeightfieldCollider::heights);
}

ShapeDesc HeightfieldCollider::shape(Vec3 scale) const {
    // Negative scale counts by its size: (-2, 3, 1) with cellSize 1 gives cells of 2 and heights
    // times 3.
    const Vec3 s = glm::abs(scale);
    ShapeDesc desc;
    desc.kind = ShapeKind::Heightfield;
    desc.columns = columns;
    desc.rows = rows;
    desc.cellSize = cellSize * std::max(s.x, s.z);
    desc.heights = heights;
    for (float& h : desc.heights) h *= s.y;
    return desc;
}

}  // namespace fw
