#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "tween/Easing.h"

namespace fw {

// Names what a tween drives on its owner, so that a new tween of the same thing replaces the
// running one instead of fighting it. 0: no name, never replaced.
using TweenChannel = uint32_t;

// A channel from a name, e.g. tweenChannel("anchoredPosition").
constexpr TweenChannel tweenChannel(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h == 0 ? 1 : h;
}

inline constexpr TweenChannel kPositionChannel = tweenChannel("position");

struct TweenOptions {
    Easing easing = Easing::QuadraticOut;
    // Every value set, the last one included, is rounded to whole units.
    bool snap = false;
    // Advances by real frame time, so the tween also runs while the game is paused; otherwise
    // by game time, standing still at time scale 0.
    bool realTime = false;
    // Called once, after the last value is set; not when the tween is cancelled, replaced or
    // its owner destroyed. It may start or cancel tweens.
    std::function<void()> onComplete;
    TweenChannel channel = 0;  // moveTo always uses kPositionChannel
};

}  // namespace fw
