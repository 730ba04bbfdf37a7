// Coupling implements to the tractor: driving into a free implement's trigger shows its mounted
// copy and switches the implements' triggers off; Detach puts it down where the copy is and
// switches them on again 5 seconds later.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Harness.h"
#include "TypeList.h"
#include "farm/PloughingHandler.h"
#include "farm/tractorScript.h"
#include "level/GamePlayScriptNew.h"
#include "physics/BoxCollider.h"

namespace {

// A tractor on a kinematic body (the test places it) with its trigger volume and the five
// mounted copies behind it; a free plough and a free sprayer, each with its trigger object as
// first child; a field gate. The plough's copy carries a ploughing task.
const char* kScene = R"({"objects": [
  {"name": "Controller", "components": [{"type": "GamePlayScriptNew", "fields": {
    "ConnectBtn": {"object": "Canvas/Detach"}}}]},
  {"name": "Canvas", "children": [{"name": "Detach", "active": false}]},
  {"name": "Tractor", "position": [0, 1, 0], "components": [
    {"type": "RigidBody", "fields": {"mass": 2000, "isKinematic": true}},
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 8]}},
    {"type": "tractorScript", "fields": {
      "Machinary": [{"object": "Tractor/Trolley"}, {"object": "Tractor/Plough"},
                    {"object": "Tractor/Sprayer"}, {"object": "Tractor/Collector"},
                    {"object": "Tractor/Cutter"}],
      "MachinaryTriggers": [{"object": "Plough/Trigger"}, {"object": "Sprayer/Trigger"}]}}],
    "children": [
      {"name": "Trolley", "active": false, "position": [0, 0, -4]},
      {"name": "Plough", "active": false, "position": [0, 0.3, -4],
       "components": [{"type": "PloughingHandler"}]},
      {"name": "Sprayer", "active": false, "position": [0, 0.5, -4]},
      {"name": "Collector", "active": false, "position": [0, 0, -4]},
      {"name": "Cutter", "active": false, "position": [0, 0, -4]}]},
  {"name": "Plough", "position": [20, 0.4, 0], "children": [
    {"name": "Trigger", "tag": "Plow", "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}]}]},
  {"name": "Sprayer", "position": [-20, 0.6, 0], "children": [
    {"name": "Trigger", "tag": "Sprayer", "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}]}]},
  {"name": "Gate", "tag": "Crop Gate", "position": [0, 1, 30], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 1]}}]}]})";

class Coupling : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        ASSERT_TRUE(h.loadText(kScene));
        h.runFrames(2);
    }
    // Places the tractor and lets the physics step there.
    void driveTo(fw::Vec3 at) {
        h.find("Tractor")->setPosition(at);
        h.runFrames(2);
    }
    tractorScript& tractor() { return *h.find("Tractor")->component<tractorScript>(); }
    bool shown(const char* path) { return h.find(path)->switchedOn(); }
    bool triggerOn(const char* path) {
        return h.find(path)->component<fw::BoxCollider>()->enabled();
    }
    // The mounted copies shown, and the free implements standing.
    std::string state() {
        std::string s;
        for (const char* o : {"Tractor/Trolley", "Tractor/Plough", "Tractor/Sprayer",
                              "Tractor/Collector", "Tractor/Cutter", "Plough", "Sprayer"})
            if (shown(o)) s += std::string(s.empty() ? "" : " ") + o;
        return s;
    }

    fwtest::Harness h;
};

TEST_F(Coupling, DrivingIntoTheFreePloughMountsItsCopyAndSwitchesEveryTriggerOff) {
    EXPECT_EQ(state(), "Plough Sprayer");
    driveTo({20, 1, 0});
    EXPECT_EQ(state(), "Tractor/Plough Sprayer");
    EXPECT_TRUE(shown("Canvas/Detach"));
    EXPECT_FALSE(triggerOn("Plough/Trigger"));
    EXPECT_FALSE(triggerOn("Sprayer/Trigger"));
    EXPECT_EQ(tractor().Temp.get(), h.find("Plough"));
    EXPECT_EQ(tractor().ToDeactiveObj.get(), h.find("Tractor/Plough"));
}

// Switched off by a gate entered first, the implements could only come back through a detach,
// and with nothing coupled there is nothing to detach: the level could never be played.
TEST_F(Coupling, AnotherTriggerSwitchesThemOffOnlyWhileAnImplementIsMounted) {
    driveTo({0, 1, 30});  // the field gate, nothing mounted
    EXPECT_TRUE(triggerOn("Plough/Trigger"));
    EXPECT_TRUE(triggerOn("Sprayer/Trigger"));
    driveTo({-20, 1, 0});
    EXPECT_EQ(state(), "Tractor/Sprayer Plough");
    tractor().TurnOn();  // as if a detach had come and gone: the plough's trigger is on again
    h.runFrames(2);
    driveTo({0, 1, 30});  // the gate again, with the sprayer mounted
    EXPECT_FALSE(triggerOn("Plough/Trigger"));
}

TEST_F(Coupling, DetachOnASlopeTakesTheCopysGroundPlaceAndRotationAndKeepsItsOwnHeight) {
    driveTo({20, 1, 0});
    fw::SceneObject& t = *h.find("Tractor");
    t.setPosition({26, 3.5f, 7});
    t.setRotation(glm::quat(glm::radians(fw::Vec3(12, 35, -4))));
    h.runFrames(1);
    const fw::Vec3 copyAt = h.find("Tractor/Plough")->position();
    const fw::Quat copyTurn = h.find("Tractor/Plough")->rotation();
    ASSERT_GT(std::abs(copyAt.y - 0.4f), 1);  // the copy rides well above the plough's height

    tractor().Detach();
    const fw::SceneObject& plough = *h.find("Plough");
    EXPECT_NEAR(plough.position().x, copyAt.x, 1e-4f);
    EXPECT_NEAR(plough.position().y, 0.4f, 1e-4f);
    EXPECT_NEAR(plough.position().z, copyAt.z, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(plough.rotation(), copyTurn)), 1, 1e-5f);
    EXPECT_EQ(state(), "Plough Sprayer");
    EXPECT_FALSE(shown("Canvas/Detach"));
    EXPECT_FALSE(triggerOn("Plough/Trigger"));
}

TEST_F(Coupling, NothingCouplesForFiveSecondsAfterDetachThenItCan) {
    driveTo({20, 1, 0});
    tractor().Detach();  // the plough now stands in the tractor's trigger volume
    h.runSeconds(1);
    EXPECT_EQ(state(), "Plough Sprayer");
    driveTo({-20, 1, 0});  // to the sprayer, inside the five seconds
    h.runSeconds(3.8);     // 4.8 s after Detach
    EXPECT_EQ(state(), "Plough Sprayer");
    EXPECT_FALSE(triggerOn("Sprayer/Trigger"));
    h.runSeconds(0.3);  // past 5 s: TurnOn, and the sprayer's trigger meets the tractor anew
    EXPECT_EQ(state(), "Tractor/Sprayer Plough");
}

TEST_F(Coupling, ATaskOnAMountedCopyTotalsItsFieldWhenTheCopyIsFirstShown) {
    fw::SceneObject& field = h.world.createObject("Field");
    for (int i = 0; i < 10; ++i) h.world.createObject("Crop", &field).setTag("Flower");
    h.runSeconds(1);
    for (int i = 0; i < 5; ++i) h.world.createObject("Late", &field).setTag("Flower");
    field.child(0)->setActive(false);
    auto& task = *h.find("Tractor/Plough")->component<PloughingHandler>();
    EXPECT_EQ(task.TotalCrop, 0);

    driveTo({20, 1, 0});
    EXPECT_EQ(task.TotalCrop, 14);
}

TEST_F(Coupling, WiringFaultsAreSkippedWithoutLosingAnImplement) {
    tractorScript& t = tractor();
    auto enter = [&](fw::SceneObject& o) {
        h.world.deliverContact(fw::World::Contact::TriggerEntry, *h.find("Tractor"), o);
    };
    t.Detach();  // nothing mounted yet
    EXPECT_FALSE(t.isCallPending("TurnOn"));

    fw::SceneObject& loose = h.world.createObject("Loose");  // a tagged trigger without implement
    loose.setTag("Plow");
    enter(loose);
    EXPECT_FALSE(t.Temp);

    const auto copies = t.Machinary;
    t.Machinary.resize(2);  // no copy for the sprayer
    enter(*h.find("Sprayer/Trigger"));
    EXPECT_EQ(state(), "Plough Sprayer");

    enter(*h.find("Plough/Trigger"));
    EXPECT_EQ(state(), "Tractor/Plough Sprayer");
    t.Machinary = copies;
    t.MachinaryTriggers.clear();  // a trigger left out of the list stays on
    h.find("Sprayer/Trigger")->component<fw::BoxCollider>()->setEnabled(true);
    enter(*h.find("Sprayer/Trigger"));  // a second implement would hide the first for good
    EXPECT_EQ(state(), "Tractor/Plough Sprayer");
    EXPECT_EQ(t.Temp.get(), h.find("Plough"));

    t.Detach();
    EXPECT_EQ(state(), "Plough Sprayer");
    const fw::Vec3 dropped = h.find("Plough")->position();
    h.find("Tractor")->setPosition({0, 1, 50});
    t.Detach();  // twice: the second finds nothing mounted and leaves the plough where it is
    EXPECT_EQ(h.find("Plough")->position(), dropped);
}

}  // namespace
