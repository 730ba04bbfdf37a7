#pragma once

namespace fw {

// The time of one frame, handed to every frame update. Only the main loop reads the system
// clock; everything else receives this.
struct FrameTime {
    float dt = 0;         // game seconds this frame: real frame time x time scale (0 held)
    float realDt = 0;     // real seconds this frame, whatever the time scale
    double gameTime = 0;  // game seconds since the engine started
    double realTime = 0;  // real seconds since the engine started
    long long frame = 0;  // number of this frame, from 1
    // Number of the fixed step running now or run last, from 1 (0 before the first): events
    // of one physics step share it.
    long long fixedStep = 0;
};

// Physics and the other fixed-rate work step in this much game time.
inline constexpr float kFixedStep = 0.02f;

}  // namespace fw
