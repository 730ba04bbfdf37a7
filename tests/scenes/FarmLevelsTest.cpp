// The farming levels played on the shipped scenes, headless, from a fresh store: the tractor is
// driven as a player drives it (the gas held, steered with the left and right controls, buttons
// pressed by path) to its implement, to the field's gate and in lanes across the field until
// the level is complete; then the saved progress must hold what the counted objects earn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "farm/VehicleCameraController.h"
#include "level/FuelSystem.h"
#include "level/GamePlayScriptNew.h"
#include "ui/TextLabel.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"

namespace {

const std::string kRoot = "Gameplay/";

struct Point {
    float x, z;
};

struct FarmLevel {
    int level;
    const char* scene;
    const char* implement;  // the mounted copy under Tractor/Machinary
    const char* fieldTag;
    int endThreshold;              // the task ends on an entry that finds at most this many
    std::vector<Point> toTheGate;  // from the start, through the implement, into the gate
    std::vector<Point> lanes;      // the sweep, from the gate on
};

// Lanes 8 m apart or more, so that every turn at the headland is one the tractor can make;
// their order covers the field's five strips (or the sprayer's three wide ones).
std::vector<Point> lanes(float x0, float z0, std::vector<float> strips) {
    std::vector<Point> path;
    bool up = true;
    for (float s : strips) {
        const float x = x0 + s;
        if (up)
            path.insert(path.end(), {{x, z0 - 6}, {x, z0 + 28}});
        else
            path.insert(path.end(), {{x, z0 + 28}, {x, z0 - 6}});
        up = !up;
    }
    return path;
}
const std::vector<float> kFiveStrips{1, 9, 17, 5, 13};

const FarmLevel kLevels[] = {
    {1,
     "GamePlay_City",
     "Plough",
     "Flower",
     20,
     {{0, 0}, {0, 22}, {-31, 22}, {-31, 40}},
     lanes(-32, 40, kFiveStrips)},
    {3,
     "GamePlay_City",
     "Sprayer",
     "SunFlower",
     60,
     {{0, 0}, {-6.8f, 14.5f}, {-9, 20}, {15, 26}, {15, 44}},
     lanes(14, 44, {2, 10, 18})},
    {4,
     "GamePlay_Desert",
     "Cutter",
     "GreenField",
     1,
     {{0, 0}, {12.3f, 10.3f}, {18, 16}, {4, 34}, {2, 62}, {-24, 64}, {-31, 70}, {-31, 90}},
     lanes(-32, 90, kFiveStrips)},
    {5,
     "GamePlay_City",
     "Collector",
     "Flower",
     1,
     {{0, 0}, {6.8f, 14.5f}, {8, 22}, {4, 34}, {4, 62}, {15, 70}, {15, 90}},
     lanes(14, 90, kFiveStrips)},
};

class FarmLevels : public ::testing::Test {
  protected:
    void start(const FarmLevel& l) { start(l.level, l.scene); }
    void start(int level, const char* scene) {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        h = std::make_unique<fwtest::Harness>();
        h->prefs.setInt("CurrentLevel", level);
        h->prefs.setInt("totalLocks", level);  // the player has reached this level
        ASSERT_TRUE(h->load(scene));
        h->runFrames(1);
        ASSERT_TRUE(h->press(kRoot + "Dialogs/Objective/Ok"));
        h->runSeconds(0.5);  // the driving camera picks the tractor
        tractor = h->find(kRoot + "Tractor");
        ASSERT_NE(tractor, nullptr);
        gas_ = brake_ = left_ = right_ = false;
    }
    bool shown(const std::string& path) const {
        const fw::SceneObject* o = h->find(path);
        return o && o->activeInScene();
    }
    std::string text(const std::string& path) const {
        const fw::SceneObject* o = h->find(path);
        return o ? o->component<fw::TextLabel>()->getText() : "<no " + path + ">";
    }
    float speed() const { return tractor->component<fw::VehicleController>()->speedKmh(); }

    // Holds or lets go of a control, telling the harness only of changes.
    void hold(const char* control, bool& held, bool want) {
        if (held != want) h->pedal(control, want);
        held = want;
    }
    void steer(int dir) {
        hold("left", left_, dir < 0);
        hold("right", right_, dir > 0);
    }
    // Follows the path as a player would, aiming a few metres ahead on the current leg and
    // easing off the gas in sharp turns, until the path ends or `done` holds. False on a
    // timeout.
    bool follow(const std::vector<Point>& path, const std::function<bool()>& done,
                double seconds = 120) {
        size_t leg = 0;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done && done()) return true;
            const fw::Vec3 p = tractor->position();
            const fw::Vec3 f = tractor->forward();
            // Move on when the end of the leg is near or behind.
            while (leg + 1 < path.size()) {
                const Point b = path[leg + 1];
                const float dx = b.x - p.x, dz = b.z - p.z;
                const float dist = std::hypot(dx, dz);
                if (dist > 3 && (dist > 8 || dx * f.x + dz * f.z > 0)) break;
                ++leg;
            }
            if (leg + 1 >= path.size()) break;
            const Point a = path[leg], b = path[leg + 1];
            const float lx = b.x - a.x, lz = b.z - a.z, len = std::hypot(lx, lz);
            const float along = ((p.x - a.x) * lx + (p.z - a.z) * lz) / len;
            const float t = std::min(len, std::max(0.0f, along) + 5.0f) / len;
            const float dx = a.x + lx * t - p.x, dz = a.z + lz * t - p.z;
            const float err = std::atan2(f.z * dx - f.x * dz, f.x * dx + f.z * dz);
            steer(err > 0.04f ? 1 : err < -0.04f ? -1 : 0);
            const bool sharp = std::fabs(err) > 0.6f;
            hold("gas", gas_, !sharp || speed() < 12);
            h->runFrames(1);
        }
        steer(0);
        return !done;
    }
    void stop() {
        steer(0);
        hold("gas", gas_, false);
        hold("brake", brake_, true);
        for (int i = 0; i < 300 && speed() > 0.5f; ++i) h->runFrames(1);
        hold("brake", brake_, false);
    }

    std::unique_ptr<fwtest::Harness> h;
    fw::SceneObject* tractor = nullptr;
    bool gas_ = false, brake_ = false, left_ = false, right_ = false;
};

TEST_F(FarmLevels, EachFarmingLevelIsPlayedToItsEndAndPaysForTheObjectsCounted) {
    for (const FarmLevel& l : kLevels) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        start(l);
        const std::string copy = kRoot + "Tractor/Machinary/" + l.implement;
        const int total = static_cast<int>(h->world.countWithTag(l.fieldTag));
        EXPECT_GE(total, 100);

        // Couple the implement and drive into the gate: the task's start button shows there.
        ASSERT_TRUE(follow(l.toTheGate, [&] { return shown(copy + "/TaskHud/Start"); }))
            << "no start button at the gate; implement shown: " << shown(copy);
        EXPECT_TRUE(shown(kRoot + "Hud/ConnectButton"));
        stop();
        ASSERT_TRUE(h->press(copy + "/TaskHud/Start"));
        h->runFrames(1);
        EXPECT_FALSE(shown(copy + "/TaskHud/Start"));
        EXPECT_EQ(h->world.countWithTag(l.fieldTag), static_cast<size_t>(total));

        // Sweep until the level is complete, then stop.
        const bool completed = follow(l.lanes, [&] { return h->prefs.getInt("UserCash", 0) > 0; });
        stop();
        const int left = static_cast<int>(h->world.countWithTag(l.fieldTag));
        ASSERT_TRUE(completed) << (total - left) << " of " << total << " counted, progress "
                               << text(copy + "/TaskHud/Panel/Progress") << ", tractor at "
                               << tractor->position().x << " " << tractor->position().z;
        h->runSeconds(3.6);
        EXPECT_TRUE(shown(kRoot + "Dialogs/Complete"));
        EXPECT_FALSE(shown(kRoot + "Dialogs/Fail"));
        EXPECT_EQ(text(copy + "/TaskHud/Panel/Progress"), "100%");

        // 2 coins an object counted; the reward once, however many entries reached the end.
        const int counted = total - left;
        const int endings = l.endThreshold - left;
        EXPECT_GE(endings, 1);
        EXPECT_EQ(h->prefs.getInt("Coins", 0), 2 * counted);
        EXPECT_EQ(text(kRoot + "Hud/CoinPanel/CoinText"), std::to_string(2 * counted));
        EXPECT_EQ(h->prefs.getInt("UserCash", 0), l.level * 500);
        EXPECT_EQ(h->prefs.getInt("totalLocks", 0), l.level + 1);
        if (std::string(l.implement) == "Collector") {
            // A bale on the 1st, 16th, 31st, ... counted object and one more at the end, each
            // let go of at the end of its eject: it lies on the ground at its lying scale.
            int bales = 0;
            for (const auto& root : h->world.roots()) {
                if (root->name() != "BaleTemplate") continue;
                ++bales;
                EXPECT_NEAR(root->position().y, 0, 0.1f);
                EXPECT_EQ(root->localScale(), fw::Vec3(3.5f, 1.7f, 1.0f));
            }
            EXPECT_EQ(bales, (counted - 1) / 15 + 1 + endings);
        }
        // Played briskly, it leaves half the clock and more than half the tank: a slower
        // player has room.
        EXPECT_GE(GamePlayScriptNew::instance->Timer, 150);
        EXPECT_GE(tractor->component<FuelSystem>()->startFuel, 40);
    }
}

// Level 1 uses the plough alone: the other implements are put away, so that a first-time
// player's way from the plough to the road is clear; the levels that use them still find them.
TEST_F(FarmLevels, LevelOneClearsTheYardOfTheImplementsItDoesNotUse) {
    const char* const others[] = {"Trolley", "Sprayer", "Collector", "Cutter"};
    start(1, "GamePlay_City");
    EXPECT_TRUE(shown(kRoot + "Implements/Plough"));
    for (const char* name : others) EXPECT_FALSE(shown(kRoot + "Implements/" + name)) << name;
    start(3, "GamePlay_City");
    for (const char* name : others) EXPECT_TRUE(shown(kRoot + "Implements/" + name)) << name;
}

TEST_F(FarmLevels, TheDetachButtonDropsTheImplementAndAnotherCouplesFiveSecondsLater) {
    start(3, "GamePlay_City");
    const std::string plough = kRoot + "Implements/Plough";
    const std::string copy = kRoot + "Tractor/Machinary/Plough";
    ASSERT_TRUE(follow({{0, 0}, {0, 30}}, [&] { return shown(kRoot + "Hud/ConnectButton"); }));
    EXPECT_FALSE(shown(plough));
    EXPECT_TRUE(shown(copy));
    stop();
    const fw::Vec3 at = h->find(copy)->position();
    ASSERT_TRUE(h->press(kRoot + "Hud/ConnectButton"));
    h->runFrames(1);
    EXPECT_TRUE(shown(plough));
    EXPECT_FALSE(shown(copy));
    EXPECT_FALSE(shown(kRoot + "Hud/ConnectButton"));
    const fw::Vec3 dropped = h->find(plough)->position();
    EXPECT_NEAR(dropped.x, at.x, 0.01);
    EXPECT_NEAR(dropped.z, at.z, 0.01);
    EXPECT_NEAR(dropped.y, 0, 0.01);  // on the ground, where it stood before

    // Five seconds on, the sprayer couples: the tractor is put down 8 m before it, facing it.
    h->runSeconds(5.5);
    const fw::Vec3 sprayer = h->find(kRoot + "Implements/Sprayer")->position();
    const fw::Vec3 way = glm::normalize(fw::Vec3(sprayer.x, 0, sprayer.z));
    tractor->setPosition(fw::Vec3(sprayer.x, 0.6f, sprayer.z) - way * 8.0f);
    tractor->setRotation(glm::angleAxis(std::atan2(way.x, way.z), fw::Vec3(0, 1, 0)));
    ASSERT_TRUE(follow(
        {{sprayer.x - way.x * 8, sprayer.z - way.z * 8},
         {sprayer.x, sprayer.z},
         {sprayer.x + way.x * 8, sprayer.z + way.z * 8}},
        [&] { return shown(kRoot + "Tractor/Machinary/Sprayer"); }, 30));
    EXPECT_FALSE(shown(kRoot + "Implements/Sprayer"));
    EXPECT_TRUE(shown(plough));
}

TEST_F(FarmLevels, TheHudSwitchesMachinesAndCameraBuysFuelAndPicksTheSteering) {
    start(1, "GamePlay_City");
    const char* const machines[] = {"Tractor", "Harvester", "Pickup", "Loader"};
    auto driven = [&] {
        std::string s;
        for (const char* m : machines) {
            const auto* car = h->find(kRoot + m)->component<fw::VehicleController>();
            if (car->canControl) s += std::string(s.empty() ? "" : " ") + m;
            if (car->canControl != shown(kRoot + "Hud/FuelGauge/" + m + "Fuel"))
                s += std::string(" (") + m + " gauge)";
        }
        return s;
    };
    EXPECT_EQ(driven(), "Tractor");
    for (const char* next : {"Harvester", "Pickup", "Loader", "Tractor"}) {
        ASSERT_TRUE(h->press(kRoot + "Hud/SwitchButton"));
        h->runFrames(1);
        EXPECT_EQ(driven(), next);
    }

    VehicleCameraController& camera = *VehicleCameraController::instance;
    ASSERT_TRUE(h->press(kRoot + "Hud/CameraButton"));
    EXPECT_EQ(camera.mode, fw::CameraMode::Orbit);
    ASSERT_TRUE(h->press(kRoot + "Hud/CameraButton"));
    EXPECT_EQ(camera.mode, fw::CameraMode::SmoothFollow);

    // The fuel dialog's purchase fills the driven machine's tank.
    h->prefs.setInt("Coins", 4000);
    ASSERT_TRUE(h->press(kRoot + "Hud/PetrolIcon"));
    ASSERT_TRUE(h->press(kRoot + "Dialogs/Fuel/Buy"));
    EXPECT_EQ(tractor->component<FuelSystem>()->startFuel, 100);
    EXPECT_EQ(h->prefs.getInt("Coins", 0), 2000);
    EXPECT_EQ(text(kRoot + "Hud/FuelGauge/TractorFuel"), "100 %");
    EXPECT_EQ(text(kRoot + "Hud/CoinPanel/CoinText"), "2000");

    // The driving controls show from the start, with the steering scheme buttons; tilt
    // steering is offered only once a device can tilt (here a gamepad, by its stick).
    const std::string scheme = kRoot + "Hud/Controls/Scheme/";
    ASSERT_TRUE(shown(kRoot + "Hud/Controls/Gas"));
    EXPECT_FALSE(shown(scheme + "Tilt"));
    h->input.setPadCount(1);
    h->runFrames(1);
    ASSERT_TRUE(h->press(scheme + "Tilt"));
    EXPECT_TRUE(fw::VehicleSettings::of(h->world)->tiltSteering);
    ASSERT_TRUE(h->press(scheme + "Arrow"));
    EXPECT_FALSE(fw::VehicleSettings::of(h->world)->tiltSteering);
    EXPECT_FALSE(shown(scheme + "Arrow"));
    ASSERT_TRUE(h->press(scheme + "Steer"));
    EXPECT_TRUE(shown(scheme + "Arrow"));
    EXPECT_FALSE(shown(scheme + "Steer"));
}

}  // namespace

TEST_F(FarmLevels, TheDialogsSayHowTheLevelEnded) {
    const std::string dialogs = kRoot + "Dialogs/";
    // Level 9 is a drive to the finish gate, past the ditch.
    const std::string level9 = kRoot + "Levels/Level9/";
    auto enter = [&](const std::string& trigger) {
        fw::SceneObject* o = h->find(trigger);
        ASSERT_NE(o, nullptr) << trigger;
        h->world.deliverContact(fw::World::Contact::TriggerEntry, *o, *tractor);
    };

    start(9, "GamePlay_City");
    enter(level9 + "FailTrigger");
    EXPECT_TRUE(shown(dialogs + "Fail"));
    EXPECT_EQ(text(dialogs + "Fail/Reason"), "The machine went into the ditch.");

    start(1, "GamePlay_City");
    GamePlayScriptNew::instance->Timer = 2;
    h->runSeconds(2.5);
    EXPECT_TRUE(shown(dialogs + "Fail"));
    EXPECT_EQ(text(dialogs + "Fail/Reason"), "The clock ran out.");

    // The fuel dialog says the tank is empty only when it is: not when the player opens it.
    start(1, "GamePlay_City");
    ASSERT_TRUE(h->press(kRoot + "Hud/PetrolIcon"));
    EXPECT_TRUE(shown(dialogs + "Fuel"));
    EXPECT_FALSE(shown(dialogs + "Fuel/EmptyNote"));
    ASSERT_TRUE(h->press(dialogs + "Fuel/Close"));
    FuelSystem& fuel = *tractor->component<FuelSystem>();
    fuel.startFuel = 0;
    fuel.UpdateUI();
    EXPECT_TRUE(shown(dialogs + "Fuel"));
    EXPECT_TRUE(shown(dialogs + "Fuel/EmptyNote"));

    // The next level is said to be open only by the play that opened it, not by a replay. Level
    // 7 ends at its finish gate, live once the bales are loaded (the mission's next stage).
    for (int reached : {7, 8}) {
        start(7, "GamePlay_City");
        h->prefs.setInt("totalLocks", reached);
        GamePlayScriptNew::instance->HandlMission();
        h->runFrames(1);
        enter(kRoot + "Levels/Level7/CompleteTrigger");
        h->runSeconds(4);
        ASSERT_TRUE(shown(dialogs + "Complete"));
        EXPECT_EQ(shown(dialogs + "Complete/NextLevelNote"), reached == 7) << reached;
    }
}
