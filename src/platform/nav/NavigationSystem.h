#pragma once

#include <memory>
#include <vector>

#include "nav/NavCrowd.h"
#include "nav/NavGeometry.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshSettings.h"
#include "scene/FrameSystem.h"

namespace fw {

class NavigationAgent;
class World;

// The navigation service of a world: builds the navigation mesh from the scene's walkable
// ground (NavSurface, minus NavObstacle) and steps the navigation agents over it.
//
// When things happen:
//  - The mesh is built at the start of the first frame after a scene load (and of the first
//    frame of all), from the surfaces and obstacles active then, so the level shown by the
//    creation hooks is the one walked. It is built again only when asked (requestRebuild, or
//    a NavSurface's "rebuild" called by name), at the start of the next frame.
//  - Agents step in the fixed steps of game time (0.02 s), in the frame's physics phase: the
//    same steps whatever the frame rate, nothing at time scale 0, and trigger volumes see the
//    agents where the step put them. A step takes the agents' new destinations, speeds and
//    hand-made moves, steps the crowd once, and writes positions and headings back.
//
// Made by its World, which owns it and keeps it until every agent is gone:
//   fw::NavigationSystem& navigation = world.makeSystem<fw::NavigationSystem>();
class NavigationSystem : public FrameSystem {
  public:
    explicit NavigationSystem(World& world, NavMeshSettings settings = {});

    // Builds the mesh again at the start of the next frame.
    void requestRebuild() { rebuildDue_ = true; }
    // Builds now if a build is due (the frame does this by itself).
    void buildIfDue();

    struct BuildReport {
        bool built = false;
        int surfaces = 0;
        int obstacles = 0;
        int polygons = 0;
        double milliseconds = 0;
    };
    const BuildReport& lastBuild() const { return lastBuild_; }
    // nullptr before the first build and when there is no walkable ground.
    const NavMesh* mesh() const { return mesh_.get(); }
    const NavCrowd* crowd() const { return crowd_.get(); }
    const NavMeshSettings& settings() const { return settings_; }

    // The walkable ground of the surfaces and obstacles active in the world now.
    NavGeometry collectGround(BuildReport& counts) const;

    void readInput(World&) override { buildIfDue(); }
    void fixedStep(World&, float step) override;
    void afterSceneLoad(World&) override { rebuildDue_ = true; }

  private:
    friend class NavigationAgent;

    void join(NavigationAgent& agent);
    void leave(NavigationAgent& agent);

    void build();
    void sync(NavigationAgent& agent);
    bool place(NavigationAgent& agent, Vec3 ground);
    void aim(NavigationAgent& agent);
    void writeBack(NavigationAgent& agent, float step);
    void checkArrival(NavigationAgent& agent);
    void warnNoGround(NavigationAgent& agent);

    World& world_;
    NavMeshSettings settings_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavigationAgent*> agents_;  // enabled agents on active objects
    BuildReport lastBuild_;
    bool rebuildDue_ = true;
};

}  // namespace fw
