/*
 * Describes an upright capsule to the physics world, with its size worked out from the object's
 * scale.
 */
#include "physics/CapsuleCollider.h"

#include <algorithm>

namespace fw {

FW_DEFINE_BEHAVIOUR(CapsuleCollider)

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
}

ShapeDesc CapsuleCollider::shape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    ShapeDesc desc;
    desc.kind = ShapeKind::Capsule;
    desc.radius = radius * std::max(s.x, s.z);
    // Radius 0.5 and height 2 at scale (1, 0.25, 3) give radius 1.5 and height 3, not 0.5.
    desc.height = std::max(height * s.y, 2.0f * desc.radius);
    return desc;
}

}  // namespace fw
