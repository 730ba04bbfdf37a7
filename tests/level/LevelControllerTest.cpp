// The level controller: which level shows, coins, the clock, level complete and level fail.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "LevelTestSupport.h"
#include "audio/AudioSystem.h"
#include "input/InputState.h"
#include "level/GameCompleteScript.h"

using fwtest::adCalls;

namespace {

class Level : public ::testing::Test {
  protected:
    void start(int currentLevel = -1) {
        if (currentLevel >= 0) h.prefs.setInt("CurrentLevel", currentLevel);
        GamePlayScriptNew::isBus2Unlocked = GamePlayScriptNew::isBus3Unlocked = false;
        GamePlayScriptNew::isBus4Unlocked = false;
        ASSERT_TRUE(h.load("Gameplay"));
        h.runFrames(1);
    }
    fwtest::LevelHarness h;
};

TEST_F(Level, ShowsTheStoredLevelAndAnOutOfRangeOneNeverReadsPastTheLists) {
    struct Case {
        std::optional<int> stored;
        const char* shown;
    };
    for (const Case& c :
         {Case{std::nullopt, "Level1 Mission1"}, Case{2, "Level2 Mission2"},
          Case{0, "Level1 Mission1"}, Case{12, "Level9 Mission9"}, Case{-7, "Level1 Mission1"}}) {
        fwtest::LevelHarness run;
        if (c.stored) run.prefs.setInt("CurrentLevel", *c.stored);
        ASSERT_TRUE(run.load("Gameplay"));
        std::string s;
        for (const char* kind : {"Level", "Mission"})
            for (int i = 1; i <= 9; ++i)
                if (run.active(kind + std::to_string(i)))
                    s += (s.empty() ? "" : " ") + (kind + std::to_string(i));
        EXPECT_EQ(s, c.shown) << c.stored.value_or(-1);
    }
}

TEST_F(Level, CoinsShowAtTheFirstFrameAndAtEveryWrite) {
    h.prefs.setInt("Coins", 40);
    start();
    EXPECT_EQ(h.text("Canvas/Coins"), "40");
    h.level().Coins(12);
    EXPECT_EQ(h.text("Canvas/Coins"), "12");
    h.level().Coins(h.level().Coins() - 2000);  // charges are not bounded
    EXPECT_EQ(h.prefs.getInt("Coins", 0), -1988);
}

TEST_F(Level, ClockTicksAfterTheObjectiveAndFailsAtZero) {
    start();
    h.runSeconds(3);
    EXPECT_EQ(h.level().Timer, 62);  // still behind the objective dialog
    h.world.setTimeScale(0);         // as when the level was reached from a complete dialog
    ASSERT_TRUE(h.press("Canvas/Objective/Ok"));
    EXPECT_EQ(h.world.timeScale(), 1);
    EXPECT_FALSE(h.active("Canvas/Objective"));
    std::vector<std::string> texts;
    for (int i = 0; i < 3; ++i) {
        h.runSeconds(1);
        texts.push_back(h.text("Canvas/TimeBar/Time"));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"01:01", "01:00", "00:59"}));
    h.press("Canvas/Objective/Ok");  // a second press does not double the clock
    h.runSeconds(58);
    EXPECT_EQ(h.text("Canvas/TimeBar/Time"), "00:01");
    EXPECT_FALSE(h.active("Canvas/Fail"));
    h.runSeconds(1);
    EXPECT_EQ(h.text("Canvas/TimeBar/Time"), "00:00");
    EXPECT_TRUE(h.active("Canvas/Fail"));
    EXPECT_FALSE(h.active("Canvas/TimeBar"));
    EXPECT_FALSE(h.level().isCallPending("Countdown"));
    EXPECT_EQ(h.world.timeScale(), 1);  // the level keeps running behind the fail dialog
    h.runSeconds(3);
    EXPECT_EQ(h.level().Timer, 0);
}

TEST_F(Level, ClockTextsForLongAndShortTimes) {
    start();
    struct Case {
        float before;
        const char* text;
    };
    for (const Case& c :
         {Case{126, "02:05"}, Case{61, "01:00"}, Case{6001, "100:00"}, Case{60, "00:59"}}) {
        h.level().Timer = c.before;
        h.level().Countdown();
        EXPECT_EQ(h.text("Canvas/TimeBar/Time"), c.text) << c.before;
    }
}

// A start value the clock cannot count down to exactly 0 in whole seconds is scene data the
// loader refuses, naming the file and the value's place in it.
TEST_F(Level, AClockStartOutOfRangeOrNotWholeIsRefusedByTheLoader) {
    const std::string scene = fwtest::kLevelScene;
    const std::string good = "\"Timer\": 62";
    ASSERT_NE(scene.find(good), std::string::npos);
    for (const char* bad : {"1e10", "-1", "62.5", "16777217"}) {
        std::string text = scene;
        text.replace(text.find(good), good.size(), std::string("\"Timer\": ") + bad);
        h.addScene("Broken", text);
        EXPECT_FALSE(h.world.loadSceneNow("Broken")) << bad;
        ASSERT_FALSE(h.world.lastLoadErrors().empty()) << bad;
        const std::string& error = h.world.lastLoadErrors()[0];
        EXPECT_EQ(error.rfind("scenes/Broken.json: /objects/", 0), 0u) << error;
        EXPECT_NE(error.find("/components/2/fields/Timer: expected a"), std::string::npos) << error;
    }
}

// Nothing stored yet: level 1 is played, and completing it opens level 2.
TEST_F(Level, AFreshInstallPlaysLevelOneAndCompletingItOpensLevelTwo) {
    start();
    EXPECT_TRUE(h.active("Level1"));
    h.level().ShowGameComplete();
    EXPECT_EQ(h.prefs.getInt("totalLocks", -1), 2);
    EXPECT_EQ(h.prefs.getInt("UserCash", -1), 500);
}

TEST_F(Level, CompletingOpensTheNextLevelPaysAndUnlocksThenShowsTheDialogWithTimeStopped) {
    h.prefs.setInt("totalLocks", 3);
    start(3);
    h.level().ShowGameComplete();
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), 4);
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 1500);
    EXPECT_EQ(h.prefs.getInt("Bus2UnLocked", 0), 1);
    EXPECT_FALSE(h.active("Canvas/Complete"));
    h.runSeconds(3.4);
    EXPECT_FALSE(h.active("Canvas/Complete"));
    h.runSeconds(0.2);
    EXPECT_TRUE(h.active("Canvas/Complete"));
    EXPECT_EQ(h.world.timeScale(), 0);
    EXPECT_FALSE(h.active("Canvas/TimeBar"));
    EXPECT_TRUE(fw::AudioSystem::of(h.world).isClipPlaying("level_complete"));
    ASSERT_EQ(adCalls().size(), 1u);
    EXPECT_EQ(adCalls()[0].operation, "ShowRequestOrCallbackInterstitial");
    EXPECT_EQ(adCalls()[0].timeScale, 0);  // asked for after the time stopped

    // Again in a later play of the same run: paid again, no unlock key written again, and
    // totalLocks stays.
    h.prefs.deleteKey("Bus2UnLocked");
    ASSERT_TRUE(h.load("Gameplay"));
    h.runFrames(1);
    h.level().ShowGameComplete();
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 3000);
    EXPECT_FALSE(h.prefs.hasKey("Bus2UnLocked"));
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), 4);
}

// A task calls the level controller on every counted entry past its end, until the dialog
// stops the time: the first call completes the play, the others change nothing.
TEST_F(Level, OnePlayCompletesOnceHoweverOftenItIsAsked) {
    h.prefs.setInt("totalLocks", 1);
    start(1);
    h.level().ShowGameComplete();
    h.runSeconds(1);
    h.level().ShowGameComplete();
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 500);
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), 2);
    h.runSeconds(2.6);
    EXPECT_TRUE(h.active("Canvas/Complete"));
    h.world.setTimeScale(1);  // even were the time to run on behind the dialog
    h.runSeconds(4);
    EXPECT_EQ(adCalls().size(), 1u);  // one dialog, one ad
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 500);
}

// A stored level outside the scene's levels plays the nearest one there is; that level is the
// one paid, opened, unlocked and moved on from.
TEST_F(Level, TheLevelPlayedIsTheLevelThatPaysOpensAndMovesOn) {
    struct Case {
        int stored;
        int played;
    };
    for (const Case& c : {Case{-7, 1}, Case{0, 1}, Case{3, 3}, Case{10, 9}, Case{INT32_MAX, 9}}) {
        SCOPED_TRACE(c.stored);
        GamePlayScriptNew::isBus2Unlocked = false;
        fwtest::LevelHarness run;
        run.prefs.setInt("CurrentLevel", c.stored);
        run.prefs.setInt("totalLocks", c.played);
        ASSERT_TRUE(run.load("Gameplay"));
        run.runFrames(1);
        EXPECT_TRUE(run.active("Level" + std::to_string(c.played)));
        run.level().ShowGameComplete();
        EXPECT_EQ(run.prefs.getInt("UserCash", 0), 500 * c.played);
        EXPECT_EQ(run.prefs.getInt("totalLocks", 1), c.played + 1);
        EXPECT_EQ(run.prefs.getInt("Bus2UnLocked", 0), c.played == 3 ? 1 : 0);
        run.find("CompleteTrigger")->component<GameCompleteScript>()->NextButtonClicked();
        EXPECT_EQ(run.prefs.getInt("CurrentLevel", 1), c.played + 1);
    }
}

// Sums on saved numbers stop at the ends of the 32-bit range; a scene without a level list
// takes any stored level from 1 up.
TEST_F(Level, SavedNumbersStopAtTheTopOfTheRange) {
    fwtest::LevelHarness run;
    run.prefs.setInt("CurrentLevel", INT32_MAX);
    run.prefs.setInt("totalLocks", INT32_MAX);
    run.prefs.setInt("UserCash", INT32_MAX - 100);
    ASSERT_TRUE(run.loadText(R"({"objects": [
        {"name": "Controller", "components": [{"type": "GamePlayScriptNew"}]},
        {"name": "CompleteTrigger", "components": [{"type": "GameCompleteScript"}]}]})"));
    run.runFrames(1);
    run.level().ShowGameComplete();
    EXPECT_EQ(run.prefs.getInt("UserCash", 0), INT32_MAX);
    EXPECT_EQ(run.prefs.getInt("totalLocks", 1), INT32_MAX);
    run.level().UserCash(1);
    EXPECT_EQ(run.prefs.getInt("UserCash", 0), INT32_MAX);
    run.find("CompleteTrigger")->component<GameCompleteScript>()->NextButtonClicked();
    EXPECT_EQ(run.prefs.getInt("CurrentLevel", 1), INT32_MAX);
    run.runFrames(1);
    EXPECT_EQ(run.world.sceneName(), "MyMenu");  // past the last level
}

TEST_F(Level, CompletingAnEarlierLevelLeavesTheOpenLevels) {
    h.prefs.setInt("totalLocks", 5);
    start(2);
    h.level().ShowGameComplete();
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), 5);
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 1000);
}

TEST_F(Level, BackKeyAsksForAnAdAndQuitsOnlyOnPhoneOrEditor) {
    for (fw::Platform p : {fw::Platform::Desktop, fw::Platform::Phone, fw::Platform::Editor}) {
        fwtest::LevelHarness run;
        run.input.setPlatform(p);
        ASSERT_TRUE(run.load("Gameplay"));
        run.runFrames(1);
        run.key("Escape", true);
        run.runFrames(1);
        const bool acts = p != fw::Platform::Desktop;
        EXPECT_EQ(run.input.quitRequested(), acts);
        EXPECT_EQ(adCalls().size(), acts ? 1u : 0u);
        if (acts) {
            EXPECT_EQ(adCalls()[0].operation, "ShowRequestOrVideoOrCachedInterstitial");
        }
    }
}

TEST_F(Level, PetrolIconOpensTheFuelDialog) {
    start();
    h.level().petrolIconClicked();
    EXPECT_TRUE(h.active("Canvas/Fuel"));
}

}  // namespace
