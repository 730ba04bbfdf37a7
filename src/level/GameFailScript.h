#pragma once
// The level-fail trigger and the fail dialog's buttons.

#include <string>

#include "scene/Describe.h"

class GameFailScript : public fw::Behaviour {
    FW_BEHAVIOUR(GameFailScript)
    bool isFail = false;  // armed at the first frame, disarmed by the first "Player" entry

  public:
    // What the fail dialog says happened when the player enters this trigger.
    std::string failReason = "The machine went where the level fails.";

    void HomeButtonClicked();
    void RestartButtonClicked();

  protected:
    void onFirstFrame() override { isFail = true; }
    void onTriggerEntry(fw::SceneObject& other) override;
};
