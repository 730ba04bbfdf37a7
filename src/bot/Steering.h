#pragma once
// The steering: a machine's pose and where it should go in, the pedals and steering buttons a
// player would hold out. It steers the way a driver tapping the left and right buttons would
// and keeps the speed with the gas and the brake.

#include <cstddef>
#include <optional>

#include "bot/SweepPlanner.h"
#include "scene/Math.h"

namespace bot {

// A machine seen from above.
struct MachinePose {
    fw::Vec2 position;         // (x, z)
    fw::Vec2 ahead{0, 1};      // unit, on the ground
    fw::Vec2 side{1, 0};       // unit, to the right
    float wheelBase = 2.6f;    // metres, front to rear axle
    float maxSteerAngle = 35;  // degrees
    float steerAngle = 0;      // degrees now, positive to the right
    float speedKmh = 0;        // forward, negative backwards
};

// What to hold this frame.
struct Controls {
    bool gas = false;
    bool brake = false;
    bool left = false;
    bool right = false;
};

struct Speeds {
    float cruiseKmh = 18;  // on straight stretches
    float turnKmh = 9;     // in turns and when the aim lies well to a side
};

// Steers for the point `aim` at `speedKmh` (slower, `speeds.turnKmh`, when the aim lies more
// than 30 degrees off the heading).
Controls steerTowards(const MachinePose& pose, fw::Vec2 aim, float speedKmh, Speeds speeds);

// The radius of the tightest circle the machine can drive.
float tightestTurn(const MachinePose& pose);

// Follows a path from the stretch the machine is on: it steers at a point a little ahead on
// the path, slower in turns and just before them.
class PathFollower {
  public:
    PathFollower() = default;
    explicit PathFollower(GroundPath path) : path_(std::move(path)) {}

    bool empty() const { return path_.points.empty(); }
    // The controls for this frame, or nullopt once the end of the path is reached.
    std::optional<Controls> follow(const MachinePose& pose, Speeds speeds);

  private:
    // The nearest stretch among the next few from at_, and how far along it the rear axle is.
    float nearestStretch(fw::Vec2 rear);
    // The point a lookahead along the path, and whether a turn comes up soon.
    fw::Vec2 aimAhead(float alongStretch, bool& turnSoon) const;

    GroundPath path_;
    size_t at_ = 0;  // the stretch of path_ the machine is on
};

}  // namespace bot
