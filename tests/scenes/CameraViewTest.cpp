// The driving camera over the bot's whole run of a shipped level: after every frame nothing
// solid stands between the camera and the machine it follows, the camera is inside nothing (the
// machine included), it rises or falls by no more than a metre from one frame to the next, it
// moves round the machine by no more than half a metre a frame on the field levels, and the
// implement the tractor carries does not hide the tractor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Autoplay.h"
#include "Harness.h"
#include "TypeList.h"
#include "farm/VehicleCameraController.h"
#include "farm/tractorScript.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"
#include "render/MeshRenderer.h"
#include "scene/World.h"

namespace {

// Whether the segment from a to b passes through the object's drawn shape (the unit cube of its
// own frame, which every primitive fills or sits in).
bool crossesMesh(const fw::SceneObject& o, fw::Vec3 a, fw::Vec3 b) {
    const fw::Vec3 scale = glm::abs(o.lossyScale());
    if (std::min({scale.x, scale.y, scale.z}) < 1e-4f) return false;  // shrunk to nothing
    const fw::Mat4 toLocal = glm::inverse(o.worldMatrix());
    const fw::Vec3 p = fw::Vec3(toLocal * glm::vec4(a, 1)), q = fw::Vec3(toLocal * glm::vec4(b, 1));
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = q[axis] - p[axis];
        if (std::abs(d) < 1e-6f) {
            if (std::abs(p[axis]) > 0.5f) return false;
            continue;
        }
        float t0 = (-0.5f - p[axis]) / d, t1 = (0.5f - p[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0), leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

template <class Fn>
void forEachShownMesh(fw::SceneObject& o, const Fn& fn) {
    if (!o.switchedOn()) return;
    if (o.component<fw::MeshRenderer>()) fn(o);
    for (size_t i = 0; i < o.childCount(); ++i) forEachShownMesh(*o.child(i), fn);
}

// Looks at the camera after it moved, once per frame.
class CameraWatch : public fw::FrameSystem {
  public:
    void render(fw::World& world) override {
        VehicleCameraController* cam = VehicleCameraController::instance.get();
        if (!cam || !cam->CurrentVehicle || cam->mode == fw::CameraMode::Fixed) return;
        fw::SceneObject& machine = *cam->target;
        const fw::Vec3 eye = (cam->camera ? *cam->camera : cam->object()).position();
        const fw::BoxCollider* box = machine.component<fw::BoxCollider>();
        const fw::Vec3 middle =
            fw::Vec3(machine.worldMatrix() * glm::vec4(box ? box->center : fw::Vec3(0), 1));
        ++frames;
        // Nor does it leap up or down (a banner overhead once threw it high for a moment).
        const float above = eye.y - machine.position().y;
        if (frames > 1 && machineSeen == &machine && std::abs(above - lastAbove) > 1)
            note("the camera leaps", eye, middle);
        // Nor does it swing round the machine (at the end of a tight turn it once went a metre
        // a frame, over the machine's roof).
        const fw::Vec3 around = eye - machine.position();
        if (checkSwing && frames > 1 && machineSeen == &machine &&
            glm::length(around - lastAround) > 0.5f)
            note("the camera swings round the machine", eye, middle);
        lastAround = around;
        lastAbove = above, machineSeen = &machine;
        fw::PhysicsSystem& physics = *world.service<fw::PhysicsSystem>();
        const fw::RigidBody* body = machine.component<fw::RigidBody>();
        if (physics.physics().raycast(middle, eye, body ? body->bodyId() : fw::BodyId{}) ||
            physics.physics().raycast(eye, middle, body ? body->bodyId() : fw::BodyId{}))
            note("something solid between the camera and the machine", eye, middle);
        // Nor in the machine's back (its cab stands above its collider): a metre out of reach.
        if (box && glm::length(eye - middle) < glm::length(box->size) / 2 + 1)
            note("the camera is in the machine", eye, middle);
        const auto* tractor = machine.component<tractorScript>();
        if (tractor && tractor->ToDeactiveObj && tractor->ToDeactiveObj->switchedOn()) {
            ++framesWithImplement;
            bool hidden = false;
            forEachShownMesh(*tractor->ToDeactiveObj, [&](fw::SceneObject& part) {
                if (crossesMesh(part, eye, middle)) {
                    if (!hidden && faults < 5) problems += part.name() + ": ";
                    hidden = true;
                }
            });
            if (hidden) note("the implement hides the tractor", eye, middle);
        }
    }

    void note(const char* what, fw::Vec3 eye, fw::Vec3 middle) {
        if (faults++ < 5)
            problems +=
                std::string(what) + " (camera " + text(eye) + ", machine " + text(middle) + ")\n";
    }
    static std::string text(fw::Vec3 v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f %.1f %.1f", v.x, v.y, v.z);
        return buf;
    }

    int frames = 0, framesWithImplement = 0, faults = 0;
    float lastAbove = 0;
    fw::Vec3 lastAround{0};
    bool checkSwing = false;
    const fw::SceneObject* machineSeen = nullptr;
    std::string problems;
};

class CameraView : public ::testing::TestWithParam<int> {};

TEST_P(CameraView, NothingStandsBetweenTheCameraAndTheMachineOverTheBotsRun) {
    fw::registerAllTypes();
    fw::setLogToStderr(false);
    GamePlayScriptNew::instance.reset();
    VehicleCameraController::instance.reset();
    fwtest::Harness h;
    CameraWatch watch;
    h.world.addSystem(watch);
    h.prefs.setInt("CurrentLevel", GetParam());
    // The swing is looked for where the tractor works a field in tight headland turns; on the
    // other levels the camera also travels to another machine after a switch, on purpose.
    watch.checkSwing = GetParam() == 1 || (GetParam() >= 3 && GetParam() <= 5);
    const int status = fw::runAutoplay(fw::AutoplayRun{}, h.world);
    fw::setLogToStderr(true);
    ASSERT_EQ(status, 0);
    EXPECT_GT(watch.frames, 60 * 30);
    // Most of the run with the tractor's implement; the harvester of level 6 carries none.
    if (GetParam() != 6) {
        EXPECT_GT(watch.framesWithImplement, 60 * 20);
    }
    EXPECT_EQ(watch.faults, 0) << watch.faults << " frames of " << watch.frames << ", first:\n"
                               << watch.problems;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CameraView, ::testing::Values(1, 2, 3, 4, 5, 6, 7),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
