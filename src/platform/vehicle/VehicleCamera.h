#pragma once
// The vehicle-following camera: it moves a camera scene object after the frame updates (the
// afterUpdate phase), in one of three modes:
//   Fixed: the camera stays where it is.
//   SmoothFollow: behind the target at `distance` and `height`, eased towards that place and
//     turning with the target's heading; it looks at the point `height` x `viewHeightRatio`
//     above the target.
//   Orbit: circling the target at `orbitDistance` and `orbitPitch`, turning `orbitSpeed`
//     degrees a second (orbitBy turns it by hand).
// In both moving modes the camera never stands behind or inside something solid: a sphere of
// `clearance` metres is swept from the point it looks at out to its place, against the still
// colliders and frozen bodies of the physics world (not trigger volumes, not the target's own
// body). Following, it looks under or over something in its way (a beam across a gate) from
// another height, or from nearer; where no such place is clear, and in orbit, it stops where
// the sphere first touches, and eases out again once the way is clear.
// The easing runs on real time, so the camera still settles while the game is paused. The
// switch key toggles smooth follow and orbit; a game camera built on this one changes what
// the toggle does by overriding switchMode().

#include <string>

#include "scene/Describe.h"

namespace fw {

class VehicleSystem;

enum class CameraMode : int32_t { Fixed = 0, SmoothFollow = 1, Orbit = 2 };

class VehicleCamera : public Behaviour {
    FW_BEHAVIOUR(VehicleCamera)
  public:
    CameraMode mode = CameraMode::SmoothFollow;
    Ref<SceneObject> target;  // what it follows
    Ref<SceneObject> camera;  // the camera object it moves; its own object when unset
    float height = 3.0f;
    float distance = 8.0f;
    float viewHeightRatio = 0.5f;
    float followSharpness = 4.0f;    // per second: higher catches up faster
    float rotationSharpness = 3.0f;  // per second, for the heading
    float maxTurnRate = 90.0f;       // degrees a second the heading turns at most
    float orbitDistance = 10.0f;
    float orbitPitch = 25.0f;  // degrees above the horizon
    float orbitSpeed = 15.0f;  // degrees a second
    float clearance = 0.3f;    // metres kept from anything solid
    std::string switchKey = "C";

    VehicleCamera() = default;
    VehicleCamera(const VehicleCamera& other);

    // One step on demand: the camera goes straight to its follow (or orbit) place.
    void followStep();
    void orbitStep();
    // Turns the orbit by hand (a drag on screen), in degrees.
    void orbitBy(float yawDegrees, float pitchDegrees);
    float orbitYaw() const { return orbitYaw_; }

    // The frame's move, with the frame's real time; called by the VehicleSystem.
    void cameraUpdate(float realDt);

  protected:
    // The switch key was pressed: smooth follow and orbit trade places, fixed stays.
    virtual void switchMode();

    void onEnable() override;
    void onDisable() override;

  private:
    friend class VehicleSystem;

    SceneObject& cameraObject() const;
    void follow(float sharpness, float dt);
    void orbit(float dt);
    void lookAt(SceneObject& cam, Vec3 point) const;
    Vec3 unobstructed(Vec3 from, Vec3 to) const;
    Vec3 clearPlace(Vec3 focus, Vec3 view, Vec3 back) const;
    bool sees(Vec3 focus, Vec3 view, Vec3 place) const;

    VehicleSystem* system_ = nullptr;
    float yaw_ = 0.0f;  // the followed heading, degrees
    bool hasYaw_ = false;
    float orbitYaw_ = 0.0f;  // degrees about the target
};

}  // namespace fw
