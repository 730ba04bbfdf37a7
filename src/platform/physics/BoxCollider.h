#pragma once
// A box collider: `size` is the full edge length on each axis of the object's own frame.

#include "physics/Collider.h"

namespace fw {

class BoxCollider : public Collider {
    FW_BEHAVIOUR(BoxCollider)
  public:
    Vec3 size{1.0f};

    ShapeDesc shape(Vec3 scale) const override;
};

}  // namespace fw
