#include "vehicle/internal/GripVehicle.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace fw {

namespace {

constexpr int kSidePasses = 4;  // enough for four wheels to agree on one turn
// A pulling or braking wheel keeps this share of its pull out of its sideways grip, as
// Bullet's own model does: a wheel that pulls hard still holds its line.
constexpr btScalar kPullShare = 0.5f;

btRigidBody& groundOf(const btWheelInfo& w) {
    auto* body = static_cast<btRigidBody*>(w.m_raycastInfo.m_groundObject);
    return body ? *body : btTypedConstraint::getFixedBody();
}

// The impulse along `dir` at `point` that stops the two bodies moving against each other there.
btScalar stopping(const btRigidBody& a, const btRigidBody& b, const btVector3& point,
                  const btVector3& dir, btScalar speed) {
    const btScalar denominator =
        a.computeImpulseDenominator(point, dir) + b.computeImpulseDenominator(point, dir);
    return denominator > SIMD_EPSILON ? -speed / denominator : 0;
}

btScalar relativeSpeed(const btRigidBody& a, const btRigidBody& b, const btVector3& point,
                       const btVector3& dir) {
    const btVector3 va = a.getVelocityInLocalPoint(point - a.getCenterOfMassPosition());
    const btVector3 vb = b.getVelocityInLocalPoint(point - b.getCenterOfMassPosition());
    return dir.dot(va - vb);
}

void push(btRigidBody& a, btRigidBody& b, const btVector3& point, const btVector3& impulse) {
    a.applyImpulse(impulse, point - a.getCenterOfMassPosition());
    b.applyImpulse(-impulse, point - b.getCenterOfMassPosition());
}

}  // namespace

void GripVehicle::updateFriction(btScalar dt) {
    btRigidBody& chassis = *getRigidBody();
    int onGround = 0;
    for (int i = 0; i < getNumWheels(); ++i)
        if (getWheelInfo(i).m_raycastInfo.m_groundObject) ++onGround;
    contacts_.clear();
    const btVector3 up = chassis.getWorldTransform().getBasis().getColumn(getUpAxis());
    for (int i = 0; i < getNumWheels(); ++i) {
        btWheelInfo& w = getWheelInfo(i);
        if (!w.m_raycastInfo.m_groundObject) continue;
        const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
        btVector3 axle = getWheelTransformWS(i).getBasis().getColumn(getRightAxis());
        axle -= normal * axle.dot(normal);
        if (axle.length2() < SIMD_EPSILON) continue;
        axle.normalize();
        const btVector3 forward = axle.cross(normal).normalized();
        btRigidBody& ground = groundOf(w);
        const btScalar grip =
            std::max<btScalar>(w.m_wheelsSuspensionForce, 0) * dt * w.m_frictionSlip;
        const btScalar pull = std::clamp(drive(i, forward, ground, onGround, dt), -grip, grip);
        if (pull != 0)
            chassis.applyImpulse(forward * pull, w.m_raycastInfo.m_contactPointWS -
                                                     chassis.getCenterOfMassPosition());
        // The sideways push acts lower on the body than the contact, by the roll influence,
        // so that a hard turn does not tip the machine over.
        const btVector3 com = chassis.getCenterOfMassPosition();
        btVector3 rel = w.m_raycastInfo.m_contactPointWS - com;
        rel -= up * (up.dot(rel) * (1 - w.m_rollInfluence));
        Contact c;
        c.ground = &ground;
        c.point = com + rel;
        c.axle = axle;
        c.sideGrip =
            std::sqrt(std::max<btScalar>(grip * grip - kPullShare * kPullShare * pull * pull, 0));
        contacts_.push_back(c);
    }
    for (int pass = 0; pass < kSidePasses; ++pass)
        for (Contact& c : contacts_) holdSideways(c);
}

// The engine's pull over the step, or else the brake as the most the wheel may take off its
// rolling speed.
btScalar GripVehicle::drive(int i, const btVector3& forward, btRigidBody& ground, int onGround,
                            btScalar dt) const {
    const btWheelInfo& w = getWheelInfo(i);
    if (w.m_engineForce != 0) return w.m_engineForce * dt;
    if (w.m_brake <= 0 || onGround == 0) return 0;
    const btVector3& point = w.m_raycastInfo.m_contactPointWS;
    const btScalar speed = relativeSpeed(*getRigidBody(), ground, point, forward);
    const btScalar stop = stopping(*getRigidBody(), ground, point, forward, speed) / onGround;
    return std::clamp(stop, -w.m_brake, w.m_brake);
}

// One pass of a wheel: the sideways impulse that stops its sliding, within its grip.
void GripVehicle::holdSideways(Contact& c) {
    btRigidBody& chassis = *getRigidBody();
    const btScalar speed = relativeSpeed(chassis, *c.ground, c.point, c.axle);
    const btScalar wanted = c.side + stopping(chassis, *c.ground, c.point, c.axle, speed);
    const btScalar side = std::clamp(wanted, -c.sideGrip, c.sideGrip);
    push(chassis, *c.ground, c.point, c.axle * (side - c.side));
    c.side = side;
}

}  // namespace fw
