#pragma once
// The stages of a level's mission, one shown at a time: the first from the level's first
// frame, the next each time the mission object is shown again. The level controller's
// HandlMission hides and shows the mission object when a stage of the mission ends (the grain
// unloaded into the trailer, the last bale collected), so that the stage after it (the way
// to the level's finish) appears then and not before. After the last stage it stays there. A
// mission without stages shows nothing of its own. The stages may lie anywhere in the level:
//
//   "Mission": {"fields": {"MissionStages": {"stages": [
//       {"object": "Level2/Unload"}, {"object": "Level2/Deliver"}]}}}

#include <vector>

#include "scene/Describe.h"

class MissionStages : public fw::Behaviour {
    FW_BEHAVIOUR(MissionStages)
  public:
    std::vector<fw::Ref<fw::SceneObject>> stages;

    // The stage shown now, from 0.
    int stage() const { return stage_; }

  protected:
    void onFirstFrame() override;
    void onEnable() override;

  private:
    void show();

    int stage_ = 0;
    bool started_ = false;  // shown again only counts once the level has begun
};
