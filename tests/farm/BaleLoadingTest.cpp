// Bale loading: the trolley's collector counts the "Finish" bales it meets, loads each one and
// moves the mission on at the last; the lifted bale puts the next loaded bale on the trolley;
// a bale the baler made is released onto the ground.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "LogCapture.h"
#include "TypeList.h"
#include "anim/AnimationController.h"
#include "farm/ActivateFakeBundles.h"
#include "farm/BundleCollector.h"
#include "level/GamePlayScriptNew.h"
#include "level/MissionStages.h"
#include "map/MapMarker.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "scene/World.h"
#include "ui/TextLabel.h"

namespace {

// The level controller with a mission in stages (a third one shows a second advance),
// the trolley with its collector, four loaded bales (fewer when asked) and the lifted bale,
// the field's gate, its marker and its bales.
std::string baleLevel(int bales, int loaded) {
    std::string loadedBales, fieldBales, list;
    for (int i = 0; i < loaded; ++i) {
        loadedBales += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) +
                       R"(", "active": false})";
        list += std::string(i ? "," : "") + R"({"object": "Trolley/Loaded/B)" + std::to_string(i) +
                R"("})";
    }
    for (int i = 0; i < bales; ++i)
        fieldBales += std::string(i ? "," : "") + R"({"name": "Bale)" + std::to_string(i) +
                      R"(", "tag": "Finish"})";
    return R"({"objects": [
        {"name": "Controller", "components": [{"type": "GamePlayScriptNew",
          "fields": {"Missions": [{"object": "Mission"}]}}]},
        {"name": "Mission", "components": [{"type": "MissionStages",
          "fields": {"stages": [{"object": "Collect"}, {"object": "Deliver"}, {"object": "After"}]}}]},
        {"name": "Collect"},
        {"name": "Deliver"},
        {"name": "After"},
        {"name": "Canvas", "children": [
          {"name": "Progress", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
          {"name": "Start", "active": false}]},
        {"name": "Gate", "tag": "BushesGate"},
        {"name": "Field", "components": [{"type": "MapMarker"}], "children": [)" +
           fieldBales + R"(]},
        {"name": "Trolley", "components": [
          {"type": "AnimationController", "fields": {"parameters": ["up"]}},
          {"type": "BundleCollector", "fields": {
            "BushesBtn": {"object": "Canvas/Start"}, "Bundle": {"object": "Trolley/Lift"},
            "CartAnimController": {"object": "Trolley", "component": "AnimationController"},
            "currentMap": {"object": "Field"}, "TaskProgress": {"object": "Canvas/Progress"},
            "BundlesToActivate": [)" +
           list + R"(]}}],
          "children": [
            {"name": "Loaded", "children": [)" +
           loadedBales + R"(]},
            {"name": "Lift", "active": false, "components": [{"type": "ActivateFakeBundles"}]}]}]})";
}

class BaleLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
    }
    void start(int bales = 4, int loaded = 4) {
        ASSERT_TRUE(h.loadText(baleLevel(bales, loaded)));
        h.runFrames(1);
    }
    BundleCollector& collector() { return *h.find("Trolley")->component<BundleCollector>(); }
    std::string enter(const std::string& path) {
        h.world.deliverContact(fw::World::Contact::TriggerEntry, *h.find("Trolley"), *h.find(path));
        return h.find("Canvas/Progress")->component<fw::TextLabel>()->getText();
    }
    bool shown(const std::string& path) { return h.find(path)->switchedOn(); }
    std::string loadedShown() {
        std::string out;
        for (size_t i = 0; i < h.find("Trolley/Loaded")->childCount(); ++i)
            out += shown("Trolley/Loaded/B" + std::to_string(i)) ? "1" : "0";
        return out;
    }
    int stage() { return h.find("Mission")->component<MissionStages>()->stage(); }
    bool markerOn() { return h.find("Field")->component<fw::MapMarker>()->active; }

    fwtest::Harness h;
};

TEST_F(BaleLoading, NothingIsCollectedUntilStartedAndTheGateShowsTheStartButton) {
    start();
    EXPECT_FALSE(BundleCollector::Collecting);
    EXPECT_EQ(enter("Field/Bale0"), "");
    EXPECT_TRUE(shown("Field/Bale0"));
    EXPECT_FALSE(shown("Trolley/Lift"));
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 0);
    enter("Gate");
    EXPECT_TRUE(shown("Canvas/Start"));
    h.find("Canvas/Start")->setActive(false);
    collector().startCollectingBundle();
    EXPECT_TRUE(h.find("Trolley")->component<fw::AnimationController>()->getBool("up"));
    enter("Gate");  // while collecting the gate does nothing
    EXPECT_FALSE(shown("Canvas/Start"));
    collector().stopCollectingBundle();
    EXPECT_FALSE(BundleCollector::Collecting);
    EXPECT_FALSE(h.find("Trolley")->component<fw::AnimationController>()->getBool("up"));
}

// Four bales: 0%, 25%, 50%, then 75% replaced by 100%; each loads and pays 2 coins, and only the
// last moves the mission on (once) and takes the field's marker off the map. The level is not
// complete: the load has still to be brought in.
TEST_F(BaleLoading, FourBalesLoadOneByOneAndTheLastMovesTheMissionOnOnce) {
    start();
    collector().startCollectingBundle();
    EXPECT_FALSE(shown("Deliver"));  // the next stage waits
    const char* texts[] = {"0%", "25%", "50%", "100%"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stage(), 0);
        EXPECT_TRUE(markerOn());
        EXPECT_EQ(enter("Field/Bale" + std::to_string(i)), texts[i]);
        EXPECT_FALSE(shown("Field/Bale" + std::to_string(i)));
        EXPECT_TRUE(shown("Trolley/Lift"));  // the loading step
        EXPECT_EQ(h.prefs.getInt("Coins", 0), 2 * (i + 1));
        EXPECT_EQ(collector().CurrentBundles, i * 25.0f);
        h.find("Trolley/Lift")->setActive(false);
    }
    EXPECT_EQ(stage(), 1);  // moved on once
    EXPECT_TRUE(shown("Deliver"));
    EXPECT_FALSE(markerOn());
    EXPECT_TRUE(shown("Mission"));
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 0);
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), 1);
}

// The loaded bale shown is the one for the bales counted so far, read from the latest search:
// after the 3rd bale it is loaded bale 2, again on a second call; before any, bale 0. A list
// shorter than the field skips the bales it has no entry for.
TEST_F(BaleLoading, TheTrolleyShowsTheLoadedBaleOfTheBalesCountedSoFar) {
    start();
    collector().ActivateBundlesInTrolly();
    EXPECT_EQ(loadedShown(), "1000");
    h.find("Trolley/Loaded/B0")->setActive(false);
    collector().startCollectingBundle();
    for (int i = 0; i < 3; ++i) enter("Field/Bale" + std::to_string(i));
    collector().ActivateBundlesInTrolly();
    EXPECT_EQ(loadedShown(), "0010");
    collector().ActivateBundlesInTrolly();
    EXPECT_EQ(loadedShown(), "0010");

    // A scene load takes the working flag with the collector: the next level starts idle.
    h.addScene("Empty", R"({"objects": []})");
    h.world.loadScene("Empty");
    h.runFrames(1);
    EXPECT_FALSE(BundleCollector::Collecting);
    fwtest::LogCapture log;
    start(4, 2);
    EXPECT_EQ(log.count("4 bales on the field but 2 loaded bales"), 1);  // said at the start
    collector().startCollectingBundle();
    for (int i = 0; i < 3; ++i) enter("Field/Bale" + std::to_string(i));
    collector().ActivateBundlesInTrolly();  // entry 2 of 2: logged and skipped
    EXPECT_EQ(loadedShown(), "00");
    EXPECT_EQ(log.count("no loaded bale 2 of 2"), 1);
}

// The lifted bale, at the end of its lift: the trolley shows its next loaded bale and the lifted
// one goes; with no collector in the scene it still goes. A collector destroyed clears the
// working flag.
TEST_F(BaleLoading, TheLiftedBaleShowsTheNextLoadedBaleAndGoes) {
    start();
    collector().startCollectingBundle();
    enter("Field/Bale0");
    enter("Field/Bale1");
    ASSERT_TRUE(shown("Trolley/Lift"));
    h.find("Trolley/Lift")->component<ActivateFakeBundles>()->ActivateBundles();
    EXPECT_EQ(loadedShown(), "0100");
    EXPECT_FALSE(shown("Trolley/Lift"));

    h.find("Trolley/Lift")->setActive(true);
    h.world.destroy(collector());
    h.runFrames(1);
    EXPECT_FALSE(BundleCollector::Collecting);
    h.find("Trolley/Lift")->component<ActivateFakeBundles>()->ActivateBundles();
    EXPECT_FALSE(shown("Trolley/Lift"));
    EXPECT_EQ(loadedShown(), "0100");
}

// A bale the baler made, at the end of its eject animation (the scene's binding): it leaves the
// machine where it stands, falls for 3 s, then keeps its place with no body, at the lying
// scale (3.5, 1.7, 1) whatever its scale was on the machine, and stops no machine.
TEST_F(BaleLoading, AReleasedBaleFallsThenKeepsItsPlaceAtItsLyingScale) {
    ASSERT_TRUE(h.loadText(R"({"objects": [
        {"name": "Ground", "components": [{"type": "GroundPlane"}]},
        {"name": "Baler", "position": [5, 3, 0], "rotation": [0, 30, 0], "scale": [2, 2, 2],
         "children": [
          {"name": "Bale", "position": [0, 1, -1], "components": [
            {"type": "BoxCollider", "fields": {"size": [0.4, 0.8, 1.4]}},
            {"type": "AnimationController", "enabled": false},
            {"type": "AnimationClip", "fields": {"name": "Eject",
              "targets": [{"object": "Baler/Bale"}], "properties": [0],
              "keyTrack": [0, 0], "keyTime": [0, 0.5], "keyValue": [[0, 1, -1], [0, 1, -2]],
              "onEnd": [{"target": "Baler/Bale", "component": "UnParentBundle",
                         "method": "Unparent"}]}},
            {"type": "UnParentBundle"}]}]}]})"));
    h.runFrames(1);
    fw::SceneObject& bale = *h.find("Baler/Bale");
    bale.component<fw::AnimationController>()->setEnabled(true);
    h.runSeconds(0.45);
    EXPECT_EQ(bale.parent(), h.find("Baler"));
    h.runSeconds(0.1);
    ASSERT_EQ(bale.parent(), nullptr);
    const fw::Vec3 ejected = h.find("Baler")->worldMatrix() * fw::Vec4(0, 1, -2, 1);
    EXPECT_NEAR(glm::distance(bale.position(), ejected), 0, 0.2f);
    EXPECT_EQ(bale.localScale(), fw::Vec3(3.5f, 1.7f, 1.0f));
    EXPECT_FALSE(bale.component<fw::AnimationController>()->enabled());
    EXPECT_NE(bale.component<fw::RigidBody>(), nullptr);

    h.runSeconds(2.4);  // 2.5 s after the release: still falling or landed, the body still on
    EXPECT_NE(bale.component<fw::RigidBody>(), nullptr);
    EXPECT_NEAR(bale.position().y, 0.4f * 1.7f, 0.05f);  // resting on the ground
    h.runSeconds(0.6);
    EXPECT_EQ(bale.component<fw::RigidBody>(), nullptr);
    EXPECT_TRUE(bale.component<fw::BoxCollider>()->isTrigger);  // it stops no machine
    const fw::Vec3 rest = bale.position();
    h.runSeconds(3);
    EXPECT_EQ(bale.position(), rest);
    EXPECT_EQ(bale.localScale(), fw::Vec3(3.5f, 1.7f, 1.0f));
}

}  // namespace
