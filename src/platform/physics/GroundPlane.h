#pragma once
// The ground as an infinite plane through its object, facing the object's own up axis. Always
// still, even below a rigid body: Bullet cannot move an infinite plane.

#include "physics/Collider.h"

namespace fw {

class GroundPlane : public Collider {
    FW_BEHAVIOUR(GroundPlane)
  public:
    ShapeDesc shape(Vec3 scale) const override;
    bool canMove() const override { return false; }
};

}  // namespace fw
