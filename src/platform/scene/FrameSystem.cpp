/*
 * Takes a system out of its World's frame as it is destroyed.
 */
#include "scene/FrameSystem.h"

#include "scene/World.h"

namespace fw {

FrameSystem::~FrameSystem() {
    if (world_) world_->removeSystem(*this);
}

}  // namespace fw
