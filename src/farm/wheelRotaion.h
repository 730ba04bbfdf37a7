#pragma once
// Spins its object about its own x axis (a wheel) at `speed` degrees per second of game time;
// the speed is 500 from the first frame on, whatever the scene held.

#include "scene/Describe.h"

class wheelRotaion : public fw::Behaviour {
    FW_BEHAVIOUR(wheelRotaion)
  public:
    float speed = 0;

  protected:
    void onFirstFrame() override { speed = 500; }
    void onFrame(const fw::FrameTime& t) override;
};
