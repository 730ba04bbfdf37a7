// Navigation with bad scene data or bad requests: each problem is logged once, the agent
// stands still or makes the best of it, and nothing breaks.
#include "NavTestScene.h"

using namespace navtest;
using fw::Vec3;

namespace {

// Scenes without a usable walkable ground.
struct NoGround {
    // Becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    const char* ground;  // scene objects before the walker, or ""
};

class WithoutGround : public NavScene, public ::testing::WithParamInterface<NoGround> {};

// With no mesh the request can't be settled either way, so it stays pending instead of being
// dropped.
TEST_P(WithoutGround, AgentStandsStillAndItIsLoggedOnce) {
    LogCapture logs;
    const std::string before = GetParam().ground;
    // The comma goes in only when something precedes the walker, since an empty first entry would
    // break the JSON array.
    ASSERT_TRUE(load(before + (before.empty() ? "" : ",") + walker()));
    fw::NavigationAgent& a = agent();
    for (int i = 0; i < 60; ++i) {  // asked again every frame, as a waypoint loop does
        a.setDestination(Vec3(10, 0, 0));
        world.runFrame(kFrame);
    }
    EXPECT_EQ(nav.mesh(), nullptr);
    EXPECT_EQ(at(), Vec3(-10, 0, 0));
    EXPECT_TRUE(a.pathPending());
    // Without a path the distance is the straight line, from x = -10 to x = 10. A 0 here would
    // send a waypoint loop on to its next point without a step walked.
    EXPECT_NEAR(a.remainingDistance(), 20, 1e-3);  // never taken as arrived
    EXPECT_EQ(logs.count("no navigation mesh"), 1);
}

// The last case has a real surface, but the 0.5 m clearance taken off both sides of a 0.6 m strip
// leaves nothing to walk on.
INSTANTIATE_TEST_SUITE_P(
    Navigation, WithoutGround,
    ::testing::Values(NoGround{"NoSurface", ""},
                      NoGround{"ZeroSizedSurface", R"({ "name": "Ground", "components": [
                          { "type": "NavSurface", "fields": { "size": [0, 40] } } ] })"},
                      NoGround{"SurfaceNarrowerThanTheClearance", R"({ "name": "Ground",
                          "components": [ { "type": "NavSurface", "fields": { "size": [0.6, 40] } } ] })"}),
    [](const auto& info) { return std::string(info.param.name); });

class NavErrors : public NavScene {};

TEST_F(NavErrors, DestinationOffTheMeshIsRefusedOnceAndTheNextOneTaken) {
    LogCapture logs;
    ASSERT_TRUE(load(ground() + "," + walker()));
    fw::NavigationAgent& a = agent();
    for (int i = 0; i < 60; ++i) {
        a.setDestination(Vec3(100, 0, 100));
        world.runFrame(kFrame);
    }
    // Sixty equal requests give one line, so a script that repeats its request each frame doesn't
    // flood the log.
    EXPECT_EQ(logs.count("off the navigation mesh; refused"), 1);
    EXPECT_LT(glm::distance(at(), Vec3(-10, 0, 0)), 1e-4f);
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0);  // nothing to walk: a loop moves on

    a.setDestination(Vec3(5, 0, 0));
    EXPECT_TRUE(runUntilArrived(a));
    EXPECT_LT(flat(at(), Vec3(5, 0, 0)), 0.1f);
}

TEST_F(NavErrors, AgentPlacedOffTheMeshWaitsUntilMovedOntoIt) {
    LogCapture logs;
    ASSERT_TRUE(load(ground() + "," + walker("Walker", "[100, 0, 0]")));
    fw::NavigationAgent& a = agent();
    a.setDestination(Vec3(10, 0, 0));
    run(1);
    EXPECT_EQ(logs.count("placed off the navigation mesh"), 1);
    EXPECT_EQ(at(), Vec3(100, 0, 0));
    EXPECT_TRUE(a.pathPending());

    // Only the position changes: the destination given while off the mesh was kept, and the agent
    // sets out for it without being asked again.
    world.findPath("Walker")->setPosition(Vec3(-10, 0, 0));
    EXPECT_TRUE(runUntilArrived(a));
    EXPECT_LT(flat(at(), Vec3(10, 0, 0)), 0.1f);
}

class Unreachable : public EachKind {};

TEST_P(Unreachable, DestinationIsTakenAsNearAsItCan) {
    LogCapture logs;
    // An island of ground 60 m away, with no way to it.
    ASSERT_TRUE(load(ground() + "," + mover() + R"(,
        { "name": "Island", "position": [80, 0, 0],
          "components": [ { "type": "NavSurface", "fields": { "size": [10, 10] } } ] })"));
    fw::NavigationAgent& a = agent();
    a.setDestination(Vec3(80, 0, 0));
    EXPECT_TRUE(runUntilArrived(a));
    // The ground ends at x = 20 and the clearance keeps the agent's centre about 0.5 m inside
    // that, so it stops near 19.5.
    EXPECT_GT(at().x, 19);  // at the edge of the ground nearest the island
    EXPECT_EQ(logs.count("cannot be reached"), 1);
}

INSTANTIATE_TEST_SUITE_P(NavErrors, Unreachable, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavErrors, BadValuesAreLoggedAndTakenSafely) {
    LogCapture logs;
    ASSERT_TRUE(load(ground() + "," +
                     walker("Walker", "[-10, 0, 0]", R"({ "radius": -3, "acceleration": 0 })")));
    fw::NavigationAgent& a = agent();
    a.setSpeed(-1);
    EXPECT_EQ(a.speed(), 0);
    a.setSpeed(NAN);
    EXPECT_EQ(a.speed(), 0);
    a.setDestination(Vec3(NAN, 0, 0));
    EXPECT_FALSE(a.destination());
    // Counted since before the load, so the bad scene fields and both bad speeds together give
    // just one such line.
    EXPECT_EQ(logs.count("taken as 0"), 1);

    // The refused speeds left the agent at 0, where it would hold still. Arriving also shows that
    // the scene's negative radius and zero acceleration don't stop it from moving.
    a.setSpeed(3);
    a.setDestination(Vec3(10, 0, 0));
    EXPECT_TRUE(runUntilArrived(a));
}

// A plain test, because the NavScene fixture always makes a navigation system in its world. The
// agent type, which that fixture's SetUp would add, is therefore registered by hand.
TEST(NavWithoutSystem, AgentInAWorldWithoutNavigationStandsStill) {
    fw::TypeRegistry::global().add<fw::NavigationAgent>();
    LogCapture logs;
    fw::World world;
    fw::SceneObject& o = world.createObject("Walker");
    auto& a = o.addComponent<fw::NavigationAgent>();
    a.setDestination(Vec3(10, 0, 0));
    for (int i = 0; i < 30; ++i) world.runFrame(kFrame);
    EXPECT_EQ(o.position(), Vec3(0));
    EXPECT_NEAR(a.remainingDistance(), 10, 1e-4);
    EXPECT_EQ(logs.count("no navigation system"), 1);
}

}  // namespace
