#pragma once

#include "nav/NavGeometry.h"
#include "scene/Describe.h"

namespace fw {

// Walkable ground for the navigation mesh: a rectangle of `size` (along the object's own x and
// z axes, times its scale) centred on its object, at the object's height and tilt. A level
// declares its roads, fields and yard with one each; overlapping rectangles join.
// The mesh is built from the surfaces active when it is built (see NavigationSystem).
class NavSurface : public Behaviour {
    FW_BEHAVIOUR(NavSurface)
  public:
    Vec2 size{10, 10};

    // Adds this surface's rectangle; false (logged once) when its size or placement is not
    // usable: not finite, or not above 0.
    bool addTo(NavGeometry& ground) const;
    // Asks for the mesh to be built again (by name: "rebuild"), as when a gate opened a yard.
    void rebuild();

  private:
    mutable bool warned_ = false;
};

}  // namespace fw
