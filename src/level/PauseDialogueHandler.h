#pragma once
// The pause button and the pause dialog's buttons; a pause turns the sound down, RESUME,
// RESTART and HOME turn it up again. When the window loses the focus (or the
// app goes to the background) while the level runs with no dialog open, the pause dialog shows
// as if the button were pressed, without asking for an ad, and the sound goes quiet with it; a
// dialog already open (any shown sibling of the pause dialog: complete, fail, fuel, objective)
// is left as it is. The setting "PauseOnFocusLoss" (on unless stored 0)
// turns it off.

#include "scene/Describe.h"

class PauseDialogueHandler : public fw::Behaviour {
    FW_BEHAVIOUR(PauseDialogueHandler)
  public:
    fw::Ref<fw::SceneObject> PauseDialogue;

    void PauseButtonClicked();
    void ResumeButtonClicked();
    void RestartButtonClicked();
    void HomeButtonClicked();
    void PauseForFocusLoss();

  protected:
    void onFrame(const fw::FrameTime& t) override;
};
