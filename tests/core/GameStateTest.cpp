// Game-wide holders: the gameplay manager's level, the timed activation, the blinking child.
#include <gtest/gtest.h>

#include "Harness.h"
#include "core/_DataManager.h"
#include "core/_GameManager.h"
#include "core/_GameplayManager.h"
#include "core/enableDisableScript.h"

namespace {

// Checks three scripts by loading small JSON scenes into a headless harness and reading the state
// they leave behind. The fixture registers the script types first, because the scenes name them as
// strings. One test uses the fixture's own harness, while the table-driven ones build a new
// harness per case so that no world carries over. The managers are reached through their static
// Instance, which is set once a scene holding them has loaded.
class GameState : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& types = fw::TypeRegistry::global();
        types.add<_DataManager>();
        types.add<_GameManager>();
        types.add<_GameplayManager>();
        types.add<enableDisableScript>();
    }
    fwtest::Harness h;
};

TEST_F(GameState, GameplayManagerTakesTheStoredLevelUnlessDebugging) {
    struct Case {
        bool debug;
        int stored;  // -1: absent
        eLevelSelect expected;
    };
    for (const Case& c :
         {Case{false, -1, eLevelSelect::Level_1}, Case{false, 4, eLevelSelect::Level_5},
          Case{true, 4, eLevelSelect::Level_3}}) {
        fwtest::Harness run;
        // Stored before the scene loads, so the value is there whenever the manager reads it.
        // Levels count from zero: a stored 4 gives Level_5, and the scene's selectLevel of 2 gives
        // Level_3.
        if (c.stored >= 0) run.prefs.setInt("CurrentLevelNo", c.stored);
        // Instance is static and shared by all cases, so it is cleared before this case's scene
        // brings its own _DataManager.
        _DataManager::Instance.reset();
        ASSERT_TRUE(run.loadText(std::string(R"({"objects": [
            {"name": "Data", "components": [{"type": "_DataManager"}]},
            {"name": "Gameplay", "components": [{"type": "_GameplayManager", "fields": {
                "selectLevel": 2, "Debug_Mode": )") +
                                 (c.debug ? "true" : "false") + "}}]}]}"));
        run.runFrames(1);
        EXPECT_EQ(_GameplayManager::Instance->selectLevel, c.expected);
    }
}

TEST_F(GameState, GameManagerResetsTheTimeScaleAndActivatesOnItsTimer) {
    // Zero beforehand, so the 1 expected after the load can only come from the load itself; no
    // frame has run by then.
    h.world.setTimeScale(0);
    ASSERT_TRUE(
        h.loadText(R"({"objects": [{"name": "Game", "components": [{"type": "_GameManager"}]},
                                           {"name": "Flag", "active": false}]})"));
    EXPECT_EQ(h.world.timeScale(), 1);
    fw::SceneObject* flag = h.find("Flag");
    h.world.setTimeScale(0);
    _GameManager& gm = *_GameManager::Instance;
    gm.startRoutine(gm.Timer_To_Activate_Object(2, flag));
    h.runSeconds(5);
    EXPECT_FALSE(flag->switchedOn());  // game time has not moved
    h.world.setTimeScale(1);
    // The 2 s timer counts from here, as the 5 s at scale 0 added nothing: still off at 1.9 s, on
    // by 2.1 s.
    h.runSeconds(1.9);
    EXPECT_FALSE(flag->switchedOn());
    h.runSeconds(0.2);
    EXPECT_TRUE(flag->switchedOn());
}

TEST_F(GameState, BlinkingChildIsShownAfterFourSecondsAndHiddenTwoSecondsLater) {
    for (bool startsVisible : {true, false}) {
        fwtest::Harness run(FW_ASSET_DIR, 0.05f);
        ASSERT_TRUE(run.loadText(std::string(R"({"objects": [{"name": "Hint", "components": [
            {"type": "enableDisableScript"}], "children": [{"name": "Arrow", "active": )") +
                                 (startsVisible ? "true" : "false") + "}]}]}"));
        fw::SceneObject* arrow = run.find("Hint/Arrow");
        // The first frame (at 0.05 s) starts the cycle; sample every half second from 0.5 s.
        std::string seen;
        for (int i = 0; i < 26; ++i) {
            run.runSeconds(0.5);
            seen += arrow->switchedOn() ? '1' : '0';
        }
        // Shown from 4 s, hidden at 6 s, shown at 10 s, hidden at 12 s.
        const std::string head = startsVisible ? "11111111" : "00000000";
        // Changes fall at 4.05, 6.05, 10.05 and 12.05 s, just after a sample, so the one at 4.0 s
        // still shows the starting state. That gives 8 + 4 + 8 + 4 + 2 = 26 samples.
        EXPECT_EQ(seen, head + "1111" + "00000000" + "1111" + "00") << startsVisible;
    }
}

}  // namespace
