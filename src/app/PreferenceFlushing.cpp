/*
 * Passes each frame's real time to the store during the input phase.
 */
#include "PreferenceFlushing.h"

#include "scene/World.h"

namespace fw {

void PreferenceFlushing::readInput(World& world) {
    store_.tick(world.time().realDt);
}

}  // namespace fw
