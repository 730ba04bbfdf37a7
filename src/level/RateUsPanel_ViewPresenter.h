#pragma once
// Names the widgets of a dialog for the scene; nothing reads them.

#include "scene/Describe.h"

class RateUsPanel_ViewPresenter : public fw::Behaviour {
    FW_BEHAVIOUR(RateUsPanel_ViewPresenter)
  public:
};
