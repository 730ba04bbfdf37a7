#pragma once
// Names the widgets of a dialog for the scene; nothing reads them.

#include "scene/Describe.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"

class MainUI_ViewPresenter : public fw::Behaviour {
    FW_BEHAVIOUR(MainUI_ViewPresenter)
  public:
    fw::Ref<fw::TextLabel> Timer_Text;
    fw::Ref<fw::Button> btn_pauseButton;
    fw::Ref<fw::TextLabel> LevelText;
};
