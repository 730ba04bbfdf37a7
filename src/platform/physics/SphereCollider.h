#pragma once
// A sphere collider. Under a non-uniform scale it takes the largest axis, so it stays a sphere.

#include "physics/Collider.h"

namespace fw {

class SphereCollider : public Collider {
    FW_BEHAVIOUR(SphereCollider)
  public:
    float radius = 0.5f;

    ShapeDesc shape(Vec3 scale) const override;
};

}  // namespace fw
