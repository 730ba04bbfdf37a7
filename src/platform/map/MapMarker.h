#pragma once
// A marker on the on-screen map: a dot shown at its object's place while its active flag is on
// (an implement, a pump, the next place to go). Off the map it is hidden, unless it keeps to
// the edge: then it sits on the map's rim in its direction, which shows the way to it.

#include "scene/Describe.h"

namespace fw {

class MapMarker : public Behaviour {
    FW_BEHAVIOUR(MapMarker)
  public:
    bool active = true;  // the marker's own flag, apart from its object's activity
    Color colour{1, 0.85f, 0.2f, 1};
    float size = 18;  // canvas units
    bool edge = false;
    Color outline{0, 0, 0, 0};  // a ring round the dot; none while transparent
};

}  // namespace fw
