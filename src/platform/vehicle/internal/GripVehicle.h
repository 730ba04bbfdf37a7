#pragma once
// Bullet's raycast vehicle with tyres that hold the road.
//
// Bullet's own tyre model removes only a fifth of a wheel's sideways sliding in each step, each
// wheel on its own, so a machine in a hard turn drifts out of its line as if on ice, the more
// the faster it goes. Here the sideways grip is solved for all wheels together, in a few
// sequential passes, so that a wheel on the ground does not slide along its axle at all until
// the load on it cannot hold the turn: each wheel takes at most `frictionSlip` times its
// suspension force, shared between pulling (or braking) and holding sideways. Pulling and
// braking are as Bullet does them: the engine force as it is, a brake as the most a wheel may
// take off the rolling speed in a step.

#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace fw {

class GripVehicle : public btRaycastVehicle {
  public:
    using btRaycastVehicle::btRaycastVehicle;

    void updateFriction(btScalar timeStep) override;

  private:
    struct Contact {
        btRigidBody* ground = nullptr;
        btVector3 point;  // where the sideways push acts (lowered by the roll influence)
        btVector3 axle;   // the wheel's axle along the ground
        btScalar sideGrip = 0;
        btScalar side = 0;  // the sideways impulse so far
    };

    btScalar drive(int wheel, const btVector3& forward, btRigidBody& ground, int onGround,
                   btScalar dt) const;
    void holdSideways(Contact& c);

    std::vector<Contact> contacts_;
};

}  // namespace fw
