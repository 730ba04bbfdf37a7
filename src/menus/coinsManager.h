#pragma once
// The coin balance "Coins" on the menu's two coin texts (the main menu's and the vehicle
// screen's), kept up to date every frame.

#include "scene/Describe.h"
#include "ui/TextLabel.h"

class coinsManager : public fw::Behaviour {
    FW_BEHAVIOUR(coinsManager)
  public:
    fw::Ref<fw::TextLabel> CoinsMainMenu;
    fw::Ref<fw::TextLabel> CarSelectionCoins;

  protected:
    void onFirstFrame() override { show(); }
    void onFrame(const fw::FrameTime&) override { show(); }

  private:
    void show();
    // The balance last written, so that a steady balance costs no text each frame.
    long long shown_ = -1LL << 40;
};
