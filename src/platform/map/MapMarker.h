#pragma once
// A marker on the on-screen map: shown at its object's place while its active flag is on (a
// field to work, a parked harvester, a pump).

#include "scene/Describe.h"

namespace fw {

class MapMarker : public Behaviour {
    FW_BEHAVIOUR(MapMarker)
  public:
    bool active = true;  // the marker's own flag, apart from its object's activity
    Color colour{1, 0.85f, 0.2f, 1};
    float size = 18;  // canvas units
};

}  // namespace fw
