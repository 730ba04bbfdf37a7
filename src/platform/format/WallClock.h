#pragma once
// The local date and time the game reads for its calendar rules (the daily bonus). By default
// the system's clock; set for a run, it reads the given moment when the engine starts and runs
// on with the engine's real time, so a scripted run at a fixed frame step reads the same
// moments every time, and a later day can be tried without waiting for it.

#include <optional>

#include "format/DateTime.h"

namespace fw {

class WallClock {
  public:
    // The system's clock.
    WallClock() = default;
    // Starts at `start` when the engine's real time is 0.
    explicit WallClock(LocalDateTime start) : start_(start) {}

    // The local date and time now, to the second; `realSeconds` is the engine's real time
    // since it started (FrameTime::realTime).
    LocalDateTime now(double realSeconds) const;

    bool isSet() const { return start_.has_value(); }

  private:
    std::optional<LocalDateTime> start_;
};

}  // namespace fw
