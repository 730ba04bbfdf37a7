// The level controller: which level shows, coins, the clock, level complete and level fail.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "audio/AudioSystem.h"
#include "input/InputState.h"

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
    std::string shown() {
        std::string s;
        for (const char* o : {"Level1", "Level2", "Level3", "Mission1", "Mission2", "Mission3"})
            if (h.active(o)) s += std::string(s.empty() ? "" : " ") + o;
        return s;
    }
    fwtest::LevelHarness h;
};

TEST_F(Level, ShowsTheStoredLevelAndAnOutOfRangeOneNeverReadsPastTheLists) {
    struct Case {
        int stored;  // -1: absent
        const char* shown;
    };
    for (const Case& c :
         {Case{-1, "Level1 Mission1"}, Case{2, "Level2 Mission2"}, Case{0, "Level1 Mission1"},
          Case{9, "Level3 Mission3"}, Case{-7, "Level1 Mission1"}}) {
        fwtest::LevelHarness run;
        if (c.stored != -1) run.prefs.setInt("CurrentLevel", c.stored);
        ASSERT_TRUE(run.load("Gameplay"));
        std::string s;
        for (const char* o : {"Level1", "Level2", "Level3", "Mission1", "Mission2", "Mission3"})
            if (run.active(o)) s += std::string(s.empty() ? "" : " ") + o;
        EXPECT_EQ(s, c.shown) << c.stored;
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

    // Again in the same run: paid again, no unlock key written again, totalLocks stays.
    h.prefs.deleteKey("Bus2UnLocked");
    h.level().ShowGameComplete();
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 3000);
    EXPECT_FALSE(h.prefs.hasKey("Bus2UnLocked"));
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), 4);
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
