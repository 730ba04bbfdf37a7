#pragma once
// The sweep planner: lanes and turns over a rectangle on the ground, pure geometry.

#include <vector>

#include "scene/Math.h"

namespace bot {

// A path on the ground (x, z) with the speed to drive each stretch.
struct GroundPath {
    std::vector<fw::Vec2> points;
    std::vector<bool> turning;  // per point: the stretch from it on is a turn, driven slower
};

// The lanes and turns of a sweep of the rectangle from `start` (where the first lane begins)
// to `far`, lanes `laneWidth` apart along its longer side, each run `headland` past both ends;
// turns of at least `turnRadius`. Lanes are taken in the order 0, m, 1, m + 1, ... (m: half
// the lanes), so that most turns skip lanes and need no loop.
GroundPath planSweep(fw::Vec2 start, fw::Vec2 far, float laneWidth, float headland,
                     float turnRadius);

}  // namespace bot
