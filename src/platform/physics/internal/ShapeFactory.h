#pragma once
// Builds Bullet collision shapes from shape descriptions, refusing unusable ones with a reason.

#include <memory>
#include <string>
#include <vector>

#include <LinearMath/btTransform.h>

#include "physics/PhysicsTypes.h"

class btCollisionShape;

namespace fw {

// A built shape and what must live as long as it: Bullet's heightfield reads its samples from
// `heights` without copying them (moving the vector keeps its buffer). `offset` places the
// shape inside the collider's frame.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<float> heights;
    btTransform offset = btTransform::getIdentity();
};

class ShapeFactory {
  public:
    // Empty when the description cannot make a shape; `why` then says what is wrong.
    static std::string check(const ShapeDesc& desc);

    // Builds a shape from a description that check() accepted.
    static BuiltShape build(const ShapeDesc& desc);

    // Planes and heightfields are concave or infinite: Bullet cannot move them.
    static bool canMove(ShapeKind kind) {
        return kind != ShapeKind::Plane && kind != ShapeKind::Heightfield;
    }

  private:
    static std::string checkHeightfield(const ShapeDesc& desc);
    static BuiltShape buildBox(const ShapeDesc& desc);
    static BuiltShape buildHeightfield(const ShapeDesc& desc);
};

}  // namespace fw
