/*
 * Shows one mission object out of a list, starting with the first and moving on when ShowMission
 * is called with another index. Each change passes through MissionSelection, which sets the whole
 * list again from CurrentMission.
 */
#include "level/MissionsManager.h"

#include "log/Log.h"
#include "scene/SceneObject.h"
#include "scene/Singleton.h"

fw::Ref<MissionsManager> MissionsManager::instance;

FW_DEFINE_BEHAVIOUR(MissionsManager)
void MissionsManager::describe(fw::Describe<MissionsManager>& d) {
    d.field("Missions", &MissionsManager::Missions)
        .field("CurrentMission", &MissionsManager::CurrentMission)
        .method("MissionSelection", &MissionsManager::MissionSelection)
        .method("ShowMission", &MissionsManager::ShowMission);
}

void MissionsManager::onCreate() {
    fw::claimInstance(instance, *this, fw::SingletonRule::WhenEmpty);
}

void MissionsManager::onFirstFrame() {
    // Overrides any value the scene gave the field.
    CurrentMission = 0;
    MissionSelection();
}

void MissionsManager::MissionSelection() {
    // The negative test comes first, because a cast of -1 to size_t would give a huge number.
    if (CurrentMission < 0 || static_cast<size_t>(CurrentMission) >= Missions.size())
        fw::log("MissionsManager on ", object().name(), ": mission ", CurrentMission,
                " is outside its ", Missions.size(), " missions; none is shown");
    for (size_t i = 0; i < Missions.size(); ++i) {
        // A missing entry is logged and skipped, so the others are still switched.
        if (fw::SceneObject* mission = Missions[i].get())
            mission->setActive(static_cast<int>(i) == CurrentMission);
        else
            fw::log("MissionsManager on ", object().name(), ": mission ", i, " is missing");
    }
}

void MissionsManager::ShowMission(int index) {
    CurrentMission = index;
    MissionSelection();
}
