#pragma once
// Blinks the first child of its scene object: shown 4 s after the first frame, hidden 2 s
// later, and so on (hidden 4 s, shown 2 s).

#include "scene/Describe.h"

class enableDisableScript : public fw::Behaviour {
    FW_BEHAVIOUR(enableDisableScript)
  public:
    fw::Routine EnableIt();
    fw::Routine DisableIt();

  protected:
    void onFirstFrame() override;

  private:
    void showFirstChild(bool shown);
};
