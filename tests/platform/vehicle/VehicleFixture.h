#pragma once
// A world with physics, the vehicle service and input, flat ground and a tractor on it.

#include <gtest/gtest.h>

#include "input/InputState.h"
#include "physics/BoxCollider.h"
#include "physics/GroundPlane.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"
#include "scene/World.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSystem.h"

namespace fwtest {

class VehicleFixture : public ::testing::Test {
  protected:
    VehicleFixture() {
        world.setService(&input);
        world.createObject("Ground").addComponent<fw::GroundPlane>();
    }

    // A 2-tonne tractor: its origin under the bonnet's floor, its wheels from the defaults.
    fw::VehicleController& tractor(fw::Vec3 at = {0, 1.2f, 0}) {
        fw::SceneObject& t = world.createObject("Tractor");
        t.setPosition(at);
        auto& box = t.addComponent<fw::BoxCollider>();
        box.size = {2.0f, 1.4f, 3.6f};
        box.center = {0, 0.7f, 0};
        t.addComponent<fw::RigidBody>().mass = 2000;
        return t.addComponent<fw::VehicleController>();
    }

    void run(float seconds) {
        for (int i = 0; i < int(seconds / fw::kFixedStep + 0.5f); ++i) frame();
    }
    void frame() { world.runFrame(fw::kFixedStep); }

    fw::InputState input;
    fw::World world;
    fw::PhysicsSystem& physics = world.makeSystem<fw::PhysicsSystem>();
    fw::VehicleSystem& vehicles = world.makeSystem<fw::VehicleSystem>();
};

}  // namespace fwtest
