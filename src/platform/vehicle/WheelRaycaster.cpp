/*
 * Casts a wheel's ray through the physics world and hands Bullet's vehicle the nearest solid hit,
 * with a rigid body to push against.
 */
#include "vehicle/internal/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

namespace fw {

namespace {

class GroundRay : public btCollisionWorld::ClosestRayResultCallback {
  public:
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}

    // Runs on each candidate before its exact ray test, so a rejected object cannot hide the
    // ground behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &chassis_ && object->hasContactResponse() &&
               ClosestRayResultCallback::needsCollision(proxy);
    }

  private:
    const btCollisionObject& chassis_;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
    GroundRay ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    // Null tells the vehicle that this wheel is in the air; `result` stays untouched.
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    // A fraction of the ray, not a length: a hit 0.5 along a ray of 2 gives 0.25.
    result.m_distFraction = ray.m_closestHitFraction;
    btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(ray.m_collisionObject));
    // A still collider pushes back like a body that never moves.
    return body ? body : &btTypedConstraint::getFixedBody();
}

}  // namespace fw
