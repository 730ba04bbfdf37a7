#pragma once
// Keeps exactly one of a level's mission objects shown: the one at `CurrentMission`. At the
// first frame that is the first, whatever the scene held. An index outside the list shows
// none of them, so a stage that is out of range is not shown by mistake.

#include <vector>

#include "scene/Describe.h"

class MissionsManager : public fw::Behaviour {
    FW_BEHAVIOUR(MissionsManager)
  public:
    static fw::Ref<MissionsManager> instance;  // set only while none is live

    std::vector<fw::Ref<fw::SceneObject>> Missions;
    int CurrentMission = 0;

    // Shows Missions[CurrentMission] and hides every other one.
    void MissionSelection();
    // CurrentMission <- index, then MissionSelection(): for a button or a trigger that moves
    // the level on to a later stage.
    void ShowMission(int index);

  protected:
    void onCreate() override;
    void onFirstFrame() override;
};
