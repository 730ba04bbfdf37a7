// Harvesting: the crop count, the unloading hold and its release, the grain heap, and the
// plainer harvester controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "LogCapture.h"
#include "TypeList.h"
#include "anim/AnimationController.h"
#include "anim/AutoRotation.h"
#include "farm/GameplayScript.h"
#include "farm/HarvestingHandler.h"
#include "farm/VehicleCameraController.h"
#include "level/GamePlayScriptNew.h"
#include "level/MissionStages.h"
#include "map/MapMarker.h"
#include "physics/RigidBody.h"
#include "ui/TextLabel.h"
#include "vehicle/VehicleSettings.h"

namespace {

// A level with the controller, a mission of three stages (to see each HandlMission), the
// harvester with its reel, arm, heap and stream, a tractor carrying a trailer, a free trailer
// and a crop field of n objects.
const char* kScene = R"({"objects": [
  {"name": "Level1"},
  {"name": "Mission1", "components": [{"type": "MissionStages", "fields": {"stages": [
    {"object": "Mission1/A"}, {"object": "Mission1/B"}, {"object": "Mission1/C"}]}}],
   "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]},
  {"name": "Controller", "components": [{"type": "GamePlayScriptNew", "fields": {
    "Levels": [{"object": "Level1"}], "Missions": [{"object": "Mission1"}]}}]},
  {"name": "Park", "components": [{"type": "MapMarker"}]},
  {"name": "Camera", "components": [{"type": "VehicleCameraController", "fields": {
    "harvesterPosInLevel2": {"object": "Park"}}}]},
  {"name": "Canvas", "children": [
    {"name": "Progress", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
    {"name": "Start", "active": false}]},
  {"name": "Gate", "tag": "Crop Gate"},
  {"name": "Harvester", "components": [{"type": "HarvestingHandler", "fields": {
      "HarvestingButton": {"object": "Canvas/Start"},
      "Arm": {"object": "Harvester/Arm"},
      "wheat": {"object": "Heap"},
      "wheatParticle": {"object": "Harvester/Arm/Stream"},
      "TempPos": {"object": "Harvester/Temp"},
      "TaskProgress": {"object": "Canvas/Progress"},
      "LifterAnimController": {"object": "Harvester/Header"}}}],
   "children": [
    {"name": "Header", "components": [{"type": "AnimationController", "fields": {"parameters": ["Up"]}}],
     "children": [{"name": "Reel", "components": [{"type": "AutoRotation", "enabled": false,
                   "fields": {"angularVelocity": [90, 0, 0]}}]}]},
    {"name": "Arm", "components": [{"type": "AnimationController", "enabled": false}],
     "children": [{"name": "Stream"}]},
    {"name": "Temp", "position": [-5, 0, 2]}]},
  {"name": "Heap", "scale": [0, 0, 0]},
  {"name": "Tractor", "position": [-20, 0, 0], "components": [{"type": "RigidBody", "fields": {"mass": 1000}}],
   "children": [{"name": "Trailer", "tag": "Trailer", "position": [0, 0, -4],
                 "components": [{"type": "RigidBody", "fields": {"isKinematic": true}}]}]},
  {"name": "Cart", "tag": "Trailer", "position": [20, 0, 0],
   "components": [{"type": "RigidBody", "fields": {"mass": 500}}]},
  {"name": "Ground", "components": [{"type": "GroundPlane"}]}]})";

// The harvester has no collider in the scene, so no contact comes from the physics: a test
// delivers each entry itself and can read the result at once, without running a frame. The readers
// below look at the components' own state, so what a test checks is what the handler left on the
// scene objects.
class Harvesting : public ::testing::Test {
  protected:
    // Loads the scene and adds a field of `crops` objects, 0 for the tests that only need a
    // trailer. It returns void because ASSERT_TRUE can only be used in such a function.
    void start(int crops) {
        fw::registerAllTypes();
        // The instance pointers are static and outlive a test's world, so they are cleared before
        // the load lets new controllers register.
        GamePlayScriptNew::instance.reset();
        VehicleCameraController::instance.reset();
        ASSERT_TRUE(h.loadText(kScene));
        // The crops are made after the load but before the first frame, so the frame run below
        // already finds the whole field.
        fw::SceneObject& field = h.world.createObject("Field");
        for (int i = 0; i < crops; ++i)
            h.world.createObject("Crop" + std::to_string(i), &field).setTag("Crop");
        field_ = &field;
        h.runFrames(1);
    }
    HarvestingHandler& harvester() { return *h.find("Harvester")->component<HarvestingHandler>(); }
    void enter(const std::string& path) {
        h.world.deliverContact(fw::World::Contact::TriggerEntry, *h.find("Harvester"),
                               *h.find(path));
    }
    // Delivers the first crop still shown and returns the label right after it. A harvested crop
    // is hidden but stays a child, so the next call moves on to its neighbour; while the harvester
    // is not harvesting, each call strikes the same crop again. With no crop left the answer is a
    // text that no percentage can equal, so a comparison fails visibly.
    std::string enterNextCrop() {
        for (size_t i = 0; i < field_->childCount(); ++i) {
            if (!field_->child(i)->switchedOn()) continue;
            h.world.deliverContact(fw::World::Contact::TriggerEntry, *h.find("Harvester"),
                                   *field_->child(i));
            return text();
        }
        return "(none left)";
    }
    std::string text() { return h.find("Canvas/Progress")->component<fw::TextLabel>()->getText(); }
    bool kinematic(const std::string& path) {
        return h.find(path)->component<fw::RigidBody>()->kinematic();
    }
    bool armRuns() {
        return h.find("Harvester/Arm")->component<fw::AnimationController>()->enabled();
    }
    bool reelTurns() {
        return h.find("Harvester/Header/Reel")->component<fw::AutoRotation>()->enabled();
    }
    bool lifterUp() {
        return h.find("Harvester/Header")->component<fw::AnimationController>()->getBool("Up");
    }
    // Counts how often the mission has been shown again: 0 after the load, and one more for each
    // release of a hold. Three stages leave room to see two releases.
    int missionStage() { return h.find("Mission1")->component<MissionStages>()->stage(); }
    bool parkMarked() { return h.find("Park")->component<fw::MapMarker>()->active; }
    // Reads completions from the cash paid, at 500 for each: no cash gives 0, 500 gives 1. The
    // integer division drops any smaller sum.
    int completions() { return h.prefs.getInt("UserCash", 0) / 500; }

    fwtest::Harness h;
    // Null until start() has made the field; the object itself lives in h.world.
    fw::SceneObject* field_ = nullptr;
};

TEST_F(Harvesting, CropsCountOnlyWhileHarvestingAndTheGateShowsTheButtonOnlyWhenNot) {
    start(10);
    enterNextCrop();
    EXPECT_EQ(h.world.countWithTag("Crop"), 10u);
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 0);
    enter("Gate");
    EXPECT_TRUE(h.find("Canvas/Start")->switchedOn());
    // Hidden by hand, or the button left over from the first entry would make the check after the
    // second one meaningless.
    h.find("Canvas/Start")->setActive(false);

    harvester().Start_Harvester();
    EXPECT_TRUE(lifterUp());
    EXPECT_TRUE(reelTurns());
    enter("Gate");
    EXPECT_FALSE(h.find("Canvas/Start")->switchedOn());

    harvester().Stop_Harvester();
    EXPECT_FALSE(lifterUp());
    EXPECT_FALSE(reelTurns());
    enterNextCrop();
    EXPECT_EQ(h.world.countWithTag("Crop"), 10u);
}

// The percentage is worked out from the crops taken before the current one, so the label lags by
// one: the first of ten shows 0%, the ninth 80%. The tenth works out 90, which is replaced at once
// by 100% as the field completes.
TEST_F(Harvesting, TenCropsShowTensAndTheLastShowsNinetyReplacedByOneHundredAndCompletes) {
    start(10);
    harvester().Start_Harvester();
    std::vector<std::string> texts;
    for (int i = 0; i < 9; ++i) texts.push_back(enterNextCrop());
    EXPECT_EQ(texts, (std::vector<std::string>{"0%", "10%", "20%", "30%", "40%", "50%", "60%",
                                               "70%", "80%"}));
    EXPECT_EQ(completions(), 0);
    EXPECT_EQ(enterNextCrop(), "100%");
    // CurrentCrop holds a percentage, not a number of crops.
    EXPECT_EQ(harvester().CurrentCrop, 90);  // the percentage worked out before the 100%
    EXPECT_EQ(completions(), 1);
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 20);
    EXPECT_EQ(h.world.countWithTag("Crop"), 0u);
}

// The trailer hangs under the tractor, so the hold has to reach the parent's body as well as the
// trailer's own.
TEST_F(Harvesting, ATrailerUnloadsBeforeTheFieldIsDoneAndIsLetGoEightGameSecondsLater) {
    start(10);
    harvester().Start_Harvester();
    enterNextCrop();
    enter("Tractor/Trailer");
    // Held: the arm runs, the heap grows, both bodies are kinematic, the tractor stands at
    // TempPos with its own heading.
    EXPECT_TRUE(armRuns());
    EXPECT_TRUE(harvester().heapGrowing());
    EXPECT_TRUE(kinematic("Tractor"));
    EXPECT_TRUE(kinematic("Tractor/Trailer"));
    // Compared exactly: the tractor is put on the spot at the entry itself, not moved there over
    // the following frames.
    EXPECT_EQ(h.find("Tractor")->position(), h.find("Harvester/Temp")->position());
    EXPECT_EQ(harvester().heldVehicle(), h.find("Tractor"));
    EXPECT_EQ(harvester().heldTrailer(), h.find("Tractor/Trailer"));
    EXPECT_EQ(missionStage(), 0);

    h.runSeconds(7.9);
    EXPECT_TRUE(kinematic("Tractor"));
    h.world.setTimeScale(0);  // paused: the release waits
    h.runSeconds(5);
    EXPECT_TRUE(kinematic("Tractor"));
    EXPECT_TRUE(parkMarked());
    h.world.setTimeScale(1);
    // Game time since the entry is now 7.9 + 0.2 = 8.1 s, just past the release at 8 s. The five
    // paused seconds add nothing, or the tractor would have been free before this point.
    h.runSeconds(0.2);
    EXPECT_FALSE(kinematic("Tractor"));
    // The trailer rides on the tractor's body: it stays kinematic, or it would fall away.
    EXPECT_TRUE(kinematic("Tractor/Trailer"));
    EXPECT_FALSE(armRuns());
    EXPECT_FALSE(h.find("Harvester/Arm/Stream")->switchedOn());
    EXPECT_EQ(missionStage(), 1);  // the mission was shown again
    EXPECT_FALSE(parkMarked());
    EXPECT_EQ(h.world.countWithTag("Crop"), 9u);  // the field is untouched by the unloading
}

// Entries at 0 s and 4 s each schedule their own release, at 8 s and 12 s, and neither cancels the
// other. The first frees the vehicle although the second hold is only 4 s old; the second still
// runs on a vehicle already free and moves the mission on once more.
TEST_F(Harvesting, ASecondEntryDuringTheHoldReleasesAgainEightSecondsAfterIt) {
    start(0);
    enter("Cart");  // a free trailer, its own vehicle
    EXPECT_TRUE(kinematic("Cart"));
    h.runSeconds(4);
    enter("Cart");
    h.runSeconds(4.1);  // the first entry's call ends the hold
    EXPECT_FALSE(kinematic("Cart"));
    EXPECT_EQ(missionStage(), 1);
    // 4 + 4.1 + 3.8 = 11.9 s after the first entry, a moment before the second release; the 0.2 s
    // below passes it.
    h.runSeconds(3.8);
    EXPECT_EQ(missionStage(), 1);
    h.runSeconds(0.2);  // the second entry's call, 8 s after it
    EXPECT_EQ(missionStage(), 2);
    EXPECT_FALSE(kinematic("Cart"));
}

// The heap grows by 0.1 a second: from 0.5 it stands at 0.95 after 4.5 s and reaches 1 after 5 s,
// well before the release at 8 s. From the scene's own scale of 0 the same growth would take ten
// seconds.
TEST_F(Harvesting, AHeapFromHalfScaleGrowsFiveSecondsAndStopsJustPastOne) {
    start(0);
    h.find("Heap")->setLocalScale(fw::Vec3(0.5f));
    enter("Cart");
    h.runSeconds(4.5);
    EXPECT_NEAR(h.find("Heap")->localScale().x, 0.95f, 0.01f);
    h.runSeconds(1.5);
    EXPECT_FALSE(harvester().heapGrowing());
    const fw::Vec3 s = h.find("Heap")->localScale();
    // Growth ends with the step that passes 1, so the overshoot is at most one frame's growth,
    // about 0.1 / 60 = 0.0017, well inside the limit of 1.01.
    for (float axis : {s.x, s.y, s.z}) {
        EXPECT_GT(axis, 1.0f);
        EXPECT_LT(axis, 1.01f);
    }
    // This brings the time to 11 s after the entry, so the release has run by the time the scale
    // is compared exactly.
    h.runSeconds(5);  // stopped, and the release does not start it again
    EXPECT_EQ(h.find("Heap")->localScale(), s);
}

// A harvester wired with nothing and trailers without rigid bodies: the load names what is
// missing, every step that lacks its part is skipped, and nothing breaks.
TEST(HarvestingWiring, MissingPartsAreSkipped) {
    fw::registerAllTypes();
    GameplayScript::instance.reset();
    GamePlayScriptNew::instance.reset();
    VehicleCameraController::instance.reset();
    // Stands before the load, so that the messages written while loading and in the first frame
    // are caught.
    fwtest::LogCapture log;
    fwtest::Harness h;
    ASSERT_TRUE(h.loadText(R"({"objects": [
      {"name": "Harvester", "components": [{"type": "HarvestingHandler"}, {"type": "GameplayScript"}]},
      {"name": "Truck", "children": [{"name": "Bare", "tag": "Trailer"}]},
      {"name": "Crop", "tag": "Crop"}, {"name": "Gate", "tag": "Crop Gate"}]})"));
    h.runFrames(1);
    // The reel is found by its place in the tree, not through a wired field, so the order of
    // children matters in every harvester scene: in kScene it is Header, the first child, and
    // Reel, the first child of that.
    EXPECT_EQ(log.count("auto-rotation on the first child of its first child"), 1);
    EXPECT_EQ(log.count("GameplayScript: no Harvester"), 1);
    EXPECT_EQ(log.count("no TempPos"), 1);
    auto& harvester = *h.find("Harvester")->component<HarvestingHandler>();
    auto enter = [&](const char* path) {
        h.world.deliverContact(fw::World::Contact::TriggerEntry, *h.find("Harvester"),
                               *h.find(path));
    };
    harvester.Start_Harvester();
    enter("Gate");
    enter("Crop");  // no level controller: hidden, nothing paid
    EXPECT_FALSE(h.find("Crop")->switchedOn());
    enter("Truck/Bare");
    // Truck has no rigid body, so the trailer counts as its own vehicle here, unlike the trailer
    // under the tractor, whose parent has one.
    EXPECT_EQ(harvester.heldVehicle(), h.find("Truck/Bare"));
    EXPECT_EQ(log.count("'Bare' has no rigid body"), 2);  // the trailer, its own vehicle
    // Long enough for the release at 8 s to run with no arm, heap, stream or camera to act on.
    h.runSeconds(8.5);
    EXPECT_FALSE(harvester.heapGrowing());
    // These last two calls have no expectation: the test passes if they return with their parts
    // absent.
    harvester.Stop_Harvester();
    h.find("Harvester")->component<GameplayScript>()->Start_Harvester();
}

TEST(GameplayScriptTest, TurnsTiltSteeringOnHidesItsButtonAndStartsTheHarvester) {
    fw::registerAllTypes();
    GameplayScript::instance.reset();
    fwtest::Harness h;
    fw::VehicleSettings& settings = *fw::VehicleSettings::of(h.world);
    // Both settings start as the opposite of what is expected, so the checks below can only pass
    // if the script changes them.
    settings.tiltSteering = false;
    settings.steeringWheel = true;
    ASSERT_TRUE(h.loadText(R"({"objects": [
      {"name": "Crop", "tag": "Crop"}, {"name": "Crop2", "tag": "Crop"},
      {"name": "Button", "components": [{"type": "UiRect"}, {"type": "Button"}]},
      {"name": "Harvester", "components": [{"type": "AnimationController", "enabled": false}],
       "children": [{"name": "Body", "children": [
         {"name": "Reel", "components": [{"type": "AutoRotation", "enabled": false}]}]}]},
      {"name": "Script", "components": [{"type": "GameplayScript", "fields": {
        "Harvester": {"object": "Harvester"}, "HarvestingButton": {"object": "Button"},
        "FuelEnd": true}}]}]})"));
    h.runFrames(1);
    GameplayScript& script = *GameplayScript::instance;
    EXPECT_TRUE(settings.tiltSteering);
    EXPECT_FALSE(settings.steeringWheel);
    EXPECT_FALSE(h.find("Button")->switchedOn());
    // The scene sets FuelEnd to true, so false here shows that the script clears it as it starts.
    EXPECT_FALSE(script.FuelEnd);
    EXPECT_EQ(script.TotalCrop, 2);
    // The first frame has already hidden the button; it is shown again so that the last check
    // proves Start_Harvester hides it too.
    h.find("Button")->setActive(true);
    script.Start_Harvester();
    EXPECT_TRUE(script.harvesting());
    // The animation and the reel's rotation are both disabled in the scene, so Start_Harvester
    // must have enabled them.
    EXPECT_TRUE(h.find("Harvester")->component<fw::AnimationController>()->enabled());
    EXPECT_TRUE(h.find("Harvester/Body/Reel")->component<fw::AutoRotation>()->enabled());
    EXPECT_FALSE(h.find("Button")->switchedOn());
}

}  // namespace
