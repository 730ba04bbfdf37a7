#pragma once
// Turns its object about its own vertical axis at `rotationSpeed` degrees per second of game
// time: a turntable, a display stand.

#include "scene/Describe.h"

class car_rotation : public fw::Behaviour {
    FW_BEHAVIOUR(car_rotation)
  public:
    float rotationSpeed = 50;

  protected:
    void onFrame(const fw::FrameTime& t) override;
};
