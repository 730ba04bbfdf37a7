#pragma once

#include "time/FrameTime.h"

namespace fw {

class World;

// An engine service that takes part in the frame: physics, navigation, the vehicles' controls
// and cameras, tweens, audio, the interface, input sources, rendering, the preference store's
// flushing. A system overrides the hooks of the phases it works in; World::runFrame lists the
// phases in order and which system works in each.
//
// A system joins a World in one of two ways:
//  - owned: World::makeSystem<S>(args...) makes it (S's constructor takes the World first),
//    keeps it across scene loads, makes it the World's service of type S, and destroys it after
//    every scene object, so no component ever outlives it;
//  - by reference: World::addSystem or World::addInputSource. It leaves the World's frame when
//    it is destroyed; one that outlives its World forgets it.
// Within a phase, systems run in the order they joined; input sources go first.
class FrameSystem {
  public:
    FrameSystem() = default;
    // A copy (or a moved-to system) joins no World by being made; each keeps its own place.
    FrameSystem(const FrameSystem&) {}
    FrameSystem& operator=(const FrameSystem&) { return *this; }
    virtual ~FrameSystem();

    virtual void readInput(World&) {}
    virtual void fixedStep(World&, float /*step*/) {}
    // After the behaviours' frame updates, with the same frame time.
    virtual void frameUpdate(World&, const FrameTime&) {}
    virtual void afterUpdate(World&) {}  // the camera follows what moved
    virtual void render(World&) {}
    virtual void beforeSceneLoad(World&) {}
    virtual void afterSceneLoad(World&) {}

  private:
    friend class World;
    World* world_ = nullptr;  // the World whose frame it is in
};

}  // namespace fw
