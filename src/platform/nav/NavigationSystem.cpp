#include "nav/NavigationSystem.h"

#include <chrono>
#include <cmath>

#include "log/Log.h"
#include "nav/NavMeshBuilder.h"
#include "nav/NavObstacle.h"
#include "nav/NavSurface.h"
#include "nav/NavigationAgent.h"
#include "scene/World.h"

namespace fw {
namespace {

// Closer than this to the end of its path, an agent has arrived and stops steering.
constexpr float kArriveDistance = 0.05f;
// A hand-made move of the agent's object farther than this puts the agent there.
constexpr float kMovedDistance = 1e-3f;
// Slower than this, an agent keeps its heading.
constexpr float kTurnSpeed = 0.05f;

using BuildClock = std::chrono::steady_clock;

float wrapAngle(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}

}  // namespace

NavigationSystem::NavigationSystem(World& world, NavMeshSettings settings)
    : world_(world), settings_(settings) {
    agents_.reserve(static_cast<size_t>(std::max(settings_.maxAgents, 0)));
}

// ---------------------------------------------------------------------------------------------
// The mesh

void NavigationSystem::buildIfDue() {
    if (rebuildDue_) build();
}

NavGeometry NavigationSystem::collectGround(BuildReport& counts) const {
    NavGeometry ground;
    for (Behaviour* b : world_.componentsOf(NavSurface::staticType()))
        if (b->isLive() && static_cast<NavSurface*>(b)->addTo(ground)) ++counts.surfaces;
    if (ground.empty()) return ground;
    for (Behaviour* b : world_.componentsOf(NavObstacle::staticType()))
        if (b->isLive() && static_cast<NavObstacle*>(b)->addTo(ground)) ++counts.obstacles;
    return ground;
}

void NavigationSystem::build() {
    rebuildDue_ = false;
    // Agents go back to waiting: placed again, and their destinations asked for again, on
    // the new mesh.
    for (NavigationAgent* a : agents_) {
        a->run_.crowdIndex = -1;
        a->run_.triedOffMesh = false;
        a->run_.paramsDirty = true;
        if (a->run_.goal == NavigationAgent::Goal::Moving)
            a->run_.goal = NavigationAgent::Goal::Pending;
    }
    crowd_.reset();
    mesh_.reset();

    const BuildClock::time_point start = BuildClock::now();
    lastBuild_ = BuildReport{};
    const NavGeometry ground = collectGround(lastBuild_);
    if (ground.empty()) {
        // Said only where something wants to walk.
        for (NavigationAgent* a : agents_) warnNoGround(*a);
        return;
    }
    NavMeshBuilder builder(settings_);
    mesh_ = builder.build(ground);
    if (mesh_)
        crowd_ = std::make_unique<NavCrowd>(*mesh_, settings_.maxAgents, settings_.maxAgentRadius);
    if (crowd_ && !crowd_->valid()) {
        crowd_.reset();
        log("navigation: the crowd could not be made for ", settings_.maxAgents, " agents");
    }
    lastBuild_.milliseconds =
        std::chrono::duration<double, std::milli>(BuildClock::now() - start).count();
    if (!mesh_) {
        log("navigation mesh not built (", builder.error(), "); agents stand still");
        for (NavigationAgent* a : agents_) warnNoGround(*a);
        return;
    }
    lastBuild_.built = true;
    lastBuild_.polygons = mesh_->polygonCount();
}

void NavigationSystem::warnNoGround(NavigationAgent& agent) {
    agent.logOnce(NavigationAgent::kNoGround,
                  "there is no navigation mesh (no walkable ground in the scene); it stands still");
}

// ---------------------------------------------------------------------------------------------
// Agents joining and leaving

void NavigationSystem::join(NavigationAgent& agent) {
    agent.run_.slot = static_cast<int32_t>(agents_.size());
    agents_.push_back(&agent);
    agent.run_.paramsDirty = true;
    if (!rebuildDue_ && !mesh_) warnNoGround(agent);
}

void NavigationSystem::leave(NavigationAgent& agent) {
    auto& run = agent.run_;
    if (run.slot < 0) return;
    if (run.crowdIndex >= 0 && crowd_) crowd_->remove(run.crowdIndex);
    run.crowdIndex = -1;
    if (run.goal == NavigationAgent::Goal::Moving) run.goal = NavigationAgent::Goal::Pending;
    NavigationAgent* last = agents_.back();
    agents_[run.slot] = last;
    last->run_.slot = run.slot;
    agents_.pop_back();
    run.slot = -1;
}

// ---------------------------------------------------------------------------------------------
// The step

void NavigationSystem::fixedStep(World&, float step) {
    if (!crowd_) return;
    for (NavigationAgent* a : agents_) sync(*a);
    crowd_->update(step);
    for (NavigationAgent* a : agents_)
        if (a->run_.crowdIndex >= 0) writeBack(*a, step);
}

// Brings the crowd up to date with what the game did to the agent since the last step.
void NavigationSystem::sync(NavigationAgent& agent) {
    auto& run = agent.run_;
    const Vec3 ground = agent.groundPosition();
    if (run.crowdIndex >= 0 && glm::distance(ground, run.written) > kMovedDistance) {
        // Moved by hand: the agent starts again from there.
        crowd_->remove(run.crowdIndex);
        run.crowdIndex = -1;
        if (run.goal == NavigationAgent::Goal::Moving) run.goal = NavigationAgent::Goal::Pending;
    }
    if (run.crowdIndex < 0 && !place(agent, ground)) return;
    if (run.paramsDirty) {
        const NavCrowd::AgentParams p = agent.crowdParams(settings_.maxAgentRadius);
        crowd_->setParams(run.crowdIndex, p);
        if (p.maxSpeed == 0) crowd_->halt(run.crowdIndex);
        run.paramsDirty = false;
    }
    if (run.goal == NavigationAgent::Goal::Pending) aim(agent);
}

bool NavigationSystem::place(NavigationAgent& agent, Vec3 ground) {
    auto& run = agent.run_;
    if (run.triedOffMesh && glm::distance(ground, run.triedAt) <= kMovedDistance) return false;
    const std::optional<NavPoint> at = mesh_->nearest(ground, settings_.searchExtents);
    if (!at) {
        run.triedOffMesh = true;
        run.triedAt = ground;
        agent.logOnce(NavigationAgent::kOffMesh, "placed off the navigation mesh at (", ground.x,
                      ", ", ground.y, ", ", ground.z, "); it stands still until moved onto it");
        return false;
    }
    const int index = crowd_->add(*at, agent.crowdParams(settings_.maxAgentRadius));
    if (index < 0) {
        // Tried again every step: a place comes free when another agent leaves.
        agent.logOnce(NavigationAgent::kCrowdFull, "more than ", settings_.maxAgents,
                      " agents move at once; it stands still");
        return false;
    }
    run.triedOffMesh = false;
    run.crowdIndex = index;
    run.paramsDirty = false;
    return true;
}

void NavigationSystem::aim(NavigationAgent& agent) {
    auto& run = agent.run_;
    const std::optional<NavPoint> target = mesh_->nearest(run.destination, settings_.searchExtents);
    if (!target || !crowd_->requestTarget(run.crowdIndex, *target)) {
        crowd_->clearTarget(run.crowdIndex);
        run.goal = NavigationAgent::Goal::Refused;
        const Vec3 d = run.destination;
        agent.logOnce(NavigationAgent::kDestinationOffMesh, "destination (", d.x, ", ", d.y, ", ",
                      d.z, ") is off the navigation mesh; refused");
        return;
    }
    run.target = target->position;
    run.goal = NavigationAgent::Goal::Moving;
}

// Puts the object where the crowd moved the agent, turned towards where it goes.
void NavigationSystem::writeBack(NavigationAgent& agent, float step) {
    auto& run = agent.run_;
    SceneObject& object = agent.object();
    // Turned first, while the object's placement in the world is still worked out from the
    // last step: moving it first would have it worked out again.
    const Vec3 v = crowd_->velocity(run.crowdIndex);
    if (agent.angularSpeed_ > 0 && v.x * v.x + v.z * v.z > kTurnSpeed * kTurnSpeed) {
        const Vec3 f = object.forward();
        const float have = std::atan2(f.x, f.z);
        const float turn = wrapAngle(std::atan2(v.x, v.z) - have);
        const float most = glm::radians(agent.angularSpeed_) * step;
        object.setRotation(glm::angleAxis(have + std::clamp(turn, -most, most), Vec3(0, 1, 0)));
    }
    const Vec3 ground = crowd_->position(run.crowdIndex);
    object.setPosition(ground + Vec3(0, agent.baseOffset_, 0));
    // What the object reads back differs from this by rounding, far below a hand-made move.
    run.written = ground;
    checkArrival(agent);
}

void NavigationSystem::checkArrival(NavigationAgent& agent) {
    auto& run = agent.run_;
    if (run.goal != NavigationAgent::Goal::Moving) return;
    if (crowd_->pathState(run.crowdIndex) != NavCrowd::PathState::Ready) return;
    if (crowd_->partial(run.crowdIndex)) {
        const Vec3 d = run.destination;
        agent.logOnce(NavigationAgent::kUnreachable, "destination (", d.x, ", ", d.y, ", ", d.z,
                      ") cannot be reached; it goes as near as it can");
    }
    float distance = 0;
    if (!crowd_->endInSight(run.crowdIndex, distance) || distance > kArriveDistance) return;
    run.goal = NavigationAgent::Goal::Arrived;
    crowd_->clearTarget(run.crowdIndex);
}

}  // namespace fw
