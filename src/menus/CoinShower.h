#pragma once
// A shower of coins over the screen, played once each time its object is shown: every coin
// (an interface element placed above the top of the screen in the scene) falls from where the
// scene put it, at its own pace, and after `seconds` the object hides itself again. Runs on
// real time, as the menu's other effects do.

#include <vector>

#include "scene/Describe.h"
#include "ui/UiRect.h"

class CoinShower : public fw::Behaviour {
    FW_BEHAVIOUR(CoinShower)
  public:
    std::vector<fw::Ref<fw::UiRect>> coins;
    float fallSpeed = 700;  // canvas units per second, for the slowest coin
    float seconds = 2.5f;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame(const fw::FrameTime& t) override;

  private:
    std::vector<fw::Vec2> starts_;  // each coin's place in the scene
    float elapsed_ = 0;
};
