#include "bot/TrafficWatch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "level/TargetDestinationScript.h"
#include "nav/NavigationAgent.h"
#include "scene/World.h"

namespace bot {
namespace {

using fw::Vec2;

constexpr float kHalfWidth = 3.0f;   // metres either side of the machine's centre line
constexpr float kBehind = 1.0f;      // metres behind its centre still counted (its own length)
constexpr float kReachBase = 9.0f;   // metres ahead at a standstill
constexpr float kReachPerMs = 1.6f;  // and more per metre a second of speed
constexpr std::array<float, 6> kLookTimes{0, 0.5f, 1, 1.5f, 2, 2.5f};  // seconds ahead

bool inLane(const MachinePose& pose, Vec2 p, float reach) {
    const Vec2 to = p - pose.position;
    const float along = glm::dot(to, pose.ahead);
    return along > -kBehind && along < reach && std::abs(glm::dot(to, pose.side)) < kHalfWidth;
}

}  // namespace

bool wayBlocked(fw::World& world, const MachinePose& pose, const fw::SceneObject* exempt) {
    const float reach = kReachBase + kReachPerMs * std::max(pose.speedKmh, 0.0f) / 3.6f;
    for (const fw::NavigationAgent* agent : world.findComponents<fw::NavigationAgent>()) {
        const fw::SceneObject& o = agent->object();
        // A walker is no traffic: driving up to one takes them on.
        if (!agent->isLive() || &o == exempt || o.component<TargetDestinationScript>()) continue;
        const Vec2 at{o.position().x, o.position().z};
        const Vec2 velocity{agent->velocity().x, agent->velocity().z};
        for (float t : kLookTimes)
            if (inLane(pose, at + velocity * t, reach)) return true;
    }
    return false;
}

}  // namespace bot
