#pragma once
// A close button's handler for a panel that nothing else closes (the fuel dialog, the
// not-enough-money message): Close hides the object it sits on, and Open shows it again (a task's
// stop button brings its start button back; a harvest level's start gives the trolley its grain
// bin).

#include "scene/Describe.h"

class DialogCloser : public fw::Behaviour {
    FW_BEHAVIOUR(DialogCloser)
  public:
    void Close();
    void Open();
};
