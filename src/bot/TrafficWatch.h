#pragma once
// The bot's look out for traffic: the navigation agents of the level (the traffic cars) other
// than the one the machine drives to; a delivery's walkers are not traffic (they walk up to
// the machine to be taken on). An agent is in the way when it is in the lane ahead of the
// machine now, or will be within a few seconds at its present velocity (a car coming along the
// crossing road). The bot brakes for it, as a driver would, and drives on once the way is
// clear; a car going its way more slowly it overtakes, one lane to the left, when that lane is
// clear of traffic for the pass.

#include "bot/Steering.h"

namespace fw {
class SceneObject;
class World;
}  // namespace fw

namespace bot {

struct Traffic {
    fw::SceneObject* blocker = nullptr;  // the agent in the way, or nullptr
    bool canPass = false;                // it may be overtaken now
};

// What is in the machine's way, leaving out `exempt` and `passing` (the car being overtaken).
Traffic trafficAhead(fw::World& world, const MachinePose& pose, const fw::SceneObject* exempt,
                     const fw::SceneObject* passing = nullptr);

// Kept for callers that only ask whether to stop.
inline bool wayBlocked(fw::World& world, const MachinePose& pose, const fw::SceneObject* exempt) {
    return trafficAhead(world, pose, exempt).blocker != nullptr;
}

// Metres to the left the machine drives to overtake, and how far behind it a car it overtook
// must be before it pulls back in.
inline constexpr float kPassingShift = 4.0f;
inline constexpr float kPassedBehind = 6.0f;

}  // namespace bot
