/*
 * Turns the first entry of an object tagged "Player" into the level controller's completion
 * sequence, and answers the buttons of the complete dialog. The level comes from the live
 * controller, with the stored "CurrentLevel" as the fallback. Moving on stores the next number
 * before the gameplay scene loads, because the controller reads it at creation.
 */
#include "level/GameCompleteScript.h"

#include <algorithm>

#include "core/Services.h"
#include "core/StoredNumber.h"
#include "level/GamePlayScriptNew.h"
#include "level/VehicleUnlocks.h"
#include "log/Log.h"
#include "monetisation/Datamanager.h"
#include "scene/World.h"

bool GameCompleteScript::isBus2Unlocked = false;
bool GameCompleteScript::isBus3Unlocked = false;
bool GameCompleteScript::isBus4Unlocked = false;

FW_DEFINE_BEHAVIOUR(GameCompleteScript)
void GameCompleteScript::describe(fw::Describe<GameCompleteScript>& d) {
    d.method("NextButtonClicked", &GameCompleteScript::NextButtonClicked)
        .method("HomeButtonClicked", &GameCompleteScript::HomeButtonClicked)
        .method("UnlockBus", &GameCompleteScript::UnlockBus);
}

void GameCompleteScript::onFirstFrame() {
    iscomp = true;
    currentLevel = levelPlayed();
}

int GameCompleteScript::levelPlayed() const {
    if (const GamePlayScriptNew* level = GamePlayScriptNew::instance.get()) return level->level();
    return std::max(readPref(*this, PrefKeys::CurrentLevel), 1);
}

void GameCompleteScript::onTriggerEntry(fw::SceneObject& other) {
    if (other.tag() != "Player" || !iscomp) return;
    // Disarmed before the controller is looked up, so later entries do nothing even when none was
    // found.
    iscomp = false;
    if (GamePlayScriptNew* level = GamePlayScriptNew::instance.get())
        level->ShowGameComplete();
    else
        fw::log("GameCompleteScript: no level controller in play");
}

void GameCompleteScript::NextButtonClicked() {
    requestAd(*this, &Datamanager::ShowRequestOrCallbackInterstitial);
    const int n = stored::add(levelPlayed(), 1);
    currentLevel = n;
    writePref(*this, PrefKeys::CurrentLevel, n);
    // Finishing level 8 gives 9, which is still stored, but the menu opens instead of the gameplay
    // scene.
    if (n > 8)
        HomeButtonClicked();
    else
        world().loadScene("Gameplay");
}

void GameCompleteScript::HomeButtonClicked() {
    world().loadScene("MyMenu");
    requestAd(*this, &Datamanager::ShowCallbackOrDefaultOrVideoOrRequestAd);
}

// Uses the level taken at the first frame, or the one after it once NextButtonClicked has run.
void GameCompleteScript::UnlockBus() {
    unlockVehicleFor(*this, currentLevel, {isBus2Unlocked, isBus3Unlocked, isBus4Unlocked});
}
