/*
 * Gives the set start moment plus the elapsed real seconds, or the system's local time when none
 * is set.
 */
#include "format/WallClock.h"

#include <cmath>

namespace fw {

LocalDateTime WallClock::now(double realSeconds) const {
    if (!start_) return localNow();
    // Negative or non-finite time counts as 0; 59.9 counts as 59.
    const double whole =
        std::isfinite(realSeconds) && realSeconds > 0 ? std::floor(realSeconds) : 0;
    return *start_ + std::chrono::seconds(static_cast<std::int64_t>(whole));
}

}  // namespace fw
