#pragma once
// Starts the level clock: the level controller's "Countdown", once a second. Bound to the
// objective dialog's OK button beside the controller's own handler, so the clock stands still
// behind the dialog; with startAtFirstFrame it starts with the level (for a level that shows no
// objective dialog). Starting it again while it runs changes nothing.

#include "scene/Describe.h"

class LevelClock : public fw::Behaviour {
    FW_BEHAVIOUR(LevelClock)
  public:
    bool startAtFirstFrame = false;

    void StartClock();

  protected:
    void onFirstFrame() override;
};
