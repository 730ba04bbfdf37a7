#pragma once
// Moves and turns its object continuously while enabled: a velocity in units per second and
// an angular velocity in degrees per second (about x, then y, then z as one turn per frame),
// along and about the object's own axes or the world's. Steps in game time: stands still at
// time scale 0. A gate opens by enabling it and stops where it is when it is disabled.

#include "scene/Describe.h"

namespace fw {

class AutoRotation : public Behaviour {
    FW_BEHAVIOUR(AutoRotation)
  public:
    enum class Axes : int32_t { Local = 0, World = 1 };

    Vec3 velocity{0};
    Vec3 angularVelocity{0};
    Axes axes = Axes::Local;

  protected:
    void onFrame(const FrameTime& t) override;
};

}  // namespace fw
