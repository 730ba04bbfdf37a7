// Along the roads: a gate opening for the player's vehicle with its indicator filling in
// quarter steps, stones released once, and the things that turn (wheels, turntables).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "anim/AutoRotation.h"
#include "farm/car_rotation.h"
#include "farm/wheelRotaion.h"
#include "ui/Image.h"

namespace {

constexpr float kStep = 1.0f / 60;

// Degrees turned about a unit axis of the object's own, from `before` to `after`.
float turned(fw::Quat before, fw::Quat after, fw::Vec3 axis) {
    const fw::Quat d = glm::inverse(before) * after;
    return glm::degrees(2 * std::atan2(glm::dot(fw::Vec3(d.x, d.y, d.z), axis), d.w));
}

// The gate's state at a time after an entry.
struct Reading {
    double at;
    float fill;
    bool moving;
};

class Gate : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::registerAllTypes();
        ASSERT_TRUE(h.loadText(R"({"objects": [
          {"name": "Trigger", "components": [{"type": "openGate", "fields": {
            "Gate": {"object": "Bar"},
            "buttonFillImage": {"object": "Canvas/Indicator/Fill"},
            "FillImage": {"object": "Canvas/Indicator"}}}]},
          {"name": "Bar", "components": [{"type": "AutoRotation", "fields": {"angularVelocity": [0, 18, 0]}}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Indicator", "children": [
              {"name": "Fill", "components": [{"type": "UiRect"}, {"type": "Image", "fields": {"fillMode": 3}}]}]}]},
          {"name": "Tractor", "tag": "Player"},
          {"name": "Car", "tag": "Traffic"}]})"));
        h.runFrames(1);
    }
    void enter(const std::string& who) {
        h.world.deliverContact(fw::World::Contact::TriggerEntry, *h.find("Trigger"), *h.find(who));
    }
    // Runs until `seconds` of game time after the time of the call at `since`.
    void runTo(double since, double seconds) {
        while (h.world.clock().now().gameTime < since + seconds - 1e-6) h.world.runFrame(kStep);
    }
    void expectReadings(double since, const std::vector<Reading>& rows) {
        for (const Reading& r : rows) {
            runTo(since, r.at);
            EXPECT_FLOAT_EQ(fill(), r.fill) << "at " << r.at << " s";
            EXPECT_EQ(moving(), r.moving) << "at " << r.at << " s";
        }
    }
    float fill() { return h.find("Canvas/Indicator/Fill")->component<fw::Image>()->fillAmount(); }
    bool moving() { return h.find("Bar")->component<fw::AutoRotation>()->enabled(); }
    bool shown() { return h.find("Canvas/Indicator")->switchedOn(); }
    float barAngle() { return turned(fw::Quat(1, 0, 0, 0), h.find("Bar")->rotation(), {0, 1, 0}); }

    fwtest::Harness h;
};

TEST_F(Gate, StillAndEmptyAfterTheFirstFrameAndDeafToOtherTags) {
    EXPECT_FALSE(moving());
    EXPECT_FALSE(shown());
    EXPECT_EQ(fill(), 0);  // the scene's image was full
    enter("Car");
    h.runSeconds(6);
    EXPECT_FALSE(moving());
    EXPECT_FALSE(shown());
    EXPECT_EQ(fill(), 0);
    EXPECT_EQ(h.find("Bar")->rotation(), fw::Quat(1, 0, 0, 0));
}

TEST_F(Gate, OpensForFiveSecondsWhileTheIndicatorFillsAQuarterEachSecond) {
    const double t0 = h.world.clock().now().gameTime;
    enter("Tractor");
    EXPECT_TRUE(moving());
    EXPECT_TRUE(shown());
    expectReadings(t0, {{0.95, 0, true},
                        {1.05, 0.25f, true},
                        {1.95, 0.25f, true},
                        {2.05, 0.5f, true},
                        {3.05, 0.75f, true},
                        {4.05, 1, true},
                        {4.95, 1, true},
                        {5.05, 1, false},
                        {8, 1, false}});
    EXPECT_FALSE(shown());
    EXPECT_NEAR(barAngle(), 90, 0.5);  // 18 degrees a second for 5 s, then still

    // A second opening starts from the full indicator: it stays full, and the gate moves 5 s.
    const double t1 = h.world.clock().now().gameTime;
    enter("Tractor");
    EXPECT_TRUE(shown());
    expectReadings(t1, {{1.05, 1, true}, {4.95, 1, true}, {5.05, 1, false}});
    EXPECT_NEAR(barAngle(), 180, 1);
}

TEST_F(Gate, TwoEntriesRunTwoChainsAndTheFirstStopHolds) {
    const double t0 = h.world.clock().now().gameTime;
    enter("Tractor");
    runTo(t0, 0.5);
    enter("Tractor");
    expectReadings(t0, {{1.05, 0.25f, true},
                        {1.55, 0.5f, true},
                        {2.05, 0.75f, true},
                        {2.55, 1, true},
                        {3.55, 1, true},
                        {5.05, 1, false},  // stopped by the first entry's call
                        {5.55, 1, false},
                        {7, 1, false}});
    EXPECT_FALSE(shown());
}

TEST(Stones, ReleasedOnceByThePlayerAndNeverPutBack) {
    fw::registerAllTypes();
    fwtest::Harness h;
    ASSERT_TRUE(h.loadText(R"({"objects": [
      {"name": "Ground", "components": [{"type": "GroundPlane"}]},
      {"name": "Trigger", "components": [{"type": "StoneTrigger", "fields": {"Stones": {"object": "Stones"}}}]},
      {"name": "Stones", "children": [
        {"name": "Stone", "position": [0, 4, 0], "components": [
          {"type": "SphereCollider", "fields": {"radius": 0.4}}, {"type": "RigidBody", "fields": {"mass": 80}}]}]},
      {"name": "Tractor", "tag": "Player"},
      {"name": "Car", "tag": "Traffic"}]})"));
    auto enter = [&](const char* who) {
        h.world.deliverContact(fw::World::Contact::TriggerEntry, *h.find("Trigger"), *h.find(who));
    };
    h.runFrames(1);
    fw::SceneObject& stones = *h.find("Stones");
    EXPECT_FALSE(stones.switchedOn());
    enter("Car");
    h.runFrames(10);
    EXPECT_FALSE(stones.switchedOn());

    enter("Tractor");
    h.runSeconds(3);
    EXPECT_TRUE(stones.switchedOn());
    const fw::Vec3 fallen = h.find("Stones/Stone")->position();
    EXPECT_LT(fallen.y, 0.5f);  // fell onto the ground
    enter("Tractor");
    enter("Car");
    h.runSeconds(1);
    EXPECT_TRUE(stones.switchedOn());
    EXPECT_NEAR(h.find("Stones/Stone")->position().y, fallen.y, 0.01);  // not put back up
}

// A wheel turns 500 degrees a second about its own x axis whatever its scene value; a turntable
// turns its rotationSpeed (50 unless the scene sets one) about its own y axis. Both stand still
// at time scale 0.
struct Spin {
    const char* name;
    std::string component;
    fw::Vec3 axis;
    float expected;  // degrees per second
};

class Spinning : public ::testing::TestWithParam<Spin> {};

TEST_P(Spinning, TurnsAtItsRateInGameTime) {
    fw::registerAllTypes();
    fwtest::Harness h;
    // Tilted, so that an own axis differs from the world's.
    ASSERT_TRUE(h.loadText(R"({"objects": [{"name": "Thing", "rotation": [30, 40, 0],
        "components": [)" + GetParam().component +
                           "]}]}"));
    fw::SceneObject& thing = *h.find("Thing");
    h.runFrames(1);
    float sum = 0;
    for (int i = 0; i < 60; ++i) {
        const fw::Quat before = thing.rotation();
        h.runFrames(1);
        sum += turned(before, thing.rotation(), GetParam().axis);
    }
    EXPECT_NEAR(sum, GetParam().expected, 0.05);
    h.world.setTimeScale(0);
    const fw::Quat paused = thing.rotation();
    h.runSeconds(1);
    EXPECT_EQ(thing.rotation(), paused);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, Spinning,
    ::testing::Values(Spin{"WheelFromZero", R"({"type": "wheelRotaion"})", {1, 0, 0}, 500},
                      Spin{"WheelFromAnotherSpeed",
                           R"({"type": "wheelRotaion", "fields": {"speed": 90}})",
                           {1, 0, 0},
                           500},
                      Spin{"WheelFromBackwards",
                           R"({"type": "wheelRotaion", "fields": {"speed": -2000}})",
                           {1, 0, 0},
                           500},
                      Spin{"TurntableByDefault", R"({"type": "car_rotation"})", {0, 1, 0}, 50},
                      Spin{"TurntableFromTheScene",
                           R"({"type": "car_rotation", "fields": {"rotationSpeed": 120}})",
                           {0, 1, 0},
                           120}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
