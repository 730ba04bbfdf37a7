#pragma once
// Names the widgets of a dialog for the scene; nothing reads them.

#include "scene/Describe.h"
#include "ui/TextLabel.h"

class PausePanel_ViewPresenter : public fw::Behaviour {
    FW_BEHAVIOUR(PausePanel_ViewPresenter)
  public:
    fw::Ref<fw::TextLabel> _objectiveText;
};
