// The shipped scenes, played headless: the loading screen and a gameplay level
// with its HUD, dialogs, triggers and tractor. The rules themselves are pinned by the level
// tests; these prove the scenes are wired to them. The farming levels (1, 3, 4, 5) are played
// through in FarmLevelsTest.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Harness.h"
#include "TypeList.h"
#include "anim/AutoRotation.h"
#include "farm/AICarMove.h"
#include "farm/HarvestingHandler.h"
#include "level/GamePlayScriptNew.h"
#include "physics/RigidBody.h"
#include "ui/TextLabel.h"

namespace {

const char* const kGameplayScenes[] = {"Gameplay", "GamePlay_City", "GamePlay_Desert"};

// Paths into a gameplay scene.
const std::string kRoot = "Gameplay/";
const std::string kDialogs = kRoot + "Dialogs/";
const std::string kOk = kDialogs + "Objective/Ok";
const std::string kTime = kRoot + "Hud/TimeBar/Time";
// The levels that end at a finish gate; the farming levels end with their field's task.
// Level 8 shows its finish gate only once the farmhand is aboard (DeliveryLevelsTest.cpp).
const int kGateLevels[] = {7, 9};

class Scenes : public ::testing::Test {
  protected:
    Scenes() { reset(); }

    // A fresh harness: a fresh store in memory and a fresh scene.
    void reset() {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        h = std::make_unique<fwtest::Harness>();
    }
    void startLevel(const char* scene = "Gameplay", int level = 0) {
        if (level) h->prefs.setInt("CurrentLevel", level);
        ASSERT_TRUE(h->load(scene));
        h->runFrames(1);
    }
    bool shown(const std::string& path) {
        const fw::SceneObject* o = h->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInScene();
    }
    std::string text(const std::string& path) {
        const fw::SceneObject* o = h->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->component<fw::TextLabel>()->getText() : "";
    }
    void press(const std::string& path) { EXPECT_TRUE(h->press(path)) << path; }
    // Which of the nine level roots are active, as "1 3" and so on.
    std::string levelsShown() {
        std::string s;
        for (int i = 1; i <= 9; ++i) {
            const std::string level = kRoot + "Levels/Level" + std::to_string(i);
            if (!shown(level) || !shown(level + "/Mission")) continue;
            if (!s.empty()) s += ' ';
            s += std::to_string(i);
        }
        return s;
    }
    // Puts the tractor down at a place of the current level, `back` metres before it along its
    // facing and facing the same way (the body is teleported).
    void placeTractor(const std::string& levelObject, float back = 0) {
        fw::SceneObject* target = h->find(levelObject);
        ASSERT_NE(target, nullptr) << levelObject;
        const fw::Vec3 p = target->position() - target->forward() * back;
        fw::SceneObject* tractor = h->find(kRoot + "Tractor");
        tractor->setPosition({p.x, 0.6f, p.z});
        tractor->setRotation(target->rotation());
    }
    // Drives level 9 (a level that ends at its finish gate) with the gas held from 20 m before
    // the gate until the gate pays the reward; the seconds it took.
    double driveToTheFinish() {
        press(kOk);
        h->runSeconds(0.5);  // the driving camera has chosen the tractor
        placeTractor(kRoot + "Levels/Level9/CompleteTrigger", 20);
        h->pedal("gas", true);
        for (int frame = 1; frame <= 60 * 30; ++frame) {
            h->runFrames(1);
            if (h->prefs.getInt("UserCash", 0) != 0) return frame / 60.0;
        }
        ADD_FAILURE() << "the tractor never reached the finish gate";
        return 0;
    }

    std::unique_ptr<fwtest::Harness> h;
};

TEST_F(Scenes, AFreshInstallShowsLevelOneWithItsObjectiveAndTheHud) {
    for (const char* scene : kGameplayScenes) {
        SCOPED_TRACE(scene);
        reset();
        startLevel(scene);
        EXPECT_EQ(levelsShown(), "1");
        EXPECT_TRUE(shown(kDialogs + "Objective"));
        for (const char* hidden : {"Complete", "Fail", "Pause", "Fuel", "NotEnoughMoney"})
            EXPECT_FALSE(shown(kDialogs + hidden)) << hidden;
        EXPECT_EQ(text(kRoot + "Hud/CoinPanel/CoinText"), "0");
        EXPECT_EQ(text(kTime), "05:00");
        EXPECT_TRUE(shown(kRoot + "Hud/PetrolIcon"));
        EXPECT_FALSE(shown(kRoot + "Hud/ConnectButton"));
        EXPECT_EQ(h->world.countWithTag("Player"), 1u);
    }
}

TEST_F(Scenes, TheStoredLevelIsTheOneShown) {
    h->prefs.setInt("Coins", 12);
    startLevel("GamePlay_Desert", 6);
    EXPECT_EQ(levelsShown(), "6");
    EXPECT_EQ(text(kRoot + "Levels/Level6/Label/Badge/Text"), "LEVEL 6");
    EXPECT_EQ(text(kRoot + "Hud/CoinPanel/CoinText"), "12");
}

TEST_F(Scenes, TheClockStandsBehindTheObjectiveThenTicksAndFailsTheLevelAtZero) {
    startLevel();
    h->runSeconds(5);
    EXPECT_EQ(text(kTime), "05:00");  // not started behind the objective dialog
    press(kOk);
    h->runFrames(1);
    EXPECT_FALSE(shown(kDialogs + "Objective"));
    h->runSeconds(1);
    EXPECT_EQ(text(kTime), "04:59");
    h->runSeconds(298);
    EXPECT_EQ(text(kTime), "00:01");
    EXPECT_FALSE(shown(kDialogs + "Fail"));
    h->runSeconds(1);
    EXPECT_EQ(text(kTime), "00:00");
    EXPECT_TRUE(shown(kDialogs + "Fail"));
    EXPECT_FALSE(shown(kRoot + "Hud/TimeBar"));
    EXPECT_FALSE(GamePlayScriptNew::instance->isCallPending("Countdown"));
    EXPECT_EQ(h->world.timeScale(), 1);  // the level runs on behind the fail dialog

    press(kDialogs + "Fail/Restart");
    h->runFrames(1);
    EXPECT_EQ(h->world.sceneName(), "Gameplay");
    EXPECT_EQ(levelsShown(), "1");
    EXPECT_TRUE(shown(kDialogs + "Objective"));
    EXPECT_EQ(text(kTime), "05:00");
}

TEST_F(Scenes, DrivingIntoTheFinishGateCompletesLevelNineAndTheDialogFollows) {
    h->prefs.setInt("totalLocks", 9);
    startLevel("Gameplay", 9);
    const double seconds = driveToTheFinish();
    EXPECT_GT(seconds, 1.5);  // 20 m from a standing start
    EXPECT_EQ(h->prefs.getInt("UserCash", 0), 4500);
    EXPECT_EQ(h->prefs.getInt("totalLocks", 1), 10);
    h->runSeconds(3.4);
    EXPECT_FALSE(shown(kDialogs + "Complete"));
    h->runSeconds(0.2);
    EXPECT_TRUE(shown(kDialogs + "Complete"));
    EXPECT_EQ(h->world.timeScale(), 0);
    EXPECT_FALSE(shown(kRoot + "Hud/TimeBar"));
    EXPECT_FALSE(shown(kDialogs + "Fail"));
    h->runSeconds(2);
    EXPECT_EQ(h->prefs.getInt("UserCash", 0), 4500);  // the gate pays once
}

TEST_F(Scenes, TheCompleteDialogLeadsToTheNextLevelOrHome) {
    struct Case {
        const char* button;
        const char* scene;
        int currentLevel;
    };
    for (const Case& c : {Case{"Next", "Gameplay", 4}, Case{"Home", "MyMenu", 3}}) {
        SCOPED_TRACE(c.button);
        reset();
        startLevel("GamePlay_Desert", 3);
        press(kOk);
        GamePlayScriptNew::instance->ShowGameComplete();  // as the level's last field object does
        h->runSeconds(3.6);
        ASSERT_TRUE(shown(kDialogs + "Complete"));
        press(kDialogs + "Complete/" + c.button);
        h->runFrames(1);
        EXPECT_EQ(h->world.sceneName(), c.scene);
        EXPECT_EQ(h->prefs.getInt("CurrentLevel", 1), c.currentLevel);
        // The next scene starts time again: the level's game manager, or the menu.
        h->runFrames(1);
        EXPECT_EQ(h->world.timeScale(), 1);
        if (std::string(c.scene) == "Gameplay") {
            EXPECT_EQ(levelsShown(), "4");
        }
    }
}

TEST_F(Scenes, EveryGateLevelsFinishGateAndDitchAreLiveAndTheStartTouchesNeither) {
    for (int level : kGateLevels) {
        SCOPED_TRACE(level);
        const std::string root = kRoot + "Levels/Level" + std::to_string(level);
        reset();
        startLevel(level % 2 ? "GamePlay_City" : "GamePlay_Desert", level);
        h->runSeconds(2);  // standing at the start: nothing fires
        EXPECT_EQ(h->prefs.getInt("UserCash", 0), 0);
        EXPECT_FALSE(shown(kDialogs + "Fail"));
        placeTractor(root + "/FailTrigger");
        h->runSeconds(0.2);
        EXPECT_TRUE(shown(kDialogs + "Fail"));
        // A finish that waits for the mission's next stage (the bales loaded) is not live
        // until the mission moves on.
        if (!shown(root + "/CompleteTrigger")) {
            GamePlayScriptNew::instance->HandlMission();
            h->runFrames(1);
            EXPECT_TRUE(shown(root + "/CompleteTrigger"));
        }
        placeTractor(root + "/CompleteTrigger");
        h->runSeconds(0.2);
        EXPECT_EQ(h->prefs.getInt("UserCash", 0), level * 500);
    }
}

TEST_F(Scenes, PauseStopsTheLevelAndItsButtonsResumeRestartOrGoHome) {
    startLevel();
    press(kOk);
    h->runSeconds(2);
    const std::string pause = kRoot + "Hud/PauseButton";
    press(pause);
    h->runFrames(1);
    EXPECT_TRUE(shown(kDialogs + "Pause"));
    EXPECT_EQ(h->world.timeScale(), 0);
    const std::string clock = text(kTime);
    h->runSeconds(3);
    EXPECT_EQ(text(kTime), clock);
    press(kDialogs + "Pause/Resume");
    EXPECT_FALSE(shown(kDialogs + "Pause"));
    EXPECT_EQ(h->world.timeScale(), 1);
    h->runSeconds(1.1);
    EXPECT_NE(text(kTime), clock);

    press(pause);
    press(kDialogs + "Pause/Restart");
    h->runFrames(1);
    EXPECT_EQ(h->world.sceneName(), "Gameplay");
    EXPECT_EQ(h->world.timeScale(), 1);
    EXPECT_EQ(text(kTime), "05:00");
    EXPECT_TRUE(shown(kDialogs + "Objective"));
    EXPECT_FALSE(shown(kDialogs + "Pause"));

    press(pause);
    press(kDialogs + "Pause/Home");
    h->runFrames(1);
    EXPECT_EQ(h->world.sceneName(), "MyMenu");
    EXPECT_EQ(h->world.timeScale(), 1);
}

TEST_F(Scenes, ThePetrolIconOpensTheFuelDialogAndTheCloseButtonsHideTheirDialogs) {
    startLevel();
    press(kOk);
    press(kRoot + "Hud/PetrolIcon");
    EXPECT_TRUE(shown(kDialogs + "Fuel"));
    press(kDialogs + "Fuel/Close");
    EXPECT_FALSE(shown(kDialogs + "Fuel"));
    GamePlayScriptNew::instance->NotEnoughMoney->setActive(true);
    press(kDialogs + "NotEnoughMoney/Ok");
    EXPECT_FALSE(shown(kDialogs + "NotEnoughMoney"));
}

TEST_F(Scenes, TheLoadingScreenOpensTheMenuFiveSecondsAfterItsFirstFrame) {
    ASSERT_TRUE(h->load("Loading"));
    h->runSeconds(4.9);
    EXPECT_EQ(h->world.sceneName(), "Loading");
    h->runSeconds(0.2);
    EXPECT_EQ(h->world.sceneName(), "MyMenu");
}

// The harvester holds what it drives by its place in the tree: its reel is the auto-rotation on
// the first child of its first child, and a trailer it unloads into has a rigid body of its
// own under the vehicle that pulls it, shown or not.
TEST_F(Scenes, TheHarvesterAndEveryTrailerAreBuiltAsUnloadingNeeds) {
    for (const char* scene : kGameplayScenes) {
        SCOPED_TRACE(scene);
        reset();
        startLevel(scene);
        fw::SceneObject* harvester = h->find(kRoot + "Harvester");
        ASSERT_NE(harvester, nullptr);
        ASSERT_NE(harvester->component<HarvestingHandler>(), nullptr);
        ASSERT_GT(harvester->childCount(), 0u);
        ASSERT_GT(harvester->child(0)->childCount(), 0u);
        EXPECT_NE(harvester->child(0)->child(0)->component<fw::AutoRotation>(), nullptr);
        int trailers = 0;
        std::vector<const fw::SceneObject*> open{h->find("Gameplay")};
        while (!open.empty()) {
            const fw::SceneObject* o = open.back();
            open.pop_back();
            for (size_t i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
            if (o->tag() != "Trailer") continue;
            ++trailers;
            EXPECT_NE(o->component<fw::RigidBody>(), nullptr) << o->name();
            bool pulled = false;
            for (const fw::SceneObject* p = o->parent(); p; p = p->parent())
                pulled = pulled || p->component<fw::RigidBody>();
            EXPECT_TRUE(pulled) << o->name();
        }
        EXPECT_GE(trailers, 1);
    }
}

// The farms' traffic keeps going round for a whole level: over its five minutes no car stands
// for long (a jam at a roundabout, a car parked on a waypoint it cannot reach), in either farm.
TEST_F(Scenes, EveryTrafficCarKeepsDrivingItsLoopForTheWholeLevel) {
    for (const char* scene : {"GamePlay_City", "GamePlay_Desert"}) {
        SCOPED_TRACE(scene);
        reset();
        startLevel(scene, 9);
        press(kOk);
        std::vector<fw::SceneObject*> cars;
        for (fw::Behaviour* b : h->world.componentsOf(AICarMove::staticType()))
            cars.push_back(&b->object());
        ASSERT_GE(cars.size(), 4u);
        h->runSeconds(5);  // the start delay
        std::vector<fw::Vec3> was;
        for (const fw::SceneObject* car : cars) was.push_back(car->position());
        for (int window = 0; window < 14; ++window) {
            h->runSeconds(20);
            for (size_t i = 0; i < cars.size(); ++i) {
                // 1 m/s for 20 s, less the slowing at the roundabouts' bends.
                EXPECT_GT(glm::distance(cars[i]->position(), was[i]), 8)
                    << cars[i]->name() << " stood in the 20 s from " << 5 + 20 * window << " s";
                was[i] = cars[i]->position();
            }
        }
    }
}

}  // namespace
