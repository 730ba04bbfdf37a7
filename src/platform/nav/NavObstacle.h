#pragma once

#include "nav/NavGeometry.h"
#include "scene/Describe.h"

namespace fw {

// Ground agents may not walk: a box of `size` centred on its object (its own axes, times its
// scale) is cut out of the walkable ground, with the agents' clearance kept around it: a barn,
// a tree, a fence. Meant to be turned about the vertical axis only; a tilted box cuts out the
// ground under its bottom face.
class NavObstacle : public Behaviour {
    FW_BEHAVIOUR(NavObstacle)
  public:
    Vec3 size{1, 1, 1};

    // Adds this box's footprint; false (logged once) when its size is not usable.
    bool addTo(NavGeometry& ground) const;

  private:
    mutable bool warned_ = false;
};

}  // namespace fw
