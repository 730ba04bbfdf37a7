// Navigation agents on a mesh built from scene data: reaching a destination, holding still,
// game time, paths around obstacles, hand-made moves, deactivation, copies and rebuilds.
#include "NavTestScene.h"

#include <algorithm>
#include <vector>

using namespace navtest;
using fw::Vec3;

namespace {

class Navigation : public NavScene {};

TEST_P(EachKind, ReachesItsDestinationFacingTheWayItWent) {
    ASSERT_TRUE(load(ground() + "," + mover()));
    fw::NavigationAgent& a = agent();
    run(0.1);
    EXPECT_TRUE(nav.lastBuild().built);
    EXPECT_EQ(a.remainingDistance(), 0);  // nothing to walk yet
    EXPECT_FALSE(a.destination());

    const Vec3 goal(10, 0, 0);
    a.setDestination(goal);
    EXPECT_TRUE(a.pathPending());
    EXPECT_NEAR(a.remainingDistance(), 20, 0.05);  // before the path: as the crow flies

    float last = a.remainingDistance();
    bool grew = false, reachedEarly = false;
    for (int i = 0; i < 600 && (a.pathPending() || a.remainingDistance() >= 0.1f); ++i) {
        world.runFrame(kFrame);
        const float left = a.remainingDistance();
        grew |= left > last + 1e-3f;
        reachedEarly |= left < 0.1f && flat(at(), goal) > 0.15f;
        last = left;
    }
    EXPECT_FALSE(grew);
    EXPECT_FALSE(reachedEarly);
    EXPECT_LT(flat(at(), goal), 0.1f);
    EXPECT_LT(a.remainingDistance(), 0.1f);
    EXPECT_GT(world.findPath("Walker")->forward().x, 0.99f);
    EXPECT_NEAR(at().y, 0, 1e-3);  // on the ground, not on Recast's rounded-up cells
    run(1);                        // the last centimetres
    const Vec3 still = at();
    run(1);
    EXPECT_LT(flat(at(), still), 1e-3f);  // arrived agents stay put
}

TEST_F(Navigation, WalksAtItsSpeedFromSceneData) {
    ASSERT_TRUE(load(ground() + "," + walker("Walker", "[-10, 0, 0]", R"({ "speed": 2 })")));
    fw::NavigationAgent& a = agent();
    EXPECT_EQ(a.speed(), 2);
    a.setDestination(Vec3(15, 0, 0));
    run(1);
    const Vec3 from = at();
    run(2);
    EXPECT_NEAR(flat(at(), from), 4, 0.1);  // 2 s at 2 m/s, up to speed by then
}

// What holds a walking agent where it is: the stopped flag, or a speed of 0 (a traffic car
// waiting to start). Either way it keeps its destination and walks on once let go.
struct Hold {
    const char* name;
    void (*hold)(fw::NavigationAgent&);
    void (*release)(fw::NavigationAgent&);
};

class Holding : public NavScene, public ::testing::WithParamInterface<Hold> {};

TEST_P(Holding, StandsStillKeepsItsDestinationAndWalksOnWhenLetGo) {
    ASSERT_TRUE(load(ground() + "," + walker()));
    fw::NavigationAgent& a = agent();
    a.setDestination(Vec3(10, 0, 0));
    run(1);
    GetParam().hold(a);
    run(0.05);
    const Vec3 held = at();
    const float left = a.remainingDistance();
    run(2);
    EXPECT_LT(flat(at(), held), 1e-3f);
    EXPECT_NEAR(a.remainingDistance(), left, 1e-3);
    EXPECT_GT(left, 5);
    EXPECT_TRUE(a.destination());

    GetParam().release(a);
    EXPECT_TRUE(runUntilArrived(a));
    EXPECT_LT(flat(at(), Vec3(10, 0, 0)), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, Holding,
    ::testing::Values(Hold{"StoppedFlag", [](fw::NavigationAgent& a) { a.setStopped(true); },
                           [](fw::NavigationAgent& a) { a.setStopped(false); }},
                      Hold{"SpeedZero", [](fw::NavigationAgent& a) { a.setSpeed(0); },
                           [](fw::NavigationAgent& a) { a.setSpeed(3.5f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, TimeScaleZeroFreezesAgents) {
    ASSERT_TRUE(load(ground() + "," + walker()));
    fw::NavigationAgent& a = agent();
    a.setDestination(Vec3(10, 0, 0));
    run(1);
    world.setTimeScale(0);
    const Vec3 frozen = at();
    const fw::Quat facing = world.findPath("Walker")->rotation();
    run(2);
    EXPECT_EQ(at(), frozen);
    EXPECT_EQ(world.findPath("Walker")->rotation(), facing);
    world.setTimeScale(1);
    EXPECT_TRUE(runUntilArrived(a));
}

TEST_P(EachKind, WalksAroundAnObstacleWithItsClearance) {
    // A wall 2 m thick and 30 m long across the way.
    ASSERT_TRUE(load(ground() + "," + mover() + R"(,
        { "name": "Wall", "position": [0, 1, 0],
          "components": [ { "type": "NavObstacle", "fields": { "size": [2, 2, 30] } } ] })"));
    fw::NavigationAgent& a = agent();
    a.setDestination(Vec3(10, 0, 0));
    run(0.1);
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(a.remainingDistance(), 35);  // round the end of the wall, not through it
    float closest = 1e9f;
    for (int i = 0; i < 30 * 60 && a.remainingDistance() >= 0.1f; ++i) {
        world.runFrame(kFrame);
        const Vec3 p = at();
        // How far the walker's centre is outside the wall's footprint.
        const float dx = std::max(std::abs(p.x) - 1, 0.0f), dz = std::max(std::abs(p.z) - 15, 0.0f);
        closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
    }
    EXPECT_LT(flat(at(), Vec3(10, 0, 0)), 0.1f);
    EXPECT_GT(closest, 0.3f);  // the clearance is 0.5 m, sampled on a 0.3 m grid
}

// The loop a traffic car drives: whenever less than 0.1 m is left, on to the next waypoint,
// 1, 2, ..., last, 1, ...; at the start the car jumps to waypoint 0 right after being given
// waypoint 1. No waypoint may be skipped while its path is still being found, which at a
// high frame rate spans frames without a fixed step.
TEST_P(EachKind, WaypointLoopReachesEveryWaypointInTurn) {
    constexpr float kFastFrame = 1.0f / 200;
    ASSERT_TRUE(load(ground() + "," + mover("Car", "[15, 0, 15]")));
    fw::NavigationAgent& car = agent("Car");
    run(0.5);  // on the mesh where the scene put it
    const std::vector<Vec3> waypoints = {{-12, 0, -12}, {-6, 0, -12}, {-6, 0, -4}, {-12, 0, -4}};
    size_t now = 1;
    car.setDestination(waypoints[now]);
    world.findPath("Car")->setPosition(waypoints[0]);
    for (int i = 0; i < 20; ++i) world.runFrame(kFastFrame);
    EXPECT_LT(flat(at("Car"), waypoints[0]), 0.5f);  // walks on from where it jumped to

    std::vector<size_t> visited;
    for (int i = 0; i < 60 * 200 && visited.size() < 5; ++i) {
        world.runFrame(kFastFrame);
        if (car.remainingDistance() >= 0.1f) continue;
        EXPECT_LT(flat(at("Car"), waypoints[now]), 0.15f) << "waypoint " << now;
        visited.push_back(now);
        now = now + 1 < waypoints.size() ? now + 1 : 1;
        car.setDestination(waypoints[now]);
    }
    EXPECT_EQ(visited, (std::vector<size_t>{1, 2, 3, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Navigation, EachKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Navigation, DeactivatedAgentLeavesTheCrowdAndComesBackToItsWay) {
    // A stands in B's way; B walks straight through while A is hidden.
    ASSERT_TRUE(load(ground() + "," + walker("A", "[0, 0, 0]") + "," + walker("B")));
    fw::NavigationAgent& a = agent("A");
    fw::NavigationAgent& b = agent("B");
    a.setDestination(Vec3(0, 0, 12));
    run(0.5);
    world.findPath("A")->setActive(false);
    const Vec3 hiddenAt = at("A");
    world.findPath("B")->setPosition(Vec3(-10, 0, hiddenAt.z));
    b.setDestination(Vec3(10, 0, hiddenAt.z));
    float swerve = 0;
    for (int i = 0; i < 10 * 60 && (b.pathPending() || b.remainingDistance() >= 0.1f); ++i) {
        world.runFrame(kFrame);
        swerve = std::max(swerve, std::abs(at("B").z - hiddenAt.z));
    }
    EXPECT_LT(swerve, 0.05f);
    EXPECT_EQ(at("A"), hiddenAt);

    world.findPath("A")->setActive(true);
    EXPECT_TRUE(runUntilArrived(a));
    EXPECT_LT(flat(at("A"), Vec3(0, 0, 12)), 0.1f);
}

TEST_F(Navigation, CopyOfAWalkingAgentStartsAfreshWithItsSettings) {
    ASSERT_TRUE(load(ground() + "," + walker("Walker", "[-10, 0, 0]", R"({ "speed": 2 })")));
    fw::NavigationAgent& a = agent();
    a.setDestination(Vec3(10, 0, 0));
    run(1);
    fw::SceneObject& twin =
        world.copy(*world.findPath("Walker"), Vec3(-10, 0, 10), fw::Quat(1, 0, 0, 0));
    auto& copy = *twin.component<fw::NavigationAgent>();
    EXPECT_EQ(copy.speed(), 2);
    EXPECT_FALSE(copy.destination());
    EXPECT_TRUE(runUntilArrived(a));
    EXPECT_LT(flat(twin.position(), Vec3(-10, 0, 10)), 0.05f);
    copy.setDestination(Vec3(10, 0, 10));
    EXPECT_TRUE(runUntilArrived(copy));
    EXPECT_LT(flat(at(), Vec3(10, 0, 0)), 0.1f);  // the original stayed where it arrived
}

TEST_F(Navigation, MeshIsBuiltAgainOnlyWhenAsked) {
    // A yard beside the ground, shown after the mesh was built.
    ASSERT_TRUE(load(ground() + "," + walker() + R"(,
        { "name": "Yard", "position": [30, 0, 0], "active": false,
          "components": [ { "type": "NavSurface", "fields": { "size": [20, 20] } } ] })"));
    fw::NavigationAgent& a = agent();
    run(0.1);
    EXPECT_EQ(nav.lastBuild().surfaces, 1);
    fw::SceneObject* yard = world.findPath("Yard");
    yard->setActive(true);
    run(0.1);
    a.setDestination(Vec3(35, 0, 0));
    run(0.1);
    EXPECT_EQ(nav.lastBuild().surfaces, 1);  // still the old mesh: the yard is not walkable
    EXPECT_FALSE(a.hasPath());

    yard->component<fw::NavSurface>()->type().method("rebuild")->call(
        *yard->component<fw::NavSurface>(), {});
    run(0.1);
    EXPECT_EQ(nav.lastBuild().surfaces, 2);
    a.setDestination(Vec3(35, 0, 0));
    EXPECT_TRUE(runUntilArrived(a, 60));
    EXPECT_LT(flat(at(), Vec3(35, 0, 0)), 0.1f);
}

}  // namespace
