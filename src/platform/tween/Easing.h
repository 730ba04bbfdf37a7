#pragma once
// The easing curves of a tween: how the eased fraction follows the time fraction t (0 to 1).

#include <cstdint>

namespace fw {

enum class Easing : int32_t {
    Linear = 0,        // t
    QuadraticOut = 1,  // 1 - (1 - t)^2: fast start, gentle arrival; the default
    CircularIn = 2,    // 1 - sqrt(1 - t^2): slow start, fast arrival
};

// The eased fraction for a time fraction t, clamped to 0..1. An easing value outside the enum
// (from bad data) is taken as QuadraticOut.
float easedFraction(Easing easing, float t);

bool isKnownEasing(Easing easing);

}  // namespace fw
