#pragma once
// The pause button and the pause dialog's buttons.

#include "scene/Describe.h"

class PauseDialogueHandler : public fw::Behaviour {
    FW_BEHAVIOUR(PauseDialogueHandler)
  public:
    fw::Ref<fw::SceneObject> PauseDialogue;

    void PauseButtonClicked();
    void ResumeButtonClicked();
    void RestartButtonClicked();
    void HomeButtonClicked();
};
