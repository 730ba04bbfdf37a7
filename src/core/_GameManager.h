#pragma once
// Holds the game state, sets the time scale back to 1 when created, and offers a timed
// activation routine.

#include "core/GameEnums.h"
#include "scene/Describe.h"

class _GameManager : public fw::Behaviour {
    FW_BEHAVIOUR(_GameManager)
  public:
    static fw::Ref<_GameManager> Instance;  // the latest created

    eGameState currentGameState = eGameState::MainMenu;

    // A routine that activates go after `time` seconds of game time; it does nothing until the
    // caller starts it (startRoutine).
    fw::Routine Timer_To_Activate_Object(float time, fw::Ref<fw::SceneObject> go);

  protected:
    void onCreate() override;
};
