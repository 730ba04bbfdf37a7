/*
 * Holds an agent's settings and its goal, and answers questions about its progress. Setters only
 * record a change and mark it; the navigation system picks it up in its next fixed step, moves the
 * agent in the crowd and writes the result back. The goal and crowd index in run_ are shared with
 * that system, which sets them as it places, aims and stops the agent.
 */
#include "nav/NavigationAgent.h"

#include <algorithm>
#include <cmath>

#include "nav/NavigationSystem.h"
#include "scene/World.h"

namespace fw {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

FW_DEFINE_BEHAVIOUR(NavigationAgent)

void NavigationAgent::describe(Describe<NavigationAgent>& d) {
    d.field("speed", &NavigationAgent::speed_)
        .field("acceleration", &NavigationAgent::acceleration_)
        .field("angularSpeed", &NavigationAgent::angularSpeed_)
        .field("radius", &NavigationAgent::radius_)
        .field("height", &NavigationAgent::height_)
        .field("baseOffset", &NavigationAgent::baseOffset_)
        .field("isStopped", &NavigationAgent::stopped_)
        .field("avoidOthers", &NavigationAgent::avoidOthers_);
}

void NavigationAgent::setSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        logOnce(kBadValue, "speed ", speed, " taken as 0");
        speed = 0;
    }
    speed_ = speed;
    // The flag makes the next sync hand the new speed to the crowd; without it an agent already
    // placed keeps its old one.
    run_.paramsDirty = true;
}

void NavigationAgent::setDestination(Vec3 destination) {
    if (!finite(destination)) {
        logOnce(kBadValue, "a destination that is not a finite point is ignored");
        return;
    }
    run_.destination = destination;
    // Pending makes the system look the point up on the mesh, even after an arrival or a refusal.
    // The goal then becomes Moving or Refused.
    run_.goal = Goal::Pending;
}

std::optional<Vec3> NavigationAgent::destination() const {
    if (run_.goal == Goal::None) return std::nullopt;
    return run_.destination;
}

void NavigationAgent::setStopped(bool stopped) {
    stopped_ = stopped;
    run_.paramsDirty = true;
}

float NavigationAgent::remainingDistance() const {
    switch (run_.goal) {
        case Goal::None:
        case Goal::Arrived:
        case Goal::Refused:
            return 0;
        case Goal::Moving:
            if (hasPath()) return run_.system->crowd()->pathLength(run_.crowdIndex);
            // The path is still being worked out, so the straight line to the point on the mesh
            // stands in for its length.
            return glm::distance(groundPosition(), run_.target);
        case Goal::Pending:
            break;
    }
    return glm::distance(groundPosition(), run_.destination);
}

bool NavigationAgent::pathPending() const {
    return run_.goal == Goal::Pending || (run_.goal == Goal::Moving && !hasPath());
}

bool NavigationAgent::hasPath() const {
    // A crowd index of 0 or more means the crowd exists: a rebuild resets every joined agent's
    // index before it drops the crowd.
    if (run_.goal != Goal::Moving || run_.crowdIndex < 0 || !run_.system) return false;
    return run_.system->crowd()->pathState(run_.crowdIndex) == NavCrowd::PathState::Ready;
}

Vec3 NavigationAgent::velocity() const {
    if (run_.crowdIndex < 0 || !run_.system) return Vec3(0);
    return run_.system->crowd()->velocity(run_.crowdIndex);
}

void NavigationAgent::onEnable() {
    run_.system = world().service<NavigationSystem>();
    if (!run_.system) {
        logOnce(kNoSystem, "the world has no navigation system; the agent stands still");
        return;
    }
    run_.system->join(*this);
}

void NavigationAgent::onDisable() {
    // Leaving turns a Moving goal back to Pending, so the agent asks for its path again once it
    // rejoins.
    if (run_.system) run_.system->leave(*this);
    run_.system = nullptr;
}

Vec3 NavigationAgent::groundPosition() const {
    return object().position() - Vec3(0, baseOffset_, 0);
}

// Values that are not finite fall to the lower bound. maxRadius must be at least 0.05, as
// std::clamp needs ordered bounds.
NavCrowd::AgentParams NavigationAgent::crowdParams(float maxRadius) const {
    auto usable = [](float v, float lo, float hi) {
        return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
    };
    NavCrowd::AgentParams p;
    p.radius = usable(radius_, 0.05f, maxRadius);
    p.height = usable(height_, 0.1f, 100);
    // Speed 0 also makes sync halt the agent, while its goal stays as it was.
    p.maxSpeed = stopped_ ? 0 : usable(speed_, 0, 1000);
    p.acceleration = usable(acceleration_, 0.1f, 10000);
    p.avoidOthers = avoidOthers_;
    return p;
}

}  // namespace fw
