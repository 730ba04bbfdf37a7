#pragma once
// A developer's tool: each press of the secondary (right) mouse button saves the game view as a
// high-resolution picture, six times the window's size each way, numbered from 0 in this run
// ("0.png", "1.png", ...) in the data folder's screenshots folder. The count is not kept: every
// run, and every copy of the component, starts again at 0 and overwrites the pictures of the
// last run. A run without a window (headless, tests) has nothing to capture and only logs.

#include "scene/Describe.h"

class TakingScreenShots : public fw::Behaviour {
    FW_BEHAVIOUR(TakingScreenShots)
  public:
    static constexpr int kSuperSize = 6;

  private:
    int current = 0;  // the number of the next picture

  protected:
    void onFrame(const fw::FrameTime&) override;
};
