#include "time/Clock.h"

#include <algorithm>

namespace fw {

const FrameTime& Clock::advance(float realDt) {
    realDt = std::max(realDt, 0.0f);
    now_.realDt = realDt;
    now_.dt = held_ ? 0 : realDt * timeScale_;
    now_.realTime += realDt;
    now_.gameTime += now_.dt;
    now_.frame += 1;
    fixedBacklog_ += now_.dt;
    return now_;
}

int Clock::takeFixedSteps() {
    // A tiny tolerance keeps 60 Hz frames from losing a step to rounding.
    const double step = kFixedStep;
    int steps = static_cast<int>((fixedBacklog_ + 1e-9) / step);
    fixedBacklog_ -= steps * step;
    if (steps > kMaxFixedSteps) {
        steps = kMaxFixedSteps;
        fixedBacklog_ = 0;
    }
    return steps;
}

}  // namespace fw
