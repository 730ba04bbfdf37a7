#include "level/GameCompleteScript.h"

#include "core/Services.h"
#include "level/GamePlayScriptNew.h"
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
    currentLevel = prefs(*this).getInt("CurrentLevel", 1);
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
    const int n = prefs(*this).getInt("CurrentLevel", 1) + 1;
    currentLevel = n;
    prefs(*this).setInt("CurrentLevel", n);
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
    fw::PreferenceStore& store = prefs(*this);
    if (!isBus2Unlocked && currentLevel == 3) {
        isBus2Unlocked = true;
        store.setInt("Bus2UnLocked", 1);
    } else if (!isBus3Unlocked && currentLevel == 5) {
        isBus3Unlocked = true;
        store.setInt("Bus3UnLocked", 1);
    } else if (!isBus4Unlocked && currentLevel == 7) {
        isBus4Unlocked = true;
        store.setInt("Bus4UnLocked", 1);
    }
}
