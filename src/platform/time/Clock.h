#pragma once

#include "time/FrameTime.h"

namespace fw {

// The engine's frame clock: advances game time by real time x the global time scale, and
// counts how many fixed steps of game time fall due. The time scale belongs to the clock,
// not to a scene, so it outlasts scene loads.
class Clock {
  public:
    // Starts a frame that lasted realDt real seconds; returns its time.
    const FrameTime& advance(float realDt);

    // Fixed steps due this frame (at most kMaxFixedSteps, so a long stall cannot snowball).
    int takeFixedSteps();
    // Counts the fixed step about to run (FrameTime::fixedStep).
    void beginFixedStep() { now_.fixedStep += 1; }

    float timeScale() const { return timeScale_; }
    // Negative scales are taken as 0: time never runs backwards.
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

    // Holds game time still whatever the time scale, from the next frame: a screen of the
    // device's own covers the game (a full-screen ad), as a phone stops a game under another
    // screen. Real time runs on; the time scale is kept and counts again once the hold ends.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    const FrameTime& now() const { return now_; }

    static constexpr int kMaxFixedSteps = 8;

  private:
    FrameTime now_;
    float timeScale_ = 1;
    bool held_ = false;
    double fixedBacklog_ = 0;
};

}  // namespace fw
