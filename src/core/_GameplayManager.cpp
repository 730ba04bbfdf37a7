#include "core/_GameplayManager.h"

#include "core/Services.h"
#include "core/_DataManager.h"
#include "log/Log.h"
#include "scene/Singleton.h"

fw::Ref<_GameplayManager> _GameplayManager::Instance;

FW_DEFINE_BEHAVIOUR(_GameplayManager)
void _GameplayManager::describe(fw::Describe<_GameplayManager>& d) {
    d.field("Debug_Mode", &_GameplayManager::Debug_Mode)
        .field("selectLevel", &_GameplayManager::selectLevel)
        .field("SelectedController", &_GameplayManager::SelectedController);
}

void _GameplayManager::onCreate() {
    fw::claimInstance(Instance, *this, fw::SingletonRule::LastCreated);
}

void _GameplayManager::onFirstFrame() {
    if (Debug_Mode) return;
    _DataManager* data = _DataManager::Instance.get();
    if (!data) {
        // The first scene of the game holds the data manager; without it the level stays.
        fw::log("_GameplayManager: no _DataManager in play; selectLevel stays as set");
        return;
    }
    // The stored number is taken as the level as it stands, without a bound.
    selectLevel = static_cast<eLevelSelect>(readPref(*this, data->_currentLevelNoPrefKey, 0));
}
