#include "vehicle/VehicleController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "log/Log.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"
#include "scene/World.h"
#include "vehicle/VehicleSystem.h"
#include "vehicle/internal/GripVehicle.h"
#include "vehicle/internal/WheelRaycaster.h"

namespace fw {

namespace {

constexpr int kWheels = 4;
constexpr float kKmh = 3.6f;             // km/h in one m/s
constexpr float kEaseOff = 2.0f / kKmh;  // the gas eases off over the last 2 km/h
constexpr float kRollingBack = 0.5f;     // m/s against the way asked for: brake first
constexpr float kGravity = 9.81f;

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

FW_DEFINE_BEHAVIOUR(VehicleController)

void VehicleController::describe(Describe<VehicleController>& d) {
    d.field("canControl", &VehicleController::canControl)
        .field("topSpeed", &VehicleController::topSpeed)
        .field("reverseTopSpeed", &VehicleController::reverseTopSpeed)
        .field("acceleration", &VehicleController::acceleration)
        .field("brakeDeceleration", &VehicleController::brakeDeceleration)
        .field("idleDeceleration", &VehicleController::idleDeceleration)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("wheelBase", &VehicleController::wheelBase)
        .field("trackWidth", &VehicleController::trackWidth)
        .field("wheelHeight", &VehicleController::wheelHeight)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("frictionSlip", &VehicleController::frictionSlip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("wheels", &VehicleController::wheels);
}

VehicleController::VehicleController() = default;

// A copy takes the settings; it builds its own vehicle on its own body.
VehicleController::VehicleController(const VehicleController& o)
    : Behaviour(o),
      PhysicsStepListener(),
      canControl(o.canControl),
      topSpeed(o.topSpeed),
      reverseTopSpeed(o.reverseTopSpeed),
      acceleration(o.acceleration),
      brakeDeceleration(o.brakeDeceleration),
      idleDeceleration(o.idleDeceleration),
      maxSteerAngle(o.maxSteerAngle),
      steerSpeed(o.steerSpeed),
      wheelRadius(o.wheelRadius),
      wheelBase(o.wheelBase),
      trackWidth(o.trackWidth),
      wheelHeight(o.wheelHeight),
      suspensionRestLength(o.suspensionRestLength),
      suspensionStiffness(o.suspensionStiffness),
      suspensionDamping(o.suspensionDamping),
      frictionSlip(o.frictionSlip),
      rollInfluence(o.rollInfluence),
      wheels(o.wheels) {}

VehicleController::~VehicleController() {
    drop();
}

// Along the ground only: the springs leave an upward share in the velocity after each step
// (they push after Bullet moved the body) that the next step's gravity takes away again.
float VehicleController::speedKmh() const {
    if (!physics_ || !chassis_) return 0.0f;
    const Vec3 velocity = physics_->physics().velocity(chassis_).value_or(Vec3(0.0f));
    const Vec3 up = object().up();
    return glm::length(velocity - up * glm::dot(velocity, up)) * kKmh;
}

float VehicleController::forwardSpeedKmh() const {
    if (!physics_ || !chassis_) return 0.0f;
    const Vec3 velocity = physics_->physics().velocity(chassis_).value_or(Vec3(0.0f));
    return glm::dot(velocity, object().forward()) * kKmh;
}

bool VehicleController::grounded() const {
    if (!vehicle_) return false;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) return true;
    return false;
}

void VehicleController::onEnable() {
    physics_ = world().service<PhysicsSystem>();
    if (!physics_) {
        log("vehicle '", object().name(), "': no physics in this world, it will not drive");
        return;
    }
    physics_->addStepListener(*this);
}

void VehicleController::onDisable() {
    drop();
    if (physics_) physics_->removeStepListener(*this);
    physics_ = nullptr;
}

void VehicleController::onFrame(const FrameTime&) {
    placeWheels();
}

// ---------------------------------------------------------------------------------------------
// The Bullet vehicle

RigidBody* VehicleController::body() const {
    return object().component<RigidBody>();
}

void VehicleController::drop() {
    if (vehicle_ && physics_) physics_->physics().dynamicsWorld().removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = {};
}

bool VehicleController::build(RigidBody& rb) {
    btDiscreteDynamicsWorld& dynamics = physics_->physics().dynamicsWorld();
    btRigidBody* chassis = physics_->physics().rigidBody(rb.bodyId());
    if (!chassis) return false;
    raycaster_ = std::make_unique<WheelRaycaster>(dynamics, *chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<GripVehicle>(tuning, chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward, as scene objects
    chassis_ = rb.bodyId();
    addWheels();
    dynamics.addAction(vehicle_.get());
    return true;
}

void VehicleController::addWheels() {
    const float rest = std::max(finiteOr(suspensionRestLength, 0.4f), 0.05f);
    const float radius = std::max(finiteOr(wheelRadius, 0.5f), 0.05f);
    const bool placed =
        wheels.size() >= kWheels && std::all_of(wheels.begin(), wheels.begin() + kWheels,
                                                [](const Ref<SceneObject>& w) { return bool(w); });
    const Quat toBody = glm::inverse(object().rotation());
    wheelRest_.assign(kWheels, Quat(1, 0, 0, 0));
    for (int i = 0; i < kWheels; ++i) {
        const bool front = i < 2;
        const float side = i % 2 == 0 ? -0.5f : 0.5f;  // left wheels on -x
        Vec3 mount{side * trackWidth, wheelHeight, (front ? 0.5f : -0.5f) * wheelBase};
        if (placed) {
            // The wheel hangs where the scene puts it when the spring is at rest.
            mount = toBody * (wheels[i]->position() - object().position()) + Vec3(0, rest, 0);
            wheelRest_[i] = toBody * wheels[i]->rotation();
        }
        btRaycastVehicle::btVehicleTuning tuning;
        btWheelInfo& wheel =
            vehicle_->addWheel(btVector3(mount.x, mount.y, mount.z), btVector3(0, -1, 0),
                               btVector3(-1, 0, 0), rest, radius, tuning, front);
        wheel.m_suspensionStiffness = suspensionStiffness;
        wheel.m_wheelsDampingCompression = suspensionDamping;
        wheel.m_wheelsDampingRelaxation = suspensionDamping * 1.2f;
        wheel.m_frictionSlip = frictionSlip;
        wheel.m_rollInfluence = rollInfluence;
        wheel.m_maxSuspensionTravelCm = rest * 100.0f;
    }
}

// ---------------------------------------------------------------------------------------------
// Driving, once per physics step

void VehicleController::beforePhysicsStep(float dt) {
    RigidBody* rb = body();
    if (!rb || !rb->bodyId()) {
        drop();
        return;
    }
    if (!vehicle_ || rb->bodyId() != chassis_) {
        drop();
        if (!build(*rb)) return;
    }
    if (rb->kinematic()) return;  // frozen: nothing drives it
    btRigidBody* chassis = vehicle_->getRigidBody();
    const float mass = chassis->getInvMass() > 0.0f ? 1.0f / chassis->getInvMass() : 0.0f;
    // Bullet lets a resting body sleep, and a sleeping one ignores the wheels.
    if (chassis->getActivationState() != DISABLE_DEACTIVATION)
        chassis->forceActivationState(DISABLE_DEACTIVATION);
    const btVector3 forward = chassis->getWorldTransform().getBasis().getColumn(2);
    const float speed = float(chassis->getLinearVelocity().dot(forward));
    steer(dt);
    // Bullet caps a spring at 6000 N by default, too little for a loaded machine.
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
        vehicle_->getWheelInfo(i).m_maxSuspensionForce = mass * kGravity * 4.0f;
    apply(drive(speed, mass), mass, dt);
}

// What the pedals ask for at this forward speed (m/s, negative backwards).
VehicleController::Drive VehicleController::drive(float speed, float mass) const {
    const VehicleSystem* input = world().service<VehicleSystem>();
    if (!canControl || !input) return {0.0f, brakeDeceleration};
    if (input->held(Control::Brake)) return {0.0f, brakeDeceleration};
    const bool gas = input->held(Control::Gas);
    const bool back = input->held(Control::Reverse);
    if (gas == back) return {0.0f, idleDeceleration};  // neither, or both cancelling
    const float direction = gas ? 1.0f : -1.0f;
    if (direction * speed < -kRollingBack) return {0.0f, brakeDeceleration};
    const float top = std::max(finiteOr(gas ? topSpeed : reverseTopSpeed, 0.0f), 0.0f) / kKmh;
    const float headroom = top - direction * speed;
    if (headroom <= 0.0f) return {0.0f, headroom < -kRollingBack ? idleDeceleration : 0.0f};
    const float share = std::min(1.0f, headroom / kEaseOff);
    return {direction * mass * finiteOr(acceleration, 0.0f) * share, 0.0f};
}

void VehicleController::steer(float dt) {
    const VehicleSystem* input = world().service<VehicleSystem>();
    float target = 0.0f;
    if (canControl && input) {
        const VehicleSettings* settings = VehicleSettings::of(world());
        target = (settings ? settings->schemeSteering() : 0.0f) + input->padSteering() +
                 float(input->held(Control::Right)) - float(input->held(Control::Left));
        target = std::clamp(target, -1.0f, 1.0f);
    }
    const float rate = std::max(finiteOr(steerSpeed, 0.0f), 0.0f) * dt;
    steer_ += std::clamp(target - steer_, -rate, rate);
}

void VehicleController::apply(const Drive& d, float mass, float dt) {
    // Bullet's brake is the most a wheel may take off the rolling speed in a step, as an
    // impulse: the deceleration asked for, shared by the wheels.
    const float brake = mass * std::max(d.deceleration, 0.0f) * dt / kWheels;
    const std::array<float, 2> angles = frontWheelAngles(glm::radians(steer_ * maxSteerAngle));
    for (int i = 0; i < kWheels; ++i) {
        vehicle_->applyEngineForce(d.force / kWheels, i);
        vehicle_->setBrake(brake, i);
        if (i < 2) vehicle_->setSteeringValue(angles[i], i);
    }
}

// The front wheels' angles (left, right) for a steering angle, radians: the inner wheel steers
// more, so that both roll round the turn's centre on the line of the rear axle. Steered alike,
// the two would push against each other and the front would scrub outwards.
std::array<float, 2> VehicleController::frontWheelAngles(float angle) const {
    const btVector3 frontLeft = vehicle_->getWheelInfo(0).m_chassisConnectionPointCS;
    const btVector3 frontRight = vehicle_->getWheelInfo(1).m_chassisConnectionPointCS;
    const btVector3 rearLeft = vehicle_->getWheelInfo(2).m_chassisConnectionPointCS;
    const float base = float(frontLeft.z() - rearLeft.z());
    const float track = float(frontRight.x() - frontLeft.x());
    if (std::abs(angle) < 1e-4f || base <= 0.0f) return {angle, angle};
    const float radius = base / std::tan(std::abs(angle));  // of the rear axle's middle
    const float inner = std::atan(base / std::max(radius - track / 2, 1e-3f));
    const float outer = std::atan(base / (radius + track / 2));
    const float sign = angle > 0 ? 1.0f : -1.0f;  // to the right: the right wheel is inside
    return angle > 0 ? std::array{sign * outer, sign * inner}
                     : std::array{sign * inner, sign * outer};
}

// The wheel objects follow the wheels: hanging on their springs, steered and spinning.
void VehicleController::placeWheels() {
    if (!vehicle_ || wheelRest_.empty()) return;
    const size_t count = std::min<size_t>(wheels.size(), kWheels);
    for (size_t i = 0; i < count; ++i) {
        if (!wheels[i]) continue;
        vehicle_->updateWheelTransform(int(i), false);
        const btTransform& placed = vehicle_->getWheelTransformWS(int(i));
        const btVector3 at = placed.getOrigin();
        const btQuaternion turn = placed.getRotation();
        wheels[i]->setPosition({at.x(), at.y(), at.z()});
        wheels[i]->setRotation(Quat(turn.w(), turn.x(), turn.y(), turn.z()) * wheelRest_[i]);
    }
}

}  // namespace fw
