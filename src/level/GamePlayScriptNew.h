#pragma once
// The level controller: shows the current level's objects and mission, keeps the coin balance on
// screen, ticks the level clock, and runs the level-complete and level-fail sequences. It tells
// watchers how the level stands through LevelStatus.

#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioSource.h"
#include "core/PrefKeys.h"
#include "level/LevelStatus.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class GamePlayScriptNew : public LevelStatus {
    FW_BEHAVIOUR(GamePlayScriptNew)
  public:
    static fw::Ref<GamePlayScriptNew> instance;

    std::vector<fw::Ref<fw::SceneObject>> Levels;    // element i: level i + 1
    std::vector<fw::Ref<fw::SceneObject>> Missions;  // element i: the mission of level i + 1

  private:
    // The level played: "CurrentLevel" as read at creation, brought into the levels the scene
    // holds (at least 1, at most the number of Levels). It is the level shown, paid, opened,
    // unlocked and moved on from.
    int currentLevel = 1;
    bool completed_ = false;  // this play has run its level-complete sequence

  public:
    float Timer = 0;         // level time left, in whole seconds
    int CashPerLevel = 500;  // completing a level pays this times its number into "UserCash"
    fw::Ref<fw::TextLabel> TimeText;
    fw::Ref<fw::TextLabel> coinsText;
    fw::Ref<fw::SceneObject> TimeBar;
    fw::Ref<fw::SceneObject> GameCompleteDialogue;
    fw::Ref<fw::SceneObject> GameFailDialogue;
    fw::Ref<fw::SceneObject> ObjectiveDialogue;
    fw::Ref<fw::SceneObject> FuelDialogue;
    fw::Ref<fw::SceneObject> NotEnoughMoney;
    fw::Ref<fw::SceneObject> ConnectBtn;
    // What the dialogs say about how the level ended: the fail dialog's reason label and the
    // reason it shows when the clock runs out, the fuel dialog's empty-tank note, and the
    // complete dialog's note that the next level is open (shown only when this play opened it).
    fw::Ref<fw::TextLabel> FailReasonText;
    std::string clockFailReason = "The clock ran out.";
    fw::Ref<fw::SceneObject> FuelEmptyNote;
    fw::Ref<fw::SceneObject> NextLevelOpenNote;
    static constexpr std::string_view COINS_PREFS = PrefKeys::Coins.name;
    fw::Ref<fw::AudioSource> completeSound;
    static bool isBus2Unlocked;
    static bool isBus3Unlocked;
    static bool isBus4Unlocked;

    // The coin balance under "Coins"; setting it also refreshes the coin text.
    int Coins() const;
    void Coins(int value);

    void HandlMission();
    // The level-complete sequence, once per play: a task that goes on counting past its end
    // calls it again on every entry, and those calls change nothing.
    void ShowGameComplete();
    void GameCompleteAD();
    void GameOverAD();
    // The level-fail sequence with the reason the fail dialog gives for it.
    void FailLevel(std::string_view reason);
    // Opens the fuel dialog; its empty-tank note shows only when the tank ran dry.
    void ShowFuelDialogue(bool tankEmpty);
    void UserCash(int Reward);
    void UnlockBus();
    void Countdown();
    void OkButtonClicked();
    void petrolIconClicked();

    int level() const override { return currentLevel; }
    Stage stage() const override;
    float clockSeconds() const override { return Timer; }
    std::string clockText() const override;
    bool clockRunning() const override { return isCallPending("Countdown"); }
    int coins() const override { return Coins(); }

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(const fw::FrameTime&) override;

  private:
    void showCoins();
    // The stored level brought to 1 and up, and to the last of Levels where the list has any.
    int levelToPlay(int stored) const;
    // Shows element `level` - 1 of the list and hides the others; a level outside the list is
    // taken as the nearest one there is, so a damaged "CurrentLevel" never reads out of bounds.
    static void showOnly(std::vector<fw::Ref<fw::SceneObject>>& list, int level, const char* what);
};
