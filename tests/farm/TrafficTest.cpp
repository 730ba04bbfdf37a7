// Traffic cars on the navigation mesh: the start (held, placed on waypoint 0, let go), the
// waypoint loop that never returns to waypoint 0, the start delay standing still while paused,
// and the faults a scene can hold (a waypoint off the mesh, no mesh, too few waypoints, no
// agent): logged once, the car waits, nothing breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "LogCapture.h"
#include "TypeList.h"
#include "anim/AnimationPlayer.h"
#include "editor/FieldEditing.h"
#include "farm/AICarMove.h"
#include "nav/NavigationAgent.h"

namespace {

using fw::Vec3;

const std::vector<Vec3> kLoop = {{-12, 0, -12}, {-6, 0, -12}, {-6, 0, -4}, {-12, 0, -4}};
const Vec3 kParked(10, 0, 10);

float flat(Vec3 a, Vec3 b) {
    return glm::distance(fw::Vec2(a.x, a.z), fw::Vec2(b.x, b.z));
}

std::string clip(const std::string& name, float height) {
    const std::string h = std::to_string(height);
    return R"({"type": "AnimationClip", "fields": {"name": ")" + name +
           R"(", "loop": true, "targets": [{"object": "Car/Body"}], "properties": [0],
             "keyTrack": [0, 0], "keyTime": [0, 0.5], "keyValue": [[0, )" +
           h + ", 0], [0, " + h + ", 0]]}}";
}

struct Wiring {
    bool ground = true;
    bool agent = true;
    std::vector<Vec3> waypoints = kLoop;
};

class Traffic : public ::testing::Test {
  protected:
    void SetUp() override { fw::registerAllTypes(); }

    void start(const Wiring& w = {}) {
        std::string objects;
        if (w.ground)
            objects +=
                R"({"name": "Ground", "components": [{"type": "NavSurface", "fields": {"size": [40, 40]}}]}, )";
        std::string points, refs;
        for (size_t i = 0; i < w.waypoints.size(); ++i) {
            const Vec3 p = w.waypoints[i];
            const std::string n = "W" + std::to_string(i);
            points += std::string(i ? ", " : "") + R"({"name": ")" + n + R"(", "position": [)" +
                      std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                      std::to_string(p.z) + R"(], "rotation": [0, 90, 0]})";
            refs += std::string(i ? ", " : "") + R"({"object": "Loop/)" + n + "\"}";
        }
        objects += R"({"name": "Loop", "children": [)" + points + "]}, ";
        objects +=
            R"({"name": "Car", "position": [10, 0, 10], "components": [)" +
            std::string(
                w.agent
                    ? R"({"type": "NavigationAgent", "fields": {"speed": 0, "avoidOthers": false}}, )"
                    : "") +
            R"({"type": "AICarMove", "fields": {"targetAICar": {"object": "Car/Body"},
                        "targetWaypointObjects": [)" +
            refs + R"(]}}],
              "children": [{"name": "Body", "components": [
                {"type": "AnimationPlayer", "fields": {"playOnEnable": false}}, )" +
            clip("00_Stop", 0.5f) + ", " + clip("01_Run", 0.6f) + "]}]}";
        ASSERT_TRUE(h.loadText(R"({"objects": [)" + objects + "]}"));
        h.runFrames(1);
    }
    AICarMove& car() { return *h.find("Car")->component<AICarMove>(); }
    fw::NavigationAgent& agent() { return *h.find("Car")->component<fw::NavigationAgent>(); }
    Vec3 at() { return h.find("Car")->position(); }
    bool playing(const char* name) {
        return h.find("Car/Body")->component<fw::AnimationPlayer>()->isPlaying(name);
    }

    fwtest::Harness h;
};

TEST_F(Traffic, HeldThenPlacedOnTheStartThenDrivesTheLoopNeverBackToTheStart) {
    start();
    car().InitAICar();
    h.runSeconds(2.9);
    EXPECT_LT(flat(at(), kParked), 1e-3f);
    EXPECT_EQ(agent().speed(), 0);
    EXPECT_TRUE(playing("00_Stop"));
    h.runSeconds(0.2);  // 3.1 s: on waypoint 0, turned as it is, still held
    EXPECT_LT(flat(at(), kLoop[0]), 0.05f);
    EXPECT_GT(h.find("Car")->forward().x, 0.99f);
    EXPECT_EQ(agent().speed(), 0);
    EXPECT_EQ(car().waypointNow(), 1);
    h.runSeconds(0.5);  // 3.6 s: let go
    EXPECT_EQ(agent().speed(), 1.0f);
    EXPECT_TRUE(playing("01_Run"));

    std::vector<int> order = {car().waypointNow()};
    float nearestStart = 1e9f;  // once on the loop
    for (int i = 0; i < 80 * 60 && order.size() < 7; ++i) {
        h.runFrames(1);
        if (order.size() > 1) nearestStart = std::min(nearestStart, flat(at(), kLoop[0]));
        if (car().waypointNow() == order.back()) continue;
        EXPECT_LT(flat(at(), kLoop[static_cast<size_t>(order.back())]), 0.15f)
            << "left waypoint " << order.back() << " before reaching it";
        order.push_back(car().waypointNow());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_GT(nearestStart, 2);
}

TEST_F(Traffic, StartDelayWaitsWhilePaused) {
    start();
    car().InitAICar();
    h.world.setTimeScale(0);
    h.runSeconds(10);
    EXPECT_LT(flat(at(), kParked), 1e-3f);
    EXPECT_EQ(agent().speed(), 0);
    EXPECT_TRUE(playing("00_Stop"));
    h.world.setTimeScale(1);
    h.runSeconds(2.9);
    EXPECT_LT(flat(at(), kParked), 1e-3f);
    h.runSeconds(0.7);
    EXPECT_EQ(agent().speed(), 1.0f);
    EXPECT_LT(flat(at(), kLoop[0]), 0.6f);  // placed, and on its way to waypoint 1
}

// Wiring a car cannot drive: it says so once and waits where it stands; nothing else breaks.
struct Fault {
    const char* name;
    Wiring wiring;
    const char* logged;
};

class TrafficFaults : public Traffic, public ::testing::WithParamInterface<Fault> {};

TEST_P(TrafficFaults, LoggedOnceAndTheCarWaits) {
    fwtest::LogCapture log;
    start(GetParam().wiring);
    car().InitAICar();
    h.runSeconds(20);
    const Vec3 waiting = at();
    h.runSeconds(10);
    EXPECT_LT(flat(at(), waiting), 1e-3f);
    EXPECT_EQ(log.count(GetParam().logged), 1) << GetParam().logged;
}

Wiring offMesh() {
    Wiring w;
    w.waypoints[2] = Vec3(100, 0, 100);
    return w;
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, TrafficFaults,
    ::testing::Values(
        Fault{"WaypointOffTheMesh", offMesh(), "waypoint 2 is off the navigation mesh"},
        Fault{"NoMesh", Wiring{.ground = false}, "there is no navigation mesh"},
        Fault{"OneWaypoint", Wiring{.waypoints = {kLoop[0]}}, "at least two are needed"},
        Fault{"NoAgent", Wiring{.agent = false}, "no NavigationAgent"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Traffic, WaitsAtTheWaypointBeforeOneOffTheMesh) {
    start(offMesh());
    car().InitAICar();
    h.runSeconds(20);
    EXPECT_EQ(car().waypointNow(), 2);
    EXPECT_LT(flat(at(), kLoop[1]), 0.15f);
}

// Waypoints taken out of the list in the editor while the car drives on: the ones now past the
// end are passed over (logged once each) and the car goes on round what is left.
TEST_F(Traffic, WaypointsTakenOutInTheEditorArePassedOver) {
    fwtest::LogCapture log;
    start();
    car().InitAICar();
    for (int i = 0; i < 30 * 60 && car().waypointNow() != 2; ++i) h.runFrames(1);
    ASSERT_EQ(car().waypointNow(), 2);
    const fw::FieldInfo& list = *AICarMove::staticType().field("targetWaypointObjects");
    ASSERT_TRUE(fw::removeFieldItem(car(), list, 3));
    ASSERT_TRUE(fw::removeFieldItem(car(), list, 2));
    std::vector<int> order = {car().waypointNow()};
    for (int i = 0; i < 60 * 60 && order.size() < 4; ++i) {
        h.runFrames(1);
        if (car().waypointNow() != order.back()) order.push_back(car().waypointNow());
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(log.count("waypoint 3 is gone; passed over"), 1);
    h.runSeconds(10);
    EXPECT_LT(flat(at(), kLoop[1]), 0.15f);  // round what is left: waypoint 1, the only one
}

}  // namespace
