/*
 * Turns a time fraction into an eased one with tweeny's curves, run from 0 to 1. The fraction is
 * clamped first, so 1.2 counts as 1; QuadraticOut at 0.5 gives 0.75.
 */
#include "tween/Easing.h"

#include <tweeny/tweeny.h>
#include <algorithm>

namespace fw {

float easedFraction(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (easing) {
        case Easing::Linear:
            return tweeny::easing::linear.run(t, 0.0f, 1.0f);
        case Easing::CircularIn:
            return tweeny::easing::circularIn.run(t, 0.0f, 1.0f);
        case Easing::QuadraticOut:
        default:
            return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
    }
}

bool isKnownEasing(Easing easing) {
    return easing == Easing::Linear || easing == Easing::QuadraticOut ||
           easing == Easing::CircularIn;
}

}  // namespace fw
