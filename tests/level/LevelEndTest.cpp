// The complete and fail triggers, the dialogs' buttons, pause, and the loading scene; every ad
// call made at its point.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "audio/AudioSystem.h"
#include "level/GameCompleteScript.h"
#include "level/GameFailScript.h"
#include "level/PauseDialogueHandler.h"

using fwtest::adCalls;

namespace {

// Fixture for tests that run on the harness's gameplay scene. GoogleTest builds a new fixture
// object for each test, so h, with its world and prefs, starts fresh. Tests that need another
// scene either load their own text into h or build a second harness.
class LevelEnd : public ::testing::Test {
  protected:
    // The level number is stored before the load, so that the scene's scripts find it when they
    // start. The ad log is emptied last, so index 0 is the first ad that the test itself causes. A
    // failed ASSERT_TRUE here leaves only this helper, not the calling test.
    void start(int currentLevel) {
        h.prefs.setInt("CurrentLevel", currentLevel);
        ASSERT_TRUE(h.load("Gameplay"));
        h.runFrames(1);
        adCalls().clear();
    }
    // The object and its component must both exist, as neither lookup is checked. The reference
    // belongs to the loaded scene, so fetch it again after another load.
    template <class T>
    T& on(std::string_view path) {
        return *h.find(path)->component<T>();
    }
    fwtest::LevelHarness h;
};

TEST_F(LevelEnd, TheCompleteTriggerFiresOncePerLevel) {
    start(2);
    h.enter("CompleteTrigger");
    // The second entry must change nothing: another reward would take the cash past 1000.
    h.enter("CompleteTrigger");
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 1000);  // one reward
    // The dialog is looked for only after four seconds of frames; the test does not say at which
    // moment it opens.
    h.runSeconds(4);
    EXPECT_TRUE(h.active("Canvas/Complete"));
}

TEST_F(LevelEnd, NextStoresTheNextLevelAndLoadsItOrGoesHomeAfterLevelEight) {
    struct Case {
        int level;
        const char* scene;
        std::vector<std::string> ads;
    };
    // From level 3, Next stores 4 and loads Gameplay again with one ad. From level 8 it still
    // stores 9, but goes to the menu and asks for a second ad.
    for (const Case& c :
         {Case{3, "Gameplay", {"ShowRequestOrCallbackInterstitial"}},
          Case{8,
               "MyMenu",
               {"ShowRequestOrCallbackInterstitial", "ShowCallbackOrDefaultOrVideoOrRequestAd"}}}) {
        // Each case gets its own harness, so the prefs and the scene of one case cannot reach the
        // next. The constructor also empties the ad log that all harnesses share.
        fwtest::LevelHarness run;
        run.prefs.setInt("CurrentLevel", c.level);
        ASSERT_TRUE(run.load("Gameplay"));
        run.runFrames(1);
        adCalls().clear();
        run.find("CompleteTrigger")->component<GameCompleteScript>()->NextButtonClicked();
        EXPECT_EQ(run.prefs.getInt("CurrentLevel", 1), c.level + 1);
        // The click only asks for the load; the scene name is read after a frame has carried it
        // out. The stored level is checked before that frame, since the click itself writes it.
        run.runFrames(1);
        EXPECT_EQ(run.world.sceneName(), c.scene);
        std::vector<std::string> ads;
        for (const auto& a : adCalls()) ads.push_back(a.operation);
        EXPECT_EQ(ads, c.ads);
        EXPECT_FALSE(adCalls()[0].loadPending);  // asked for before the load
    }
}

TEST_F(LevelEnd, CompleteHomeLoadsTheMenuThenAsksForAnAd) {
    start(1);
    on<GameCompleteScript>("CompleteTrigger").HomeButtonClicked();
    ASSERT_EQ(adCalls().size(), 1u);
    EXPECT_EQ(adCalls()[0].operation, "ShowCallbackOrDefaultOrVideoOrRequestAd");
    // The reverse of the order in Next: here the load has been asked for when the ad call arrives.
    // The old scene is still in place until the next frame.
    EXPECT_TRUE(adCalls()[0].loadPending);
    h.runFrames(1);
    EXPECT_EQ(h.world.sceneName(), "MyMenu");
}

TEST_F(LevelEnd, UnlockBusOfTheCompleteDialogUsesItsOwnFlags) {
    // The flag is static and outlives a harness, so a test run earlier in the same process could
    // have left it set.
    GameCompleteScript::isBus3Unlocked = false;
    start(5);
    on<GameCompleteScript>("CompleteTrigger").UnlockBus();
    EXPECT_EQ(h.prefs.getInt("Bus3UnLocked", 0), 1);
    // The key is removed so that a second write would show; with the key left in place, the second
    // call could not be told from the first.
    h.prefs.deleteKey("Bus3UnLocked");
    on<GameCompleteScript>("CompleteTrigger").UnlockBus();
    EXPECT_FALSE(h.prefs.hasKey("Bus3UnLocked"));  // at most once per run
}

TEST_F(LevelEnd, TheFailTriggerFiresOnceAndRestartReplaysTheSameLevel) {
    start(2);
    h.enter("FailTrigger");
    h.enter("FailTrigger");
    EXPECT_TRUE(h.active("Canvas/Fail"));
    ASSERT_EQ(adCalls().size(), 1u);
    EXPECT_EQ(adCalls()[0].operation, "ShowCallbackOrRequestInterstitial");
    // Emptied so that the restart's ad stands at index 0, apart from the fail dialog's.
    adCalls().clear();

    on<GameFailScript>("FailTrigger").RestartButtonClicked();
    ASSERT_EQ(adCalls().size(), 1u);
    EXPECT_EQ(adCalls()[0].operation, "ShowRequestOrVideoOrCachedInterstitial");
    EXPECT_FALSE(adCalls()[0].loadPending);
    h.runFrames(1);
    EXPECT_EQ(h.world.sceneName(), "Gameplay");
    EXPECT_FALSE(h.active("Canvas/Fail"));  // a fresh load of the level
    EXPECT_TRUE(h.active("Level2"));
    // Restart leaves the stored level at 2, where Next would have made it 3.
    EXPECT_EQ(h.prefs.getInt("CurrentLevel", 1), 2);
}

TEST_F(LevelEnd, FailHomeLoadsTheMenuThenAsksForAnAd) {
    start(1);
    on<GameFailScript>("FailTrigger").HomeButtonClicked();
    ASSERT_EQ(adCalls().size(), 1u);
    // Home asks for a different ad here than in the complete dialog, but in the same order: first
    // the load, then the ad.
    EXPECT_EQ(adCalls()[0].operation, "ShowRequestOrCallbackInterstitial");
    EXPECT_TRUE(adCalls()[0].loadPending);
}

TEST_F(LevelEnd, PauseStopsTimeAndResumeRestoresTimeAndSound) {
    start(1);
    auto& pause = on<PauseDialogueHandler>("Pauser");
    pause.PauseButtonClicked();
    EXPECT_TRUE(h.active("Canvas/Pause"));
    EXPECT_EQ(h.world.timeScale(), 0);
    ASSERT_EQ(adCalls().size(), 1u);
    EXPECT_EQ(adCalls()[0].operation, "ShowRequestOrCallbackInterstitial");
    // The log keeps the time scale of the moment of the call, so a 0 shows that time had stopped
    // before the ad was asked for.
    EXPECT_EQ(adCalls()[0].timeScale, 0);
    EXPECT_EQ(fw::AudioSystem::of(h.world).volume(), 0) << "the engines are not heard in a pause";
    pause.ResumeButtonClicked();
    EXPECT_FALSE(h.active("Canvas/Pause"));
    EXPECT_EQ(h.world.timeScale(), 1);
    EXPECT_EQ(fw::AudioSystem::of(h.world).volume(), 1);
}

// The window losing the focus in this frame, after the harness's own input.
struct FocusLoss : fw::FrameSystem {
    fw::InputState* input = nullptr;
    // Armed by the test for a single frame: readInput clears it, so each loss has to be asked for
    // anew. input must be set before a frame runs with this on.
    bool due = false;
    void readInput(fw::World&) override {
        if (due) input->loseFocus();
        due = false;
    }
};

// Losing the focus pauses a running level as the pause button does, without an ad, the sound
// with it; a dialog already open beside the pause dialog is left as it is, and the setting
// turns it off.
TEST_F(LevelEnd, LosingTheFocusPausesARunningLevelAndLeavesAnOpenDialog) {
    // The dialogs are siblings of the pause dialog, and only Objective starts open. This lets the
    // test open and close each of them by itself.
    ASSERT_TRUE(h.loadText(R"({"objects": [
      {"name": "Dialogs", "children": [{"name": "Objective"}, {"name": "Fuel", "active": false},
        {"name": "Pause", "active": false}, {"name": "Fail", "active": false},
        {"name": "Complete", "active": false}]},
      {"name": "Pauser", "components": [{"type": "PauseDialogueHandler",
        "fields": {"PauseDialogue": {"object": "Dialogs/Pause"}}}]}]})",
                           "FocusTest"));
    FocusLoss focus;
    focus.input = &h.input;
    h.world.addSystem(focus);
    const auto loseFocus = [&] {
        focus.due = true;
        h.runFrames(1);
    };
    fw::AudioSystem& audio = fw::AudioSystem::of(h.world);

    loseFocus();  // the objective dialog is open at the start
    EXPECT_FALSE(h.active("Dialogs/Pause"));
    h.find("Dialogs/Objective")->setActive(false);
    h.runFrames(1);
    EXPECT_FALSE(h.active("Dialogs/Pause")) << "no focus lost, no pause";
    loseFocus();
    EXPECT_TRUE(h.active("Dialogs/Pause"));
    EXPECT_EQ(h.world.timeScale(), 0);
    EXPECT_EQ(audio.volume(), 0);
    EXPECT_TRUE(adCalls().empty()) << adCalls()[0].operation;
    on<PauseDialogueHandler>("Pauser").ResumeButtonClicked();
    EXPECT_FALSE(h.active("Dialogs/Pause"));
    EXPECT_EQ(h.world.timeScale(), 1);
    EXPECT_EQ(audio.volume(), 1);

    // One dialog is open at a time, so each must hold the pause back on its own. It is closed
    // again before the next turn, and after the loop none is left open.
    for (const char* dialog : {"Dialogs/Fuel", "Dialogs/Fail", "Dialogs/Complete"}) {
        h.find(dialog)->setActive(true);
        loseFocus();
        EXPECT_FALSE(h.active("Dialogs/Pause")) << dialog;
        h.find(dialog)->setActive(false);
    }
    // With every dialog closed, only the setting can now prevent the pause. The test had not
    // stored it before, and the focus loss above did pause, so a missing value counts as on.
    h.prefs.setInt("PauseOnFocusLoss", 0);
    loseFocus();
    EXPECT_FALSE(h.active("Dialogs/Pause"));
    EXPECT_EQ(h.world.timeScale(), 1);
    // focus is a local while h lives on in the fixture, so it must leave the world before the test
    // body ends.
    h.world.removeSystem(focus);
}

// From the pause button's pause and from the focus loss's, which also turned the sound down.
TEST_F(LevelEnd, PauseRestartAndHomeSetTimeAndSoundBackBeforeLeaving) {
    start(2);
    fw::AudioSystem& audio = fw::AudioSystem::of(h.world);
    auto& pause = on<PauseDialogueHandler>("Pauser");
    pause.PauseButtonClicked();
    adCalls().clear();
    pause.RestartButtonClicked();
    // Checked before the frame that loads the scene: the click itself must restore the time scale,
    // because a load would carry a stopped clock into the next scene.
    EXPECT_EQ(h.world.timeScale(), 1);
    EXPECT_EQ(adCalls()[0].operation, "ShowRequestOrVideoOrCachedInterstitial");
    EXPECT_FALSE(adCalls()[0].loadPending);
    h.runFrames(1);
    EXPECT_EQ(h.world.sceneName(), "Gameplay");

    adCalls().clear();
    // The restart has loaded the scene anew, so the handler behind pause is gone and has to be
    // looked up again.
    auto& again = on<PauseDialogueHandler>("Pauser");
    again.PauseForFocusLoss();
    EXPECT_EQ(audio.volume(), 0);
    // Drops whatever the pause may have logged, so that index 0 is the ad of the Home button.
    adCalls().clear();
    again.HomeButtonClicked();
    EXPECT_EQ(h.world.timeScale(), 1);
    EXPECT_EQ(audio.volume(), 1) << "the menu is heard again";
    EXPECT_EQ(adCalls()[0].operation, "ShowRequestOrCallbackInterstitial");
    EXPECT_FALSE(adCalls()[0].loadPending);  // the ad first, then the load
    h.runFrames(1);
    EXPECT_EQ(h.world.sceneName(), "MyMenu");
}

// The loading scene waits 5 seconds of game time: a time scale left at a half by the scene
// before makes it twice as long.
TEST_F(LevelEnd, TheLoadingWaitCountsGameTime) {
    fwtest::LevelHarness run;
    ASSERT_TRUE(run.loadText(
        R"({"objects": [{"name": "Loader", "components": [{"type": "LoadMain"}]}]})", "Loading"));
    run.world.setTimeScale(0.5f);
    run.runFrames(1);  // the first frame starts the wait
    // At half speed, 5 seconds of game time take 10 seconds of running. After 9.8 seconds about
    // 4.9 have counted and the scene must still be there; 0.4 more makes about 5.1, past the end
    // of the wait.
    run.runSeconds(9.8);
    EXPECT_EQ(run.world.sceneName(), "Loading");
    run.runSeconds(0.4);
    EXPECT_EQ(run.world.sceneName(), "MyMenu");
}

TEST_F(LevelEnd, AdCallsInASceneWithoutADatamanagerShowNothing) {
    fwtest::LevelHarness run;
    // The handler's PauseDialogue field is left unset too, so the click has to get by without a
    // dialog as well as without a Datamanager.
    ASSERT_TRUE(run.loadText(R"({"objects": [{"name": "Pauser", "components": [
        {"type": "PauseDialogueHandler"}]}]})"));
    run.find("Pauser")->component<PauseDialogueHandler>()->PauseButtonClicked();
    EXPECT_EQ(run.world.timeScale(), 0);  // the handler's own steps still run
    EXPECT_TRUE(adCalls().empty());
}

}  // namespace
