#pragma once
// Whether the machine's way ahead is clear of traffic: the navigation agents of the level (the
// traffic cars) other than the one the machine drives to; a delivery's walkers are not traffic
// (they walk up to the machine to be taken on). An agent is in the way
// when it is in the lane ahead of the machine now, or will be within a few seconds at its
// present velocity (a car coming along the crossing road). The bot brakes for it, as a driver
// would, and drives on once the way is clear.

#include "bot/Steering.h"

namespace fw {
class SceneObject;
class World;
}  // namespace fw

namespace bot {

bool wayBlocked(fw::World& world, const MachinePose& pose, const fw::SceneObject* exempt);

}  // namespace bot
