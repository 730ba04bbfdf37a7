// The delivery pieces of a level: the mission stages and the walker on the navigation mesh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "TypeList.h"
#include "anim/AnimationPlayer.h"
#include "level/MissionsManager.h"
#include "level/TargetDestinationScript.h"
#include "log/Log.h"
#include "nav/NavigationAgent.h"

namespace {

// The scene starts opposite to the expected result, with M0 off and M1 and M2 on, so a pass proves
// that the first frame switched all three. CurrentMission is 1 there, yet the first frame shows
// M0.
TEST(Missions, TheFirstShowsAtTheFirstFrameAndAnIndexOutsideShowsNone) {
    fw::registerAllTypes();
    struct Case {
        int index;  // for ShowMission after the first frame; -1: none called
        std::vector<bool> shown;
    };
    // With three missions, 3 is the first index past the end. The negative case is -2 because -1
    // already means that ShowMission is not called.
    for (const Case& c : {Case{-1, {true, false, false}}, Case{2, {false, false, true}},
                          Case{3, {false, false, false}}, Case{-2, {false, false, false}}}) {
        fwtest::Harness h;
        // The instance is static and outlives the harness of the previous case, so it is cleared
        // before the next scene loads.
        MissionsManager::instance.reset();
        ASSERT_TRUE(h.loadText(R"({"objects": [
          {"name": "M0", "active": false}, {"name": "M1"}, {"name": "M2"},
          {"name": "Manager", "components": [{"type": "MissionsManager", "fields": {
            "CurrentMission": 1,
            "Missions": [{"object": "M0"}, {"object": "M1"}, {"object": "M2"}]}}]}]})"));
        h.runFrames(1);
        if (c.index != -1) MissionsManager::instance->ShowMission(c.index);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(h.find("M" + std::to_string(i))->switchedOn(), c.shown[i])
                << "mission " << i << " after index " << c.index;
    }
}

// A 60 m x 20 m walkway along x; the walker starts at its west end and walks east to Target;
// a ramp stands across the way at x = 0; the bus waits at (-10, 0, 6); the player's vehicle
// parks well away until a test drives it into the walker.
constexpr const char* kWalkway = R"({"objects": [
  {"name": "Ground", "components": [{"type": "NavSurface", "fields": {"size": [60, 20]}}]},
  {"name": "Target", "position": [25, 0, 0]},
  {"name": "Bus", "position": [-10, 0, 6]},
  {"name": "Ramp", "tag": "Ramp", "position": [0, 0, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 20], "center": [0, 1, 0]}}]},
  {"name": "Player", "tag": "Player", "position": [0, 0, 40], "components": [
    {"type": "RigidBody", "fields": {"isKinematic": true}},
    {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "center": [0, 1, 0]}}]},
  {"name": "Walker", "position": [-20, 0, 0], "components": [
    {"type": "NavigationAgent", "fields": {"speed": 3}},
    {"type": "RigidBody", "fields": {"isKinematic": true}},
    {"type": "CapsuleCollider", "fields": {"isTrigger": true, "radius": 0.4,
                                           "height": 1.8, "center": [0, 0.9, 0]}},
    {"type": "AnimationClip", "fields": {"name": "Walk", "loop": true,
      "targets": [{"object": "Walker/Legs"}], "properties": [1],
      "keyTrack": [0, 0, 0], "keyTime": [0, 0.5, 1], "keyValue": [[20, 0, 0], [-20, 0, 0], [20, 0, 0]]}},
    {"type": "AnimationPlayer", "fields": {"defaultClip": "Walk"}},
    {"type": "TargetDestinationScript", "fields": {
      "targetPos": {"object": "Target"}, "DummyBus": {"object": "Bus"}}}],
   "children": [{"name": "Legs"}]}]})";

class Walker : public ::testing::Test {
  protected:
    // Also called by hand from a test that needs a fresh walkway for each of its cases.
    void SetUp() override {
        fw::registerAllTypes();
        TargetDestinationScript::instance.reset();
        ASSERT_TRUE(h.loadText(kWalkway));
    }
    fw::SceneObject& walker() { return *h.find("Walker"); }
    fw::AnimationPlayer& clip() { return *walker().component<fw::AnimationPlayer>(); }
    fw::NavigationAgent& agent() { return *walker().component<fw::NavigationAgent>(); }
    // Walks to the ramp and waits there a while.
    void reachRamp() {
        // The ramp is 20 m from the start, about 7 s at speed 3, so some 5 s of the 12 are spent
        // waiting.
        h.runSeconds(12);
        // The ramp's trigger begins at x = -0.5 and the walker's capsule has radius 0.4, so they
        // first meet near x = -0.9, inside the 1.2 allowed.
        ASSERT_NEAR(walker().position().x, 0, 1.2) << "stopped at the ramp";
        ASSERT_TRUE(agent().isStopped());
    }
    // Puts the player's collider over the walker's trigger, then runs a few frames so that physics
    // can report the contact.
    void touch() {
        h.find("Player")->setPosition(walker().position());
        h.runFrames(3);
    }
    fwtest::Harness h;
};

TEST_F(Walker, StopsAtTheRampWithItsClipStoppedThenWalksOnToTheBusAfterSetDes) {
    h.runSeconds(2);
    // Two seconds at speed 3 cover up to 6 m, from -20 to about -14; -17 leaves room for getting
    // up to speed.
    EXPECT_GT(walker().position().x, -17);
    EXPECT_TRUE(clip().isPlaying("Walk"));
    reachRamp();
    EXPECT_FALSE(clip().isPlaying());
    // From the ramp to Target at x = 25 is about 26 m.
    EXPECT_GT(agent().remainingDistance(), 20);  // it keeps its destination
    const fw::Vec3 waited = walker().position();
    h.runSeconds(3);
    EXPECT_LT(glm::distance(walker().position(), waited), 0.05f);

    // The bus is taken where it stands now: moving it later does not turn the walker.
    TargetDestinationScript::instance->SetDes();
    // The new place is 12 m from the old one, so a walker that followed the bus would miss the 1 m
    // check below.
    h.find("Bus")->setPosition({-10, 0, -6});
    EXPECT_EQ(TargetDestinationScript::instance->targetPos.get(), h.find("Bus"));
    EXPECT_FALSE(agent().isStopped());
    EXPECT_TRUE(clip().isPlaying("Walk"));
    // The way from the ramp to the bus is about 11 m, under 4 s at speed 3.
    h.runSeconds(8);
    EXPECT_LT(glm::distance(walker().position(), fw::Vec3(-10, 0, 6)), 1.0f);
}

TEST_F(Walker, IsRemovedWhenThePlayerTouchesItWhateverItIsDoing) {
    enum Doing { Walking, AtTheRamp, WalkingOn };
    for (Doing doing : {Walking, AtTheRamp, WalkingOn}) {
        // The touch in the previous case left the walker switched off, so the scene is loaded
        // again.
        SetUp();
        if (doing == Walking) h.runSeconds(2);
        if (doing != Walking) reachRamp();
        if (doing == WalkingOn) {
            TargetDestinationScript::instance->SetDes();
            h.runSeconds(1);
        }
        // Without this, a walker already switched off before the touch would pass the check after
        // it.
        ASSERT_TRUE(walker().switchedOn());
        touch();
        EXPECT_FALSE(walker().switchedOn()) << "case " << doing;
    }
}

TEST_F(Walker, ATargetOffTheMeshIsLoggedOnceAndTheWalkerWaits) {
    // The process id keeps test processes running side by side out of each other's log.
    const auto path = std::filesystem::temp_directory_path() /
                      ("fw_walker_log_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    fw::setLogFile(path);
    fw::setLogToStderr(false);
    TargetDestinationScript::instance.reset();
    std::string text = kWalkway;
    // The 10 is the length of the text replaced. The ground ends at x = 30, so 300 is far off the
    // mesh.
    text.replace(text.find("[25, 0, 0]"), 10, "[300, 0, 0]");
    ASSERT_TRUE(h.loadText(text, "OffMesh"));
    h.runSeconds(3);
    TargetDestinationScript::instance->SetDes();  // the bus is on the mesh: it walks there
    h.runSeconds(6);
    // Both log settings go back before the checks, so later tests log as usual and the file is no
    // longer the log's target when it is read.
    fw::setLogFile({});
    fw::setLogToStderr(true);

    int lines = 0;
    std::ifstream in(path);
    // Counts each line that names the walker, whatever its message, so a different second
    // complaint fails the test too.
    for (std::string line; std::getline(in, line);)
        lines += line.find("Walker") != std::string::npos;
    std::filesystem::remove(path);
    EXPECT_EQ(lines, 1);
    EXPECT_LT(glm::distance(walker().position(), fw::Vec3(-10, 0, 6)), 1.0f);
}

}  // namespace
