#pragma once
// Gameplay settings of a scene: a debug switch, the selected level and the controller type.

#include "core/GameEnums.h"
#include "scene/Describe.h"

class _GameplayManager : public fw::Behaviour {
    FW_BEHAVIOUR(_GameplayManager)
  public:
    static fw::Ref<_GameplayManager> Instance;  // the latest created

    bool Debug_Mode = false;
    eLevelSelect selectLevel = eLevelSelect::Level_1;
    eControllerType SelectedController = eControllerType::Fighter_Plane;

  protected:
    void onCreate() override;
    void onFirstFrame() override;
};
