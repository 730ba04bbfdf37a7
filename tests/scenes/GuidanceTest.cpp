// The guidance of the shipped level 1, moved on by the game's own state only: the objective's
// OK, the plough, the gate, the start button, the field; back to the plough when it is dropped,
// back to the start button when the task is stopped; the pump when fuel runs low. The task's
// buttons: STOP only while the plough works. Pushing against a fence: the hint says to back away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ShippedLevelFixture.h"
#include "level/FuelSystem.h"
#include "level/RouteGuide.h"

namespace {

const std::string kRoot = "Gameplay/";
const std::string kStart = kRoot + "Tractor/Machinary/Plough/TaskHud/Start";
const std::string kStop = kRoot + "Tractor/Machinary/Plough/TaskHud/Stop";

class Guidance : public fwtest::ShippedLevelFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedLevelFixture::SetUp());
        guide = h->world.findComponent<RouteGuide>();
        ASSERT_NE(guide, nullptr);
    }
    bool shown(const std::string& path) {
        const fw::SceneObject* o = h->find(path);
        return o && o->activeInScene();
    }
    // How far the guidance's place, and its marker, lie from an object (flat metres).
    float offFrom(const std::string& path) {
        const fw::Vec3 a = guide->target(), b = h->find(path)->position();
        EXPECT_TRUE(guide->hasTarget());
        EXPECT_TRUE(shown(kRoot + "GuideMarker"));
        const fw::Vec3 m = h->find(kRoot + "GuideMarker")->position();
        EXPECT_LT(std::hypot(m.x - a.x, m.z - a.z), 0.01) << "the marker stands at the place";
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    const std::string& hint() {
        return h->find(kRoot + "Hud/GuideHint")->component<fw::TextLabel>()->text;
    }
    // Puts the tractor down at a point, facing north, and lets the physics see it there.
    void putTractor(fw::Vec3 at) {
        fw::SceneObject* t = h->find(kRoot + "Tractor");
        t->setPosition({at.x, 0.6f, at.z});
        t->setRotation(fw::Quat(1, 0, 0, 0));
        h->runSeconds(0.3);
    }

    RouteGuide* guide = nullptr;
};

TEST_F(Guidance, LeadsThroughLevelOneAndGoesBackWhenTheGameDoes) {
    // The objective's OK first, with no place to go.
    EXPECT_EQ(guide->buttonToPress(), h->find(kRoot + "Dialogs/Objective/Ok"));
    EXPECT_FALSE(guide->hasTarget());
    EXPECT_FALSE(shown(kRoot + "GuideMarker"));
    ASSERT_TRUE(h->press(kRoot + "Dialogs/Objective/Ok"));
    h->runSeconds(0.5);

    // The plough, with the arrow over the tractor turned to it.
    EXPECT_LT(offFrom(kRoot + "Implements/Plough"), 0.01);
    EXPECT_EQ(hint(), "Drive into the plough to couple it");
    ASSERT_TRUE(shown(kRoot + "GuideArrow"));
    const fw::SceneObject& arrow = *h->find(kRoot + "GuideArrow");
    const fw::Vec3 toPlough =
        glm::normalize(h->find(kRoot + "Implements/Plough")->position() - arrow.position());
    EXPECT_GT(glm::dot(arrow.forward(), fw::Vec3(toPlough.x, 0, toPlough.z)), 0.9f);

    // Coupled: the way to the gate.
    putTractor(h->find(kRoot + "Implements/Plough")->position());
    ASSERT_TRUE(shown(kRoot + "Tractor/Machinary/Plough"));
    EXPECT_FALSE(shown(kStop)) << "STOP shows only while the plough works";
    EXPECT_EQ(hint(), "Follow the arrow to the yellow gate");
    const fw::Vec3 firstWay = guide->target();

    // Dropped again: back to the plough, wherever it now stands.
    ASSERT_TRUE(h->press(kRoot + "Hud/ConnectButton"));
    h->runFrames(2);
    EXPECT_LT(offFrom(kRoot + "Implements/Plough"), 0.01);
    h->runSeconds(5.5);  // the implements can couple again
    putTractor(h->find(kRoot + "Implements/Plough")->position());
    ASSERT_TRUE(shown(kRoot + "Tractor/Machinary/Plough"));
    EXPECT_EQ(guide->target(), firstWay);

    // Standing in the gate with the plough: the start button shows, with its hint, and is what
    // the guidance asks for.
    const fw::Vec3 gate = h->find(kRoot + "Levels/Level1/Field/Gate")->position();
    putTractor(gate - fw::Vec3(0, 0, 1));
    ASSERT_TRUE(shown(kStart)) << "no start button with the tractor in the gate";
    EXPECT_TRUE(shown(kStart + "/Hint"));
    EXPECT_EQ(guide->buttonToPress(), h->find(kStart));
    EXPECT_EQ(hint(), "In the gate: press PLOUGH to start");

    // Working: STOP shows, START goes, and the guidance points through the middle of the gate
    // (not at the stubble nearest the machine, which may lie beyond a gate post), then, in the
    // field, at the stubble.
    ASSERT_TRUE(h->press(kStart));
    h->runFrames(2);
    EXPECT_TRUE(shown(kStop));
    EXPECT_FALSE(shown(kStart));
    EXPECT_EQ(guide->buttonToPress(), nullptr);
    ASSERT_TRUE(guide->hasTarget());
    EXPECT_NEAR(guide->target().x, gate.x, 1.0f);
    EXPECT_GT(guide->target().z, gate.z + 2);
    EXPECT_EQ(hint(), "Drive through the middle of the gate");
    putTractor(guide->target());
    ASSERT_TRUE(guide->hasTarget());
    const fw::SceneObject* crops = h->find(kRoot + "Levels/Level1/Field/Crops");
    bool onACrop = false;
    for (size_t i = 0; i < crops->childCount(); ++i)
        onACrop |= glm::length(crops->child(i)->position() - guide->target()) < 0.01f;
    EXPECT_TRUE(onACrop);

    // Stopped: START is back and is the next thing again.
    ASSERT_TRUE(h->press(kStop));
    h->runFrames(2);
    EXPECT_FALSE(shown(kStop));
    EXPECT_TRUE(shown(kStart));
    EXPECT_EQ(guide->buttonToPress(), h->find(kStart));
}

// Beside the hint an arrow glyph says where the place lies from the heading; with the place
// behind, the hint says to turn around and the arrow over the machine goes.
TEST_F(Guidance, TheDirectionReadsFromAnyHeadingAndBehindSaysTurnAround) {
    ASSERT_TRUE(h->press(kRoot + "Dialogs/Objective/Ok"));
    h->runSeconds(0.5);
    const fw::Vec3 plough = h->find(kRoot + "Implements/Plough")->position();
    fw::SceneObject* tractor = h->find(kRoot + "Tractor");
    const std::string glyph = kRoot + "Hud/GuideHint/Direction";
    const struct {
        float yaw;  // the tractor's heading, degrees from north; the plough lies 12 m north
        const char* arrow;
        bool behind;
    } cases[] = {{0, "\u2191", false},   {-90, "\u2192", false}, {90, "\u2190", false},
                 {-45, "\u2197", false}, {150, "\u2199", true},  {-170, "\u2193", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        tractor->setPosition({plough.x, 0.6f, plough.z - 12});
        tractor->setRotation(fw::quatFromEulerDegrees({0, c.yaw, 0}));
        h->runFrames(2);
        ASSERT_TRUE(shown(glyph));
        EXPECT_EQ(h->find(glyph)->component<fw::TextLabel>()->text, c.arrow);
        EXPECT_EQ(hint(), c.behind ? guide->turnHint : "Drive into the plough to couple it");
        EXPECT_EQ(shown(kRoot + "GuideArrow"), !c.behind);
    }
}

// Held against the field's fence with the gas, where steering does nothing, the tractor stands;
// the hint says how to get out, and goes once the player backs away.
TEST_F(Guidance, AMachinePushingAgainstAFenceIsToldToBackAway) {
    ASSERT_TRUE(h->press(kRoot + "Dialogs/Objective/Ok"));
    h->runSeconds(0.5);
    const fw::Vec3 fence = h->find(kRoot + "Levels/Level1/Field/Fence/SouthRail10")->position();
    putTractor(fence - fw::Vec3(0, 0, 3.5f));
    fw::SceneObject& tractor = *h->find(kRoot + "Tractor");
    h->pedal("gas", true);
    h->runSeconds(0.8);
    EXPECT_NE(hint(), guide->blockedHint) << "driving off is not being blocked";
    h->runSeconds(3);
    EXPECT_LT(tractor.position().z, fence.z) << "through the fence";
    EXPECT_EQ(hint(), guide->blockedHint);
    h->pedal("gas", false);
    h->pedal("reverse", true);
    h->runFrames(1);
    EXPECT_NE(hint(), guide->blockedHint);
    const float against = tractor.position().z;
    h->runSeconds(1);
    EXPECT_LT(tractor.position().z, against - 0.5f) << "reverse backs it away";
    h->pedal("reverse", false);
}

TEST_F(Guidance, LowFuelLeadsToThePumpUntilTheTankIsNearlyFull) {
    ASSERT_TRUE(h->press(kRoot + "Dialogs/Objective/Ok"));
    h->runSeconds(0.5);
    FuelSystem& fuel = *h->find(kRoot + "Tractor")->component<FuelSystem>();
    fuel.startFuel = 15;
    h->runFrames(1);
    EXPECT_LT(offFrom(kRoot + "FuelPump/Bay"), 0.01);
    EXPECT_EQ(hint(), guide->fuelHint);
    fuel.startFuel = 60;  // filling: still the pump
    h->runFrames(1);
    EXPECT_LT(offFrom(kRoot + "FuelPump/Bay"), 0.01);
    fuel.startFuel = 100;
    h->runFrames(1);
    EXPECT_LT(offFrom(kRoot + "Implements/Plough"), 0.01);
}

// The harvest levels: the machine switch, whose button stays on screen, is passed once the
// harvester is driven; the unloading is waited out with the player, then the way goes on.
TEST_F(Guidance, WaitsWithThePlayerWhereTheHarvestLevelsWaitForTheGame) {
    auto restart = [&](int level) {
        ASSERT_NO_FATAL_FAILURE(startLevel(level, "GamePlay_Desert"));
        guide = h->world.findComponent<RouteGuide>();
        ASSERT_TRUE(h->press(kRoot + "Dialogs/Objective/Ok"));
        h->runSeconds(0.5);
    };
    restart(6);
    EXPECT_EQ(hint(), "Press SWITCH to drive the harvester");
    ASSERT_TRUE(h->press(kRoot + "Hud/SwitchButton"));
    h->runSeconds(0.3);
    EXPECT_EQ(hint(), "Follow the arrow to the wheat field");
    h->runSeconds(2);
    EXPECT_EQ(hint(), "Follow the arrow to the wheat field");

    restart(2);
    fw::SceneObject& tractor = *h->find(kRoot + "Tractor");
    h->world.deliverContact(fw::World::Contact::TriggerEntry, tractor,
                            *h->find(kRoot + "Implements/Trolley/Hitch"));
    h->runFrames(2);
    EXPECT_EQ(hint(), "Follow the arrow to the harvester");
    h->world.deliverContact(fw::World::Contact::TriggerEntry, *h->find(kRoot + "Harvester"),
                            *h->find(kRoot + "Tractor/Machinary/Trolley/Trailer"));
    h->runSeconds(1);
    EXPECT_EQ(hint(), "Wait while the harvester fills the trolley");
    EXPECT_LT(offFrom(kRoot + "Harvester/TempPos"), 0.5);  // the marker stays where it waits
    h->runSeconds(7.5);
    EXPECT_EQ(hint(), "Drive on ahead, clear of the harvester");
}

}  // namespace
