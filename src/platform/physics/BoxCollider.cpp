/*
 * Describes a box to the physics world by its half extents at the object's scale.
 */
#include "physics/BoxCollider.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(BoxCollider)

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.inherit<Collider>().field("size", &BoxCollider::size);
}

ShapeDesc BoxCollider::shape(Vec3 scale) const {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    // Mirrored scale must not give negative extents: size 2 at scale -3 gives 3.
    s.halfExtents = glm::abs(size * scale) * 0.5f;
    return s;
}

}  // namespace fw
