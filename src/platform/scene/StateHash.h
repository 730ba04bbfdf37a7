#pragma once

#include <cstdint>

namespace fw {

class World;

// A hash of everything a scene holds: the tree, names, tags, activity, transforms, and every
// reflected field of every component, plus the game time. Two runs of the same scene with the
// same inputs end with the same hash, bit for bit.
uint64_t stateHash(const World& world);

}  // namespace fw
