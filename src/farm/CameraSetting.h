#pragma once
// A machine's camera distances: the driving camera follows it at this height and distance,
// looking at Height x viewHeightRatio above it. At its first frame it gives them to the scene's
// driving camera; the camera takes the driven machine's own values again whenever it switches.

#include "scene/Describe.h"

class CameraSetting : public fw::Behaviour {
    FW_BEHAVIOUR(CameraSetting)
  public:
    float Height = 0;
    float Distance = 0;
    float viewHeightRatio = 0;

  protected:
    void onFirstFrame() override;
};
