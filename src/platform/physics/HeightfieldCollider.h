#pragma once
// Uneven ground: a grid of `columns` x `rows` heights (x by z, row by row), `cellSize` metres
// apart, centred in x and z on its object, heights relative to the object's y. Always still,
// like the ground plane. The object's scale stretches it: y the heights, the larger of x and z
// the cells. A grid whose heights do not fill it is refused with a log line and stays out of
// the world.

#include <vector>

#include "physics/Collider.h"

namespace fw {

class HeightfieldCollider : public Collider {
    FW_BEHAVIOUR(HeightfieldCollider)
  public:
    int columns = 2;
    int rows = 2;
    float cellSize = 1.0f;
    std::vector<float> heights{0.0f, 0.0f, 0.0f, 0.0f};

    ShapeDesc shape(Vec3 scale) const override;
    bool canMove() const override { return false; }
};

}  // namespace fw
