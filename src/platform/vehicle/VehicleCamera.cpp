#include "vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <btBulletDynamicsCommon.h>

#include "input/InputState.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"
#include "scene/World.h"
#include "vehicle/VehicleSystem.h"

namespace fw {

namespace {

constexpr float kFlattest = 0.8f;  // of its own angle, the flattest it looks down at the target

// The share of the way to go in dt at a sharpness: the same easing at any frame rate.
float ease(float sharpness, float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) return 0.0f;
    return 1.0f - std::exp(-std::max(sharpness, 0.0f) * dt);
}

// The nearest way from one heading to another, in degrees: a share of it, and no more than
// `most` degrees.
float angleTowards(float from, float to, float share, float most) {
    const float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return from + std::clamp(delta * share, -most, most);
}

Vec3 headingDirection(float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

}  // namespace

FW_DEFINE_BEHAVIOUR(VehicleCamera)

void VehicleCamera::describe(Describe<VehicleCamera>& d) {
    d.field("mode", &VehicleCamera::mode)
        .field("target", &VehicleCamera::target)
        .field("camera", &VehicleCamera::camera)
        .field("height", &VehicleCamera::height)
        .field("distance", &VehicleCamera::distance)
        .field("viewHeightRatio", &VehicleCamera::viewHeightRatio)
        .field("followSharpness", &VehicleCamera::followSharpness)
        .field("rotationSharpness", &VehicleCamera::rotationSharpness)
        .field("maxTurnRate", &VehicleCamera::maxTurnRate)
        .field("orbitDistance", &VehicleCamera::orbitDistance)
        .field("orbitPitch", &VehicleCamera::orbitPitch)
        .field("orbitSpeed", &VehicleCamera::orbitSpeed)
        .field("clearance", &VehicleCamera::clearance)
        .field("switchKey", &VehicleCamera::switchKey)
        .method("followStep", &VehicleCamera::followStep)
        .method("orbitStep", &VehicleCamera::orbitStep);
}

VehicleCamera::VehicleCamera(const VehicleCamera& other)
    : Behaviour(other),
      mode(other.mode),
      target(other.target),
      camera(other.camera),
      height(other.height),
      distance(other.distance),
      viewHeightRatio(other.viewHeightRatio),
      followSharpness(other.followSharpness),
      rotationSharpness(other.rotationSharpness),
      maxTurnRate(other.maxTurnRate),
      orbitDistance(other.orbitDistance),
      orbitPitch(other.orbitPitch),
      orbitSpeed(other.orbitSpeed),
      clearance(other.clearance),
      switchKey(other.switchKey),
      orbitYaw_(other.orbitYaw_) {}

void VehicleCamera::onEnable() {
    if (VehicleSystem* system = world().service<VehicleSystem>()) system->addCamera(*this);
}

void VehicleCamera::onDisable() {
    if (system_) system_->removeCamera(*this);
}

void VehicleCamera::followStep() {
    follow(0.0f, 0.0f);
}

void VehicleCamera::orbitStep() {
    orbit(0.0f);
}

void VehicleCamera::orbitBy(float yawDegrees, float pitchDegrees) {
    if (!std::isfinite(yawDegrees) || !std::isfinite(pitchDegrees)) return;
    orbitYaw_ = std::fmod(orbitYaw_ + yawDegrees, 360.0f);
    orbitPitch = std::clamp(orbitPitch + pitchDegrees, -10.0f, 85.0f);
}

void VehicleCamera::cameraUpdate(float realDt) {
    const InputState* input = world().service<InputState>();
    if (input && !switchKey.empty() && input->keyWentDown(switchKey)) switchMode();
    if (mode == CameraMode::SmoothFollow) follow(followSharpness, realDt);
    if (mode == CameraMode::Orbit) orbit(realDt);
}

void VehicleCamera::switchMode() {
    if (mode == CameraMode::SmoothFollow) {
        mode = CameraMode::Orbit;
        orbitStep();
    } else if (mode == CameraMode::Orbit) {
        mode = CameraMode::SmoothFollow;
        followStep();
    }
}

SceneObject& VehicleCamera::cameraObject() const {
    return camera ? *camera : object();
}

// A sharpness of 0 (with dt 0) is a step on demand: straight to the place.
void VehicleCamera::follow(float sharpness, float dt) {
    if (!target) return;
    const bool snap = sharpness == 0.0f && dt == 0.0f;
    const Vec3 forward = target->forward();
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    if (!hasYaw_ || snap) {
        yaw_ = heading;
        hasYaw_ = true;
    } else {
        // At the end of a tight turn the heading is far ahead of the camera's: catching up at
        // the eased rate would swing the camera round the machine a metre a frame.
        const float most = std::isfinite(dt) && dt > 0 ? std::max(maxTurnRate, 0.0f) * dt : 0;
        yaw_ = angleTowards(yaw_, heading, ease(rotationSharpness, dt), most);
    }
    const Vec3 focus = target->position();
    const Vec3 view = focus + Vec3(0, height * viewHeightRatio, 0);
    const Vec3 place = clearPlace(focus, view, -headingDirection(yaw_));
    SceneObject& cam = cameraObject();
    Vec3 position = snap ? place : glm::mix(cam.position(), place, ease(sharpness, dt));
    // On its way to a clear place it may not pass behind anything: it keeps still while its own
    // place still shows the machine from not much farther than the clear one (a post between
    // the two would otherwise make it jump), else it goes there at once.
    if (!sees(focus, view, position)) {
        const bool holds = glm::length(cam.position() - focus) < 1.5f * glm::length(place - focus);
        if (!snap && holds && sees(focus, view, cam.position()))
            position = cam.position();
        else
            position =
                sees(focus, view, place) ? place : unobstructed(focus, unobstructed(view, place));
    }
    cam.setPosition(position);
    lookAt(cam, view);
}

// Of the places behind the target, the nearest to its own from which nothing solid hides the
// machine: first other heights at its distance, then nearer and higher places (a beam across
// the way just behind the machine is looked over from above), rather than pulling the camera
// into the machine's back. The steepest of them when none is clear.
Vec3 VehicleCamera::clearPlace(Vec3 focus, Vec3 view, Vec3 back) const {
    struct Share {
        float distance, height;
    };
    static constexpr Share kPlaces[] = {
        {1, 1},       {1, 0.9f},    {1, 1.15f},   {1, 0.8f},    {1, 1.3f},    {1, 0.7f},
        {1, 1.5f},    {1, 0.6f},    {1, 0.5f},    {1, 1.8f},    {1, 0.4f},    {1, 2.2f},
        {0.6f, 0.6f}, {0.6f, 1.2f}, {0.6f, 0.4f}, {0.6f, 1.8f}, {0.6f, 2.6f}, {0.35f, 3.5f}};
    // Looking down much flatter than its own angle only when nothing else is clear (right
    // under a beam): what the machine pulls behind it would stand in the way.
    for (bool flat : {false, true}) {
        for (Share s : kPlaces) {
            const bool flatter =
                s.height - viewHeightRatio < kFlattest * (1 - viewHeightRatio) * s.distance;
            if (flatter != flat) continue;
            const Vec3 place =
                focus + back * (distance * s.distance) + Vec3(0, height * s.height, 0);
            if (sees(focus, view, place)) return place;
        }
    }
    const Share steepest = kPlaces[std::size(kPlaces) - 1];
    return focus + back * (distance * steepest.distance) + Vec3(0, height * steepest.height, 0);
}

// Whether nothing solid stands between the place and the target, nor the point it looks at.
bool VehicleCamera::sees(Vec3 focus, Vec3 view, Vec3 place) const {
    return unobstructed(view, place) == place && unobstructed(focus, place) == place;
}

void VehicleCamera::orbit(float dt) {
    if (!target) return;
    if (std::isfinite(dt) && dt > 0.0f) orbitYaw_ = std::fmod(orbitYaw_ + orbitSpeed * dt, 360.0f);
    const float pitch = glm::radians(orbitPitch);
    const Vec3 focus = target->position();
    const Vec3 offset = headingDirection(orbitYaw_) * std::cos(pitch) * orbitDistance +
                        Vec3(0, std::sin(pitch) * orbitDistance, 0);
    SceneObject& cam = cameraObject();
    cam.setPosition(unobstructed(focus, focus + offset));
    lookAt(cam, focus);
}

namespace {

// The first still or frozen solid thing a sweep meets, never the followed body itself.
class CameraSweep : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    CameraSweep(const btVector3& from, const btVector3& to, const btCollisionObject* own)
        : ClosestConvexResultCallback(from, to), own_(own) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != own_ && object->hasContactResponse() &&
               object->isStaticOrKinematicObject() &&
               ClosestConvexResultCallback::needsCollision(proxy);
    }

  private:
    const btCollisionObject* own_;
};

}  // namespace

// Where the camera may stand on its way from the point it looks at out to `to`.
Vec3 VehicleCamera::unobstructed(Vec3 from, Vec3 to) const {
    PhysicsSystem* physics = world().service<PhysicsSystem>();
    const float radius = std::isfinite(clearance) ? std::max(clearance, 0.01f) : 0.3f;
    if (!physics || !target || glm::length(to - from) < 1e-3f) return to;
    const RigidBody* body = target->component<RigidBody>();
    const btCollisionObject* own =
        body && body->bodyId() ? physics->physics().rigidBody(body->bodyId()) : nullptr;
    btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
    start.setOrigin(btVector3(from.x, from.y, from.z));
    end.setOrigin(btVector3(to.x, to.y, to.z));
    CameraSweep sweep(start.getOrigin(), end.getOrigin(), own);
    btSphereShape sphere(radius);
    physics->physics().dynamicsWorld().convexSweepTest(&sphere, start, end, sweep);
    if (!sweep.hasHit()) return to;
    return from + (to - from) * float(sweep.m_closestHitFraction);
}

// Turns the camera so that its forward (+z) axis points at the point, its up axis upwards.
void VehicleCamera::lookAt(SceneObject& cam, Vec3 point) const {
    const Vec3 direction = point - cam.position();
    if (glm::length(direction) < 1e-4f) return;
    cam.setRotation(glm::quatLookAtLH(glm::normalize(direction), Vec3(0, 1, 0)));
}

}  // namespace fw
