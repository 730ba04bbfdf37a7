#pragma once
// The level-complete trigger and the complete dialog's buttons.

#include "scene/Describe.h"

class GameCompleteScript : public fw::Behaviour {
    FW_BEHAVIOUR(GameCompleteScript)
    bool iscomp = false;   // armed at the first frame, disarmed by the first "Player" entry
    int currentLevel = 1;  // the level played, taken at the first frame

  public:
    static bool isBus2Unlocked;
    static bool isBus3Unlocked;
    static bool isBus4Unlocked;

    void NextButtonClicked();
    void HomeButtonClicked();
    void UnlockBus();

  protected:
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;

  private:
    // The level the level controller plays; without one, "CurrentLevel" from 1 up.
    int levelPlayed() const;
};
