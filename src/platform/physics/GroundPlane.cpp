/*
 * Gives the collider a plane with local normal +y; scale is ignored, since stretching an infinite
 * plane changes nothing.
 */
#include "physics/GroundPlane.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(GroundPlane)

void GroundPlane::describe(Describe<GroundPlane>& d) {
    d.inherit<Collider>();
}

ShapeDesc GroundPlane::shape(Vec3) const {
    ShapeDesc desc;
    desc.kind = ShapeKind::Plane;
    desc.planeNormal = {0.0f, 1.0f, 0.0f};
    return desc;
}

}  // namespace fw
