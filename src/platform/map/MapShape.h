#pragma once
// A piece of land drawn on the on-screen map as a rectangle: a field, a road, a yard, a gate or
// a building's footprint. Centred on its object; `size` is in metres along the object's own x
// and z (left at 0, it is the object's scale there, which is a flat mesh's size). The map is
// north up and its shapes stay square to it: an object turned by some other angle is drawn at
// the nearest quarter turn.

#include "scene/Describe.h"

namespace fw {

class MapShape : public Behaviour {
    FW_BEHAVIOUR(MapShape)
  public:
    Vec2 size{0};  // metres; 0: the object's scale on x and z
    Color colour{0.6f, 0.6f, 0.6f, 1};
    float cornerRadius = 0;  // canvas units
    int32_t layer = 0;       // lower layers are drawn first (a field under its gate)

    // The rectangle's extent on the ground, east-west by north-south, in metres.
    Vec2 extent() const;
};

}  // namespace fw
