#pragma once
// The loading scene's hand-over: opens the menu 5 seconds after the first frame.

#include "scene/Describe.h"

class LoadMain : public fw::Behaviour {
    FW_BEHAVIOUR(LoadMain)
  public:
    fw::Routine Load();

  protected:
    void onFirstFrame() override { startRoutine("Load"); }
};
