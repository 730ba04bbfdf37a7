#pragma once

#include <memory>
#include <string>

#include "nav/NavGeometry.h"
#include "nav/NavMesh.h"
#include "nav/NavMeshSettings.h"

namespace fw {

// Builds a navigation mesh from walkable ground with Recast: the ground is sampled on a grid,
// obstacles are cut out, the agents' clearance is kept from every edge, and what is left is
// turned into polygons that Detour walks. The level is built in square tiles on several
// threads, which keeps a 400 m level's build to a few tens of milliseconds.
class NavMeshBuilder {
  public:
    explicit NavMeshBuilder(const NavMeshSettings& settings) : settings_(settings) {}

    // The mesh of the ground; nullptr with the reason in error() when there is no walkable
    // ground left or Recast fails.
    std::unique_ptr<NavMesh> build(const NavGeometry& ground);
    const std::string& error() const { return error_; }

  private:
    NavMeshSettings settings_;
    std::string error_;
};

}  // namespace fw
