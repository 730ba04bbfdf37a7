#pragma once
// Names the widgets of a dialog for the scene; nothing reads them.

#include "scene/Describe.h"
#include "ui/Button.h"

class Gameover_ViewPresenter : public fw::Behaviour {
    FW_BEHAVIOUR(Gameover_ViewPresenter)
  public:
    fw::Ref<fw::Button> restartLevel_btn;
    fw::Ref<fw::Button> mainMenu_btn;
    fw::Ref<fw::Button> _removeAds;
};
