#pragma once
// One item button of the bonus panel: the button on its own object and the text label on its
// first child, numbered by the panel with the item it pays.

#include "scene/Describe.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"

class BonusButton : public fw::Behaviour {
    FW_BEHAVIOUR(BonusButton)
  public:
    int _bonusId = 0;
    fw::Ref<fw::Button> _bonusButton;
    fw::Ref<fw::TextLabel> _bonusText;

  protected:
    void onCreate() override;
};
