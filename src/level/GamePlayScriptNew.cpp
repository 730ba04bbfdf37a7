/*
 * Runs one play of a level, from choosing its objects to its end. Creation reads the stored level
 * and shows the matching level and mission objects. From then on the clock, the triggers and the
 * dialog buttons call in from outside, many of them through the method names registered in
 * describe. Completion pays and unlocks at once and shows its dialog after a delay, while failure
 * shows its dialog immediately. Progress and money live in stored preferences, so they outlast the
 * scene; the dialogs and the pending delayed calls are what stage() reads its answer from.
 */
#include "level/GamePlayScriptNew.h"

#include <algorithm>

#include "core/Services.h"
#include "core/StoredNumber.h"
#include "format/NumberFormat.h"
#include "input/InputState.h"
#include "level/VehicleUnlocks.h"
#include "log/Log.h"
#include "monetisation/Datamanager.h"
#include "scene/Singleton.h"
#include "scene/World.h"

fw::Ref<GamePlayScriptNew> GamePlayScriptNew::instance;
bool GamePlayScriptNew::isBus2Unlocked = false;
bool GamePlayScriptNew::isBus3Unlocked = false;
bool GamePlayScriptNew::isBus4Unlocked = false;

FW_DEFINE_BEHAVIOUR(GamePlayScriptNew)
void GamePlayScriptNew::describe(fw::Describe<GamePlayScriptNew>& d) {
    d.inherit<LevelStatus>()
        .field("Levels", &GamePlayScriptNew::Levels)
        .field("Missions", &GamePlayScriptNew::Missions)
        // Whole seconds, counted down to exactly 0; up to 2^24 a float holds each of them.
        .field("Timer", &GamePlayScriptNew::Timer)
        .range(0, 16'777'216)
        .whole()
        .field("CashPerLevel", &GamePlayScriptNew::CashPerLevel)
        .range(0, 1'000'000)
        .field("TimeText", &GamePlayScriptNew::TimeText)
        .field("coinsText", &GamePlayScriptNew::coinsText)
        .field("TimeBar", &GamePlayScriptNew::TimeBar)
        .field("GameCompleteDialogue", &GamePlayScriptNew::GameCompleteDialogue)
        .field("GameFailDialogue", &GamePlayScriptNew::GameFailDialogue)
        .field("ObjectiveDialogue", &GamePlayScriptNew::ObjectiveDialogue)
        .field("FuelDialogue", &GamePlayScriptNew::FuelDialogue)
        .field("NotEnoughMoney", &GamePlayScriptNew::NotEnoughMoney)
        .field("ConnectBtn", &GamePlayScriptNew::ConnectBtn)
        .field("FailReasonText", &GamePlayScriptNew::FailReasonText)
        .field("clockFailReason", &GamePlayScriptNew::clockFailReason)
        .field("FuelEmptyNote", &GamePlayScriptNew::FuelEmptyNote)
        .field("NextLevelOpenNote", &GamePlayScriptNew::NextLevelOpenNote)
        .field("completeSound", &GamePlayScriptNew::completeSound)
        .method("HandlMission", &GamePlayScriptNew::HandlMission)
        .method("ShowGameComplete", &GamePlayScriptNew::ShowGameComplete)
        .method("GameCompleteAD", &GamePlayScriptNew::GameCompleteAD)
        .method("GameOverAD", &GamePlayScriptNew::GameOverAD)
        .method("UserCash", &GamePlayScriptNew::UserCash)
        .method("UnlockBus", &GamePlayScriptNew::UnlockBus)
        .method("Countdown", &GamePlayScriptNew::Countdown)
        .method("OkButtonClicked", &GamePlayScriptNew::OkButtonClicked)
        .method("petrolIconClicked", &GamePlayScriptNew::petrolIconClicked);
}

namespace {

// References the scene leaves unset are skipped, so a level may do without any of the optional
// dialogs and notes.
void setActive(const fw::Ref<fw::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

void GamePlayScriptNew::onCreate() {
    fw::claimInstance(instance, *this, fw::SingletonRule::WhenEmpty);
    const int stored = readPref(*this, PrefKeys::CurrentLevel);
    showOnly(Levels, stored, "Levels");
    // Brings the number into the same bounds showOnly applies to Levels, so the level paid for is
    // the level on screen.
    currentLevel = levelToPlay(stored);
    HandlMission();
}

// An empty list would give std::clamp an upper bound of 0 below its lower bound of 1, which is
// undefined, so only the lower bound is applied then. With 5 levels, a stored 0 becomes 1 and a
// stored 9 becomes 5.
int GamePlayScriptNew::levelToPlay(int stored) const {
    if (Levels.empty()) return std::max(stored, 1);
    return std::clamp(stored, 1, static_cast<int>(Levels.size()));
}

void GamePlayScriptNew::HandlMission() {
    showOnly(Missions, readPref(*this, PrefKeys::CurrentLevel), "Missions");
}

void GamePlayScriptNew::showOnly(std::vector<fw::Ref<fw::SceneObject>>& list, int level,
                                 const char* what) {
    // The wanted entry is hidden too, even if it is already showing. Its reactivation below is
    // what MissionStages counts as being shown again, so leaving a visible entry alone would stop
    // the mission from moving to its next stage.
    for (auto& o : list) setActive(o, false);
    if (list.empty()) return;
    const int last = static_cast<int>(list.size());
    if (level < 1 || level > last) {
        fw::log("GamePlayScriptNew: level ", level, " has no entry in ", what, " (1 to ", last,
                "); showing level ", std::clamp(level, 1, last));
        level = std::clamp(level, 1, last);
    }
    setActive(list[level - 1], true);
}

void GamePlayScriptNew::onFirstFrame() {
    showCoins();
}

void GamePlayScriptNew::onFrame(const fw::FrameTime&) {
    const fw::InputState* input = world().service<fw::InputState>();
    if (!input || !input->backWentDown()) return;
    // The back button quits only on a phone or in the editor; elsewhere the press is ignored and
    // no ad is requested.
    if (input->platform() != fw::Platform::Phone && input->platform() != fw::Platform::Editor)
        return;
    requestAd(*this, &Datamanager::ShowRequestOrVideoOrCachedInterstitial);
    world().service<fw::InputState>()->requestQuit();
}

int GamePlayScriptNew::Coins() const {
    return readPref(*this, PrefKeys::Coins);
}

void GamePlayScriptNew::Coins(int value) {
    writePref(*this, PrefKeys::Coins, value);
    // The label is refreshed from the stored balance rather than from the argument, so it shows
    // what a later read will return.
    showCoins();
}

void GamePlayScriptNew::showCoins() {
    if (coinsText) coinsText->setText(std::to_string(readPref(*this, PrefKeys::Coins)));
}

void GamePlayScriptNew::Countdown() {
    Timer -= 1;
    // The repeating call is cancelled by name, so the clock raises the failure once. The method
    // then carries on, which lets the label reach "00:00" behind the dialog.
    if (Timer == 0) {
        cancelCalls("Countdown");
        FailLevel(clockFailReason);
    }
    if (!TimeText) return;
    const int t = static_cast<int>(Timer);
    // 125 seconds read "02:05" and 45 seconds read "00:45".
    if (Timer >= 60)
        TimeText->setText(fw::formatTwoDigits(t / 60, culture(*this)) + ":" +
                          fw::formatTwoDigits(t % 60, culture(*this)));
    else
        TimeText->setText("00:" + fw::formatTwoDigits(t % 60, culture(*this)));
}

void GamePlayScriptNew::ShowGameComplete() {
    // Without this guard, every repeated call would pay the reward again and schedule another
    // dialog.
    if (completed_) return;
    completed_ = true;
    const int level = currentLevel;
    // Progress moves only when the level played is the newest one open: with 3 stored, finishing
    // level 3 writes 4, while replaying level 2 leaves the 3 alone.
    const bool opensNext = readPref(*this, PrefKeys::totalLocks) == level;
    if (opensNext) writePref(*this, PrefKeys::totalLocks, stored::add(level, 1));
    // The last level has none after it to open.
    setActive(NextLevelOpenNote,
              opensNext && (Levels.empty() || level < static_cast<int>(Levels.size())));
    // The product is formed in 64 bits and clamped afterwards, so it cannot overflow an int on the
    // way. Level 3 at 500 pays 1500.
    UserCash(stored::clamp(int64_t{level} * CashPerLevel));
    UnlockBus();
    // Reward and unlocks are already written at this point, so leaving during the 3.5 second wait
    // loses none of them. While the call is pending, stage() reports Completing.
    callLater("GameCompleteAD", 3.5f);
}

void GamePlayScriptNew::GameCompleteAD() {
    if (completeSound) completeSound->play();
    setActive(GameCompleteDialogue, true);
    // The game stays frozen behind the dialog until something sets the time scale again, as
    // OkButtonClicked does.
    world().setTimeScale(0);
    setActive(TimeBar, false);
    requestAd(*this, &Datamanager::ShowRequestOrCallbackInterstitial);
}

void GamePlayScriptNew::GameOverAD() {
    setActive(GameFailDialogue, true);
    if (completeSound) completeSound->play();
    requestAd(*this, &Datamanager::ShowCallbackOrRequestInterstitial);
    setActive(TimeBar, false);
}

void GamePlayScriptNew::FailLevel(std::string_view reason) {
    if (FailReasonText) FailReasonText->setText(std::string(reason));
    GameOverAD();
}

void GamePlayScriptNew::ShowFuelDialogue(bool tankEmpty) {
    // Set on each opening, so a note left from an empty tank does not linger when the petrol icon
    // opens the dialog.
    setActive(FuelEmptyNote, tankEmpty);
    setActive(FuelDialogue, true);
}

// Adds to the "UserCash" balance, which is separate from the "Coins" balance on screen, so the
// coin label needs no refresh.
void GamePlayScriptNew::UserCash(int Reward) {
    writePref(*this, PrefKeys::UserCash, stored::add(readPref(*this, PrefKeys::UserCash), Reward));
}

void GamePlayScriptNew::UnlockBus() {
    unlockVehicleFor(*this, currentLevel, {isBus2Unlocked, isBus3Unlocked, isBus4Unlocked});
}

void GamePlayScriptNew::OkButtonClicked() {
    world().setTimeScale(1);
    setActive(ObjectiveDialogue, false);
}

LevelStatus::Stage GamePlayScriptNew::stage() const {
    auto shown = [](const fw::Ref<fw::SceneObject>& o) { return o && o->activeInScene(); };
    // The complete dialog is tested first, so it wins if both dialogs are showing.
    if (shown(GameCompleteDialogue)) return Stage::Complete;
    if (shown(GameFailDialogue)) return Stage::Failed;
    // The pending call, not completed_, marks the wait, since completed_ stays set for the rest of
    // the play.
    return isCallPending("GameCompleteAD") ? Stage::Completing : Stage::Playing;
}

std::string GamePlayScriptNew::clockText() const {
    return TimeText ? TimeText->getText() : "";
}

void GamePlayScriptNew::petrolIconClicked() {
    ShowFuelDialogue(false);
}
