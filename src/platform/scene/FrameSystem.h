#pragma once

namespace fw {

class World;

// An engine service that takes part in the frame (input, physics, camera, rendering, the
// preference store's flushing). The World calls each phase of every system in the order
// systems were added; see World::runFrame for where each phase falls.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void readInput(World&) {}
    virtual void fixedStep(World&, float /*step*/) {}
    virtual void afterUpdate(World&) {}  // the camera follows what moved
    virtual void render(World&) {}
    virtual void beforeSceneLoad(World&) {}
    virtual void afterSceneLoad(World&) {}
};

}  // namespace fw
