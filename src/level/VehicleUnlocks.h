#pragma once
// The vehicle unlock rule of a completed level: level 3 opens the second vehicle, level 5 the
// third, level 7 the fourth; each at most once per run (the flags), one per call.

#include "scene/Behaviour.h"

struct VehicleUnlockFlags {
    bool& bus2;
    bool& bus3;
    bool& bus4;
};

void unlockVehicleFor(const fw::Behaviour& caller, int level, VehicleUnlockFlags flags);
