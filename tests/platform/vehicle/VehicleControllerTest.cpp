// Driving: a tractor on flat ground accelerates to its top speed, stays on its wheels, turns
// tightly and stops when let go; without the can-control flag it takes no input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "VehicleFixture.h"
#include "vehicle/VehicleSettings.h"

namespace {

using fwtest::VehicleFixture;

class Driving : public VehicleFixture {};

TEST_F(Driving, GasForFiveSecondsReachesTopSpeedOnItsWheelsAndStopsWhenReleased) {
    fw::VehicleController& t = tractor();
    t.topSpeed = 25;
    run(1);  // settles on its springs
    EXPECT_TRUE(t.grounded());
    const fw::Vec3 start = t.object().position();

    input.holdPedal("gas");
    float lowestUp = 1;
    float reached = -1;
    for (int i = 0; i < 250; ++i) {
        frame();
        lowestUp = std::min(lowestUp, t.object().up().y);
        if (reached < 0 && t.speedKmh() >= 24) reached = float(i + 1) * fw::kFixedStep;
    }
    EXPECT_GT(reached, 1.5f);  // a farm machine, not a sports car
    EXPECT_LT(reached, 4.0f);
    EXPECT_NEAR(t.speedKmh(), 25, 0.5f);
    EXPECT_GT(t.forwardSpeedKmh(), 24);
    EXPECT_GT(lowestUp, 0.99f);
    EXPECT_GT(t.object().position().z - start.z, 20);  // forward is +z
    EXPECT_NEAR(t.object().position().x, start.x, 0.05f);

    input.releasePedal("gas");
    run(4);
    EXPECT_LT(t.speedKmh(), 0.2f);
    const fw::Vec3 stopped = t.object().position();
    run(2);
    EXPECT_LT(glm::length(t.object().position() - stopped), 0.01f);
}

// Full lock and gas: around in a tight circle, on its wheels, turning the way it is steered,
// whichever scheme steers.
TEST_F(Driving, TurnsInATightCircleWithoutTipping) {
    struct Case {
        const char* name;
        std::function<void(fw::InputState&, fw::VehicleSettings&)> steerRight;
    };
    const Case cases[] = {
        {"right key", [](fw::InputState& in, fw::VehicleSettings&) { in.keyDown("Right"); }},
        {"tilt",
         [](fw::InputState&, fw::VehicleSettings& s) { s.tiltSteering = true, s.tilt = 1; }},
        {"wheel",
         [](fw::InputState&, fw::VehicleSettings& s) { s.steeringWheel = true, s.wheel = 1; }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100;
        fw::VehicleController& t = tractor({x, 1.2f, 0});
        run(0.5f);
        input.holdPedal("gas");
        c.steerRight(input, vehicles.settings());
        fw::Vec3 low = t.object().position(), high = low;
        float lowestUp = 1;
        float turned = 0;
        float heading = 0;
        for (int i = 0; i < 600; ++i) {
            frame();
            const fw::Vec3 p = t.object().position();
            low = glm::min(low, p);
            high = glm::max(high, p);
            lowestUp = std::min(lowestUp, t.object().up().y);
            const fw::Vec3 f = t.object().forward();
            const float now = std::atan2(f.x, f.z);
            turned += std::remainder(now - heading, 2 * float(M_PI));
            heading = now;
        }
        EXPECT_GT(turned, 2 * float(M_PI));  // at least once around, to the right (+x)
        EXPECT_LT(std::max(high.x - low.x, high.z - low.z), 20);
        EXPECT_GT(lowestUp, 0.9f);
        EXPECT_GT(t.steerAngle(), 30);

        input.releasePedal("gas");
        input.keyUp("Right");
        vehicles.settings() = {};
        world.destroy(t.object());
        frame();
    }
}

TEST_F(Driving, WithoutCanControlItTakesNoInputAndBrakes) {
    fw::VehicleController& t = tractor();
    run(0.5f);
    input.holdPedal("gas");
    run(3);
    ASSERT_GT(t.speedKmh(), 20);

    t.canControl = false;
    run(2);
    EXPECT_LT(t.speedKmh(), 0.2f);  // brakes at once: 7 m/s at 8 m/s^2
    const fw::Vec3 held = t.object().position();
    input.keyDown("Right");
    run(2);
    EXPECT_LT(glm::length(t.object().position() - held), 0.01f);
    EXPECT_EQ(t.steerAngle(), 0);
}

// What the pedals do, by case: the speed after 5 s.
TEST_F(Driving, ReverseEmptyTankAndFrozenMachine) {
    struct Case {
        const char* name;
        const char* pedal;
        float topSpeed;
        bool kinematic;
        float lowest, highest;  // forward km/h after 5 s
    };
    const Case cases[] = {
        {"reverse", "reverse", 25, false, -10.5f, -9.5f},
        {"empty tank: top speed 0", "gas", 0, false, -0.2f, 0.2f},
        {"frozen machine", "gas", 25, true, -0.2f, 0.2f},
        {"gas and reverse together cancel", "both", 25, false, -0.2f, 0.2f},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 50;
        fw::VehicleController& t = tractor({x, 1.2f, 0});
        t.topSpeed = c.topSpeed;
        run(0.5f);
        t.object().component<fw::RigidBody>()->setKinematic(c.kinematic);
        const fw::Vec3 start = t.object().position();
        if (std::string(c.pedal) == "both") {
            input.holdPedal("gas");
            input.holdPedal("reverse");
        } else {
            input.holdPedal(c.pedal);
        }
        run(5);
        EXPECT_GE(t.forwardSpeedKmh(), c.lowest);
        EXPECT_LE(t.forwardSpeedKmh(), c.highest);
        if (c.lowest > -1) {
            EXPECT_LT(glm::length(t.object().position() - start), 0.1f);
        }
        input.releasePedal("gas");
        input.releasePedal("reverse");
        world.destroy(t.object());
        frame();
    }
}

// The vehicle holds its Bullet vehicle only while its body is in the world: a body removed
// and added again, or a vehicle hidden and shown, drives on without dangling.
TEST_F(Driving, BodyRemovedAndBackRebuildsTheVehicle) {
    fw::VehicleController& t = tractor();
    run(0.5f);
    world.destroy(*t.object().component<fw::RigidBody>());
    run(0.5f);
    EXPECT_EQ(t.speedKmh(), 0);
    t.object().addComponent<fw::RigidBody>().mass = 2000;
    t.object().setActive(false);
    run(0.2f);
    t.object().setActive(true);
    input.holdPedal("gas");
    run(3);
    EXPECT_GT(t.speedKmh(), 20);
}

}  // namespace
