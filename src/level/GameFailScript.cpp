/*
 * Reports the first "Player" entry to the level controller as a failed level, handing over this
 * trigger's own reason for the dialog, and serves the dialog's home and restart buttons.
 */
#include "level/GameFailScript.h"

#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "monetisation/Datamanager.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(GameFailScript)
void GameFailScript::describe(fw::Describe<GameFailScript>& d) {
    d.field("failReason", &GameFailScript::failReason)
        .method("HomeButtonClicked", &GameFailScript::HomeButtonClicked)
        .method("RestartButtonClicked", &GameFailScript::RestartButtonClicked);
}

void GameFailScript::onTriggerEntry(fw::SceneObject& other) {
    if (other.tag() != "Player" || !isFail) return;
    isFail = false;
    if (GamePlayScriptNew* level = GamePlayScriptNew::instance.get())
        level->FailLevel(failReason);
    else
        fw::log("GameFailScript: no level controller in play");
}

void GameFailScript::HomeButtonClicked() {
    world().loadScene("MyMenu");
    requestAd(*this, &Datamanager::ShowRequestOrCallbackInterstitial);
}

void GameFailScript::RestartButtonClicked() {
    requestAd(*this, &Datamanager::ShowRequestOrVideoOrCachedInterstitial);
    // Reloads the scene in play by its index; "CurrentLevel" is not written here, so the restart
    // reads the same level.
    world().loadScene(world().sceneIndex());
}
