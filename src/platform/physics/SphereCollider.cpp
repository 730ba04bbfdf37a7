/*
 * Makes the sphere description from the collider's radius and a scale whose signs are dropped:
 * radius 0.5 under (1, -3, 2) gives 1.5.
 */
#include "physics/SphereCollider.h"

#include <algorithm>

namespace fw {

FW_DEFINE_BEHAVIOUR(SphereCollider)

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.inherit<Collider>().field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::shape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    ShapeDesc desc;
    desc.kind = ShapeKind::Sphere;
    desc.radius = radius * std::max({s.x, s.y, s.z});
    return desc;
}

}  // namespace fw
