// The vehicle-following camera: its follow and orbit places, steps on demand, easing in the
// afterUpdate phase, the fixed mode, the switch key, and pulling in before what stands in its way.
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "vehicle/VehicleCamera.h"

namespace {

class Camera : public fwtest::VehicleFixture {
  protected:
    Camera() {
        target.setPosition({10, 0, 5});
        target.setLocalAngles({0, 90, 0});  // heading +x
        cam.target = &target;
        cam.height = 3;
        cam.distance = 8;
        cam.viewHeightRatio = 0.5f;
    }
    fw::SceneObject& target = world.createObject("Tractor");
    fw::SceneObject& eye = world.createObject("Camera");
    fw::VehicleCamera& cam = eye.addComponent<fw::VehicleCamera>();
};

void expectNear(fw::Vec3 a, fw::Vec3 b, float tolerance) {
    EXPECT_LT(glm::length(a - b), tolerance) << a.x << " " << a.y << " " << a.z;
}

TEST_F(Camera, FollowStepPlacesItBehindAndAboveLookingAtTheViewPoint) {
    cam.followStep();
    expectNear(eye.position(), {2, 3, 5}, 1e-4f);
    const fw::Vec3 look = glm::normalize(fw::Vec3(10, 1.5f, 5) - eye.position());
    expectNear(eye.forward(), look, 1e-4f);
    expectNear(eye.right(), {0, 0, -1}, 1e-3f);  // upright: its right is the target's right
}

TEST_F(Camera, SmoothFollowEasesTowardsTheTargetEachFrame) {
    cam.followStep();
    target.setPosition({30, 0, 5});
    frame();
    const float first = eye.position().x;
    EXPECT_GT(first, 2);
    EXPECT_LT(first, 22);
    run(3);
    expectNear(eye.position(), {22, 3, 5}, 0.01f);
}

TEST_F(Camera, OrbitStepCirclesAtItsDistanceFixedStaysPut) {
    cam.orbitDistance = 10;
    cam.orbitPitch = 30;
    cam.orbitStep();
    EXPECT_NEAR(glm::length(eye.position() - target.position()), 10, 1e-4f);
    EXPECT_NEAR(eye.position().y, 5, 1e-4f);
    cam.mode = fw::CameraMode::Orbit;
    const float yaw = cam.orbitYaw();
    run(1);
    EXPECT_NEAR(cam.orbitYaw() - yaw, cam.orbitSpeed, 0.01f);

    cam.mode = fw::CameraMode::Fixed;
    const fw::Vec3 here = eye.position();
    target.setPosition({50, 0, 50});
    run(1);
    EXPECT_EQ(eye.position(), here);
}

TEST_F(Camera, SwitchKeyTogglesFollowAndOrbitButNotFixed) {
    for (fw::CameraMode expected :
         {fw::CameraMode::Orbit, fw::CameraMode::SmoothFollow, fw::CameraMode::Orbit}) {
        input.beginFrame();
        input.keyDown("C");
        frame();
        input.keyUp("C");
        EXPECT_EQ(cam.mode, expected);
    }
    cam.mode = fw::CameraMode::Fixed;
    input.beginFrame();
    input.keyDown("C");
    frame();
    EXPECT_EQ(cam.mode, fw::CameraMode::Fixed);
}

// A wall between the target and the camera's place brings the camera in front of it, in both
// moving modes; a trigger volume or the target's own body in the way does not.
TEST_F(Camera, PullsInBeforeAWallButNotForATriggerOrItsOwnBody) {
    target.addComponent<fw::BoxCollider>().size = {2, 2, 4};
    target.addComponent<fw::RigidBody>().setKinematic(true);
    fw::SceneObject& wall = world.createObject("Wall");
    wall.setPosition({6, 0, 5});
    auto& box = wall.addComponent<fw::BoxCollider>();
    box.size = {0.4f, 20, 20};
    struct Case {
        const char* name;
        bool trigger;
        float lowest, highest;  // the camera's x
    };
    for (Case c : {Case{"wall", false, 6.2f + 0.25f, 9}, Case{"trigger", true, 1.99f, 2.01f}}) {
        SCOPED_TRACE(c.name);
        box.isTrigger = c.trigger;
        box.setEnabled(false), box.setEnabled(true);
        physics.flush();
        cam.followStep();
        EXPECT_GE(eye.position().x, c.lowest);
        EXPECT_LE(eye.position().x, c.highest);
        const fw::Vec3 look = glm::normalize(fw::Vec3(10, 1.5f, 5) - eye.position());
        expectNear(eye.forward(), look, 1e-3f);
    }
    box.isTrigger = false;
    box.setEnabled(false), box.setEnabled(true);
    physics.flush();
    cam.orbitDistance = 10;
    cam.orbitPitch = 0;
    cam.orbitStep();  // orbit yaw 0: out along +z, clear of the wall
    EXPECT_NEAR(glm::length(eye.position() - target.position()), 10, 1e-3f);
    cam.orbitBy(-90, 0);  // out along -x, through the wall
    cam.orbitStep();
    EXPECT_GT(eye.position().x, 6.2f);
    EXPECT_LT(eye.position().x, 10);

    // Once the way is clear, the easing takes it back out.
    world.destroy(wall);
    cam.mode = fw::CameraMode::SmoothFollow;
    run(3);
    expectNear(eye.position(), {2, 3, 5}, 0.05f);
}

}  // namespace
namespace {

// A beam across the way just behind the machine (a gate it drove through): pulling in along
// the line would put the camera in the machine's back; it looks over or under the beam from
// another place, outside the machine, seeing the machine.
TEST_F(Camera, LooksPastABeamJustBehindInsteadOfPullingIntoTheMachine) {
    fw::SceneObject& beam = world.createObject("Beam");
    beam.setPosition({0, 3.7f, 0});
    beam.addComponent<fw::BoxCollider>().size = {12.4f, 0.8f, 0.16f};
    target.setLocalAngles({0, 0, 0});  // heading +z, away from the beam
    cam.height = 6.5f;
    cam.distance = 13;
    cam.viewHeightRatio = 0.3f;
    for (float z : {0.2f, 1.0f, 1.6f, 2.0f, 3.0f, 4.0f, 6.0f, 9.0f}) {
        SCOPED_TRACE(z);
        target.setPosition({0, 0.6f, z});
        physics.flush();
        cam.followStep();
        const fw::Vec3 at = eye.position();
        EXPECT_GT(glm::length(at - target.position()), 4);
        EXPECT_FALSE(physics.physics().raycast(target.position(), at));
        EXPECT_FALSE(physics.physics().raycast(target.position() + fw::Vec3(0, 1.95f, 0), at));
    }
}

}  // namespace
