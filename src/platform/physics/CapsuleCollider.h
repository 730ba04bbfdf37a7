#pragma once
// A capsule collider standing along the object's own y axis: `height` is its full height,
// caps included. Scaled, its radius takes the larger of x and z and its height y; it never
// gets shorter than its two caps.

#include "physics/Collider.h"

namespace fw {

class CapsuleCollider : public Collider {
    FW_BEHAVIOUR(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f;

    ShapeDesc shape(Vec3 scale) const override;
};

}  // namespace fw
