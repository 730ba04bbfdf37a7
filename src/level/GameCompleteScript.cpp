#include "level/GameCompleteScript.h"

#include "core/Services.h"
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
    currentLevel = readPref(*this, PrefKeys::CurrentLevel);
}

void GameCompleteScript::onTriggerEntry(fw::SceneObject& other) {
    if (other.tag() != "Player" || !iscomp) return;
    iscomp = false;
    if (GamePlayScriptNew* level = GamePlayScriptNew::instance.get())
        level->ShowGameComplete();
    else
        fw::log("GameCompleteScript: no level controller in play");
}

void GameCompleteScript::NextButtonClicked() {
    requestAd(*this, &Datamanager::ShowRequestOrCallbackInterstitial);
    const int n = readPref(*this, PrefKeys::CurrentLevel) + 1;
    currentLevel = n;
    writePref(*this, PrefKeys::CurrentLevel, n);
    if (n > 8)
        HomeButtonClicked();
    else
        world().loadScene("Gameplay");
}

void GameCompleteScript::HomeButtonClicked() {
    world().loadScene("MyMenu");
    requestAd(*this, &Datamanager::ShowCallbackOrDefaultOrVideoOrRequestAd);
}

void GameCompleteScript::UnlockBus() {
    unlockVehicleFor(*this, currentLevel, {isBus2Unlocked, isBus3Unlocked, isBus4Unlocked});
}
