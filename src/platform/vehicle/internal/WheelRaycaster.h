#pragma once
// Finds the ground under a vehicle's wheels. Bullet's own raycaster only stands on rigid
// bodies; the physics world keeps still colliders (the ground, field objects) as plain
// collision objects, so this one stands on those too, as on a fixed body, and never on its
// own chassis. Trigger volumes are not in the dynamics world at all.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btDynamicsWorld;
class btCollisionObject;

namespace fw {

class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

  private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace fw
