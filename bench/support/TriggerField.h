#pragma once
// A field of still trigger volumes for the physics benchmarks, and the behaviour that counts
// what each is told, as a task component would.

#include <cstddef>

#include "scene/Describe.h"

namespace fw {
class World;
}

namespace fwbench {

class Tally : public fw::Behaviour {
    FW_BEHAVIOUR(Tally)
  public:
    static inline std::size_t heard = 0;

  protected:
    void onTriggerEntry(fw::SceneObject&) override { ++heard; }
    void onTriggerStay(fw::SceneObject&) override { ++heard; }
    void onTriggerExit(fw::SceneObject&) override { ++heard; }
};

// The side of the square grid that holds this many crops.
int fieldSide(int crops);

// Crops 1 m apart in grid order, as a scene's grid generator makes them, each a trigger box
// with a Tally.
void plant(fw::World& world, int crops);

}  // namespace fwbench
