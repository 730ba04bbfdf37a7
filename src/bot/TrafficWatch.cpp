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
constexpr float kPassReach = 40.0f;  // metres of the passing lane that must be clear
constexpr float kPassBehind = 8.0f;  // ... and behind the machine in it
constexpr float kSlowCar = 3.0f;     // m/s: a car going our way below this may be passed
constexpr std::array<float, 6> kLookTimes{0, 0.5f, 1, 1.5f, 2, 2.5f};  // seconds ahead

struct Lane {
    Vec2 origin;  // on the machine's centre line, shifted sideways for the passing lane
    float from, to;
};

bool inLane(const MachinePose& pose, const Lane& lane, Vec2 p) {
    const Vec2 to = p - lane.origin;
    const float along = glm::dot(to, pose.ahead);
    return along > lane.from && along < lane.to && std::abs(glm::dot(to, pose.side)) < kHalfWidth;
}

bool isTraffic(const fw::NavigationAgent& agent, const fw::SceneObject* exempt,
               const fw::SceneObject* passing) {
    const fw::SceneObject& o = agent.object();
    // A walker is no traffic: driving up to one takes them on.
    return agent.isLive() && &o != exempt && &o != passing &&
           !o.component<TargetDestinationScript>();
}

// Whether the agent is in the lane now or will be at one of the look-ahead times.
bool entersLane(const fw::NavigationAgent& agent, const MachinePose& pose, const Lane& lane) {
    const fw::Vec3 p = agent.object().position(), v = agent.velocity();
    for (float t : kLookTimes)
        if (inLane(pose, lane, Vec2(p.x, p.z) + Vec2(v.x, v.z) * t)) return true;
    return false;
}

}  // namespace

Traffic trafficAhead(fw::World& world, const MachinePose& pose, const fw::SceneObject* exempt,
                     const fw::SceneObject* passing) {
    const float speed = std::max(pose.speedKmh, 0.0f) / 3.6f;
    const Lane ahead{pose.position, -kBehind, kReachBase + kReachPerMs * speed};
    const Lane passingLane{pose.position - pose.side * kPassingShift, -kPassBehind, kPassReach};
    const std::vector<fw::NavigationAgent*> agents = world.findComponents<fw::NavigationAgent>();
    Traffic found;
    for (const fw::NavigationAgent* agent : agents) {
        if (!isTraffic(*agent, exempt, passing) || !entersLane(*agent, pose, ahead)) continue;
        found.blocker = &agent->object();
        const fw::Vec3 v = agent->velocity();
        const float along = glm::dot(Vec2(v.x, v.z), pose.ahead);
        found.canPass = along > 0.3f && glm::length(Vec2(v.x, v.z)) < kSlowCar;
        break;
    }
    if (!found.canPass) return found;
    for (const fw::NavigationAgent* agent : agents)
        if (&agent->object() != found.blocker && isTraffic(*agent, exempt, passing) &&
            entersLane(*agent, pose, passingLane))
            found.canPass = false;
    return found;
}

}  // namespace bot
