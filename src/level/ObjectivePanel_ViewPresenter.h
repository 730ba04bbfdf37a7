#pragma once
// Names the widgets of a dialog for the scene; nothing reads them.

#include "scene/Describe.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"

class ObjectivePanel_ViewPresenter : public fw::Behaviour {
    FW_BEHAVIOUR(ObjectivePanel_ViewPresenter)
  public:
    fw::Ref<fw::TextLabel> objective_text;
    fw::Ref<fw::Button> ok_btn;
};
