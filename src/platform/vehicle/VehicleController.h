#pragma once
// A drivable machine: four wheels on the rigid body of its own object, on Bullet's raycast
// vehicle (each wheel a suspension ray; its grip comes from the load on it), driven by the
// gas, brake and reverse controls and steered by the scheme of the VehicleSettings, the left
// and right controls and a gamepad's stick.
//
// How it drives, tuned for farm machines rather than cars:
//  - the gas pulls with `acceleration` (m/s^2, on all four wheels) up to `topSpeed` km/h,
//    easing off over the last 2 km/h so the speed settles at the top without hunting;
//    reverse likewise up to `reverseTopSpeed`;
//  - with neither held it slows at `idleDeceleration` until it stands (a tractor's engine
//    brake), the brake pedal stops it at `brakeDeceleration`, and the gas or reverse against
//    the way it rolls brakes first;
//  - the front wheels steer up to `maxSteerAngle` degrees, turning at `steerSpeed` locks a
//    second and coming back when let go; the inner wheel steers more than the outer, so that
//    both roll round the same centre;
//  - the tyres hold sideways up to `frictionSlip` times the load on them (see GripVehicle), so
//    a machine follows its wheels in a full-lock turn at full speed instead of drifting wide;
//  - `rollInfluence` well below 1 keeps it on its wheels in tight turns.
// Without `canControl` it takes no input and holds its brakes. A kinematic body (a frozen
// machine) is not driven at all. The wheels are placed from `wheels` (front left, front
// right, rear left, rear right: objects below the machine, which it also turns and spins) or,
// without them, from `wheelBase`, `trackWidth` and `wheelHeight`.

#include <array>
#include <memory>
#include <vector>

#include "physics/PhysicsStepListener.h"
#include "physics/PhysicsTypes.h"
#include "scene/Describe.h"

class btRaycastVehicle;

namespace fw {

class PhysicsSystem;
class RigidBody;
class VehicleSystem;
class WheelRaycaster;

class VehicleController : public Behaviour, private PhysicsStepListener {
    FW_BEHAVIOUR(VehicleController)
  public:
    bool canControl = true;
    float topSpeed = 25.0f;         // km/h
    float reverseTopSpeed = 10.0f;  // km/h
    float acceleration = 3.0f;      // m/s^2
    float brakeDeceleration = 8.0f;
    float idleDeceleration = 3.0f;
    float maxSteerAngle = 35.0f;  // degrees
    float steerSpeed = 2.5f;      // full locks a second
    float wheelRadius = 0.5f;
    float wheelBase = 2.6f;    // front to rear axle
    float trackWidth = 1.8f;   // left to right wheel
    float wheelHeight = 0.2f;  // suspension mounts above the body's origin
    float suspensionRestLength = 0.4f;
    float suspensionStiffness = 25.0f;  // per unit of mass
    float suspensionDamping = 3.0f;
    float frictionSlip = 2.5f;
    float rollInfluence = 0.05f;
    std::vector<Ref<SceneObject>> wheels;

    VehicleController();
    VehicleController(const VehicleController& other);
    ~VehicleController() override;

    // Its speed, km/h: speedKmh() always 0 or more, forwardSpeedKmh() negative backwards.
    float speedKmh() const;
    float forwardSpeedKmh() const;
    // The front wheels' angle now, degrees (positive to the right), and whether any wheel
    // stands on something.
    float steerAngle() const { return steer_ * maxSteerAngle; }
    bool grounded() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame(const FrameTime& t) override;

  private:
    struct Drive {
        float force = 0.0f;  // newtons along its forward axis, all wheels together
        float deceleration = 0.0f;
    };

    void beforePhysicsStep(float dt) override;

    RigidBody* body() const;
    bool build(RigidBody& body);
    void drop();
    void addWheels();
    Drive drive(float forwardSpeed, float mass) const;
    void steer(float dt);
    void apply(const Drive& d, float mass, float dt);
    std::array<float, 2> frontWheelAngles(float angle) const;
    void placeWheels();

    PhysicsSystem* physics_ = nullptr;
    BodyId chassis_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<Quat> wheelRest_;  // each wheel object's own turn, kept under steer and spin
    float steer_ = 0.0f;           // -1 to 1
};

}  // namespace fw
