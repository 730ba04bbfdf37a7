/*
 * Shows which levels are open and starts the chosen one. The open count comes from the store and
 * is turned into lock overlays and button states; a click stores the level number and loads the
 * scene that number selects. Unlocking everything writes the count and then rebuilds the locks
 * from it, so the store stays the one source for what is shown.
 */
#include "menus/LevelSelectionHandler.h"

#include "core/Services.h"
#include "core/StoreAddresses.h"
#include "log/Log.h"
#include "menus/MenuAds.h"
#include "scene/World.h"
#include "ui/Button.h"

FW_DEFINE_BEHAVIOUR(LevelSelectionHandler)
void LevelSelectionHandler::describe(fw::Describe<LevelSelectionHandler>& d) {
    d.field("locks", &LevelSelectionHandler::locks)
        .field("Loading", &LevelSelectionHandler::Loading)
        .field("UnlockAll", &LevelSelectionHandler::UnlockAll)
        .method("LevelStatus", &LevelSelectionHandler::LevelStatus)
        .method("UnlockAllLevels", &LevelSelectionHandler::UnlockAllLevels)
        .method("LevelButtonClicked", &LevelSelectionHandler::LevelButtonClicked)
        .method("BackButtonClicked", &LevelSelectionHandler::BackButtonClicked)
        .method("MoreApps", &LevelSelectionHandler::MoreApps)
        .method("LoadAd", &LevelSelectionHandler::LoadAd);
}

void LevelSelectionHandler::onFirstFrame() {
    LevelStatus();
    world().setTimeScale(1);  // reached from a paused or completed level
}

std::string_view LevelSelectionHandler::sceneFor(int level) {
    return level % 2 == 1 ? "GamePlay_City" : "GamePlay_Desert";
}

void LevelSelectionHandler::setLocked(size_t index, bool locked) {
    fw::SceneObject* lock = index < locks.size() ? locks[index].get() : nullptr;
    if (!lock) {
        fw::log("LevelSelectionHandler: no lock for level ", index + 1, "; it is left as it is");
        return;
    }
    // The overlay and its button are set as a pair: an active lock means a button that can't be
    // pressed. LevelButtonClicked makes no lock test itself and relies on this.
    lock->setActive(locked);
    fw::Button* button = lock->parent() ? lock->parent()->component<fw::Button>() : nullptr;
    if (button)
        button->setInteractable(!locked);
    else
        fw::log("LevelSelectionHandler: the lock of level ", index + 1, " sits on no button");
}

void LevelSelectionHandler::LevelStatus() {
    totalLocks = readPref(*this, PrefKeys::totalLocks);
    for (size_t i = 0; i < kLevelCount; ++i) setLocked(i, true);
    // Caps the count at the nine levels. A stored 3 opens indexes 0 to 2, which are levels 1 to 3;
    // 10 gives 9; 0 or less leaves all of them locked.
    const int open = totalLocks >= 10 ? kLevelCount : totalLocks;
    for (int j = 0; j < open && j < kLevelCount; ++j) setLocked(static_cast<size_t>(j), false);
}

void LevelSelectionHandler::UnlockAllLevels() {
    writePref(*this, PrefKeys::totalLocks, kLevelCount);
    // The scene's reference comes first; the search by name serves scenes that leave it empty.
    if (UnlockAll)
        UnlockAll->setActive(false);
    else if (fw::SceneObject* control = world().findWithName("UnlockLevels"))
        control->setActive(false);
    LevelStatus();
}

void LevelSelectionHandler::LevelButtonClicked(int Level_No) {
    if (Level_No < 0 || Level_No >= kLevelCount) {
        fw::log("LevelSelectionHandler: no level at position ", Level_No, " (0 to ",
                kLevelCount - 1, "); the menu stays");
        return;
    }
    // Positions start at 0 and levels at 1: position 4 stores level 5, an odd one, so the city is
    // loaded.
    writePref(*this, PrefKeys::CurrentLevel, Level_No + 1);
    if (Loading) Loading->setActive(true);
    // The scene is picked from the value read back from the store, so the write above has to come
    // first.
    world().loadScene(sceneFor(readPref(*this, PrefKeys::CurrentLevel)));
    LoadAd();
}

void LevelSelectionHandler::BackButtonClicked() {
    LoadAd();
}

void LevelSelectionHandler::MoreApps() {
    openStoreAddress(*this, &StoreAddresses::otherDeveloperPage);
}

void LevelSelectionHandler::LoadAd() {
    showRequestInterstitial(*this);
}
