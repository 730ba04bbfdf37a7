#include "bot/Steering.h"

#include <algorithm>
#include <cmath>

namespace bot {
namespace {

using fw::Vec2;

constexpr float kSteerBand = 0.04f;     // share of full lock the steering may be off by
constexpr float kLaneLookahead = 4.5f;  // metres ahead on the path the machine steers at
constexpr float kTurnLookahead = 3;
constexpr float kSlowAhead = 6;  // metres before a turn the machine slows down

float sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

Vec2 rearAxle(const MachinePose& pose) {
    return pose.position - pose.ahead * (pose.wheelBase / 2);
}

}  // namespace

// The wheels' angle that would carry the rear axle on a circle through the aim, reached by
// holding the button towards it until the wheels are there; behind the machine, full lock.
Controls steerTowards(const MachinePose& pose, Vec2 aim, float speedKmh, Speeds speeds) {
    const Vec2 to = aim - rearAxle(pose);
    const float x = glm::dot(to, pose.side), z = glm::dot(to, pose.ahead);
    const float maxSteer = std::max(pose.maxSteerAngle, 1.0f);
    float want = sign(x);
    if (z > 0) {
        const float distance = std::max(glm::length(to), 0.5f);
        const float curvature = 2 * std::sin(std::atan2(x, z)) / distance;
        want =
            std::clamp(glm::degrees(std::atan(curvature * pose.wheelBase)) / maxSteer, -1.0f, 1.0f);
    }
    Controls c;
    const float now = pose.steerAngle / maxSteer;
    if (std::abs(want) > 1 - kSteerBand) {
        (want > 0 ? c.right : c.left) = true;
    } else if (want > now + kSteerBand) {
        c.right = true;
    } else if (want < now - kSteerBand) {
        c.left = true;
    }
    if (std::abs(std::atan2(x, z)) > glm::radians(30.0f))
        speedKmh = std::min(speedKmh, speeds.turnKmh);
    c.gas = pose.speedKmh < speedKmh - 0.5f;
    c.brake = pose.speedKmh > speedKmh + 3;
    return c;
}

float tightestTurn(const MachinePose& pose) {
    return pose.wheelBase / std::tan(glm::radians(std::clamp(pose.maxSteerAngle, 5.0f, 80.0f)));
}

std::optional<Controls> PathFollower::follow(const MachinePose& pose, Speeds speeds) {
    if (path_.points.size() < 2) return std::nullopt;
    const size_t last = path_.points.size() - 1;
    const float along = nearestStretch(rearAxle(pose));
    if (at_ + 1 == last && along >= 0.999f) return std::nullopt;
    if (glm::length(path_.points[last] - pose.position) < 1.5f && at_ + 3 >= last)
        return std::nullopt;
    bool turnSoon = false;
    const Vec2 aim = aimAhead(along, turnSoon);
    return steerTowards(pose, aim, turnSoon ? speeds.turnKmh : speeds.cruiseKmh, speeds);
}

// Only the next few stretches are looked at, so that a path passing near itself is not skipped.
float PathFollower::nearestStretch(Vec2 rear) {
    const std::vector<Vec2>& pts = path_.points;
    const size_t last = pts.size() - 1;
    float best = 1e30f, bestT = 0;
    size_t bestAt = at_;
    for (size_t k = at_; k < std::min(last, at_ + 6); ++k) {
        const Vec2 seg = pts[k + 1] - pts[k];
        const float len2 = glm::dot(seg, seg);
        const float t = len2 > 0 ? std::clamp(glm::dot(rear - pts[k], seg) / len2, 0.0f, 1.0f) : 1;
        const float d = glm::length(pts[k] + seg * t - rear);
        if (d < best - 1e-3f) best = d, bestT = t, bestAt = k;
    }
    at_ = bestAt;
    return bestT;
}

Vec2 PathFollower::aimAhead(float along, bool& turnSoon) const {
    const std::vector<Vec2>& pts = path_.points;
    const size_t last = pts.size() - 1;
    const float lookahead = path_.turning[at_] ? kTurnLookahead : kLaneLookahead;
    Vec2 from = pts[at_] + (pts[at_ + 1] - pts[at_]) * along;
    Vec2 aim = pts[last];
    bool aimed = false;
    turnSoon = path_.turning[at_];
    float walked = 0;
    for (size_t k = at_; k < last && (!aimed || (!turnSoon && walked < kSlowAhead)); ++k) {
        if (k > at_ && path_.turning[k] && walked < kSlowAhead) turnSoon = true;
        const float len = glm::length(pts[k + 1] - from);
        if (!aimed && walked + len >= lookahead) {
            aim = from + (pts[k + 1] - from) * ((lookahead - walked) / std::max(len, 1e-6f));
            aimed = true;
        }
        walked += len;
        from = pts[k + 1];
    }
    return aim;
}

}  // namespace bot
