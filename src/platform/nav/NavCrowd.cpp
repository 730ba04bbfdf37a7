#include "nav/NavCrowd.h"

#include <DetourCrowd.h>

#include <cstring>

namespace fw {
namespace {

Vec3 vec(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

dtCrowdAgentParams detourParams(const NavCrowd::AgentParams& a) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.maxSpeed;
    // An agent that steers round no one looks only at those close enough to touch it.
    p.collisionQueryRange = a.radius * (a.avoidOthers ? 12 : 3);
    p.pathOptimizationRange = a.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidOthers) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius) : mesh_(mesh) {
    crowd_ = dtAllocCrowd();
    if (crowd_ && !crowd_->init(maxAgents, maxAgentRadius, &mesh.detour())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
    }
    if (crowd_) *crowd_->getEditableFilter(0) = mesh.filter();
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

int NavCrowd::add(const NavPoint& at, const AgentParams& params) {
    const dtCrowdAgentParams p = detourParams(params);
    const Vec3 onMesh = at.position + Vec3(0, mesh_.heightBias(), 0);
    return crowd_->addAgent(&onMesh.x, &p);
}

void NavCrowd::remove(int agent) {
    crowd_->removeAgent(agent);
}

void NavCrowd::setParams(int agent, const AgentParams& params) {
    const dtCrowdAgentParams p = detourParams(params);
    crowd_->updateAgentParameters(agent, &p);
}

bool NavCrowd::requestTarget(int agent, const NavPoint& target) {
    const Vec3 onMesh = target.position + Vec3(0, mesh_.heightBias(), 0);
    return crowd_->requestMoveTarget(agent, target.polygon, &onMesh.x);
}

void NavCrowd::clearTarget(int agent) {
    crowd_->resetMoveTarget(agent);
    halt(agent);
}

void NavCrowd::halt(int agent) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    if (!a) return;
    std::memset(a->vel, 0, sizeof a->vel);
    std::memset(a->nvel, 0, sizeof a->nvel);
    std::memset(a->dvel, 0, sizeof a->dvel);
}

void NavCrowd::update(float dt) {
    crowd_->update(dt, nullptr);
}

Vec3 NavCrowd::position(int agent) const {
    return vec(crowd_->getAgent(agent)->npos) - Vec3(0, mesh_.heightBias(), 0);
}

Vec3 NavCrowd::velocity(int agent) const {
    return vec(crowd_->getAgent(agent)->vel);
}

NavCrowd::PathState NavCrowd::pathState(int agent) const {
    switch (crowd_->getAgent(agent)->targetState) {
        case DT_CROWDAGENT_TARGET_VALID:
            return PathState::Ready;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return PathState::Pending;
        default:
            return PathState::None;
    }
}

bool NavCrowd::partial(int agent) const {
    return crowd_->getAgent(agent)->partial;
}

bool NavCrowd::endInSight(int agent, float& distance) const {
    const dtCrowdAgent& a = *crowd_->getAgent(agent);
    // Corners closer than a centimetre are dropped: no corners left means the end is reached.
    if (a.ncorners == 0) {
        distance = 0;
        return true;
    }
    if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return false;
    distance = 0;
    Vec3 from = vec(a.npos);
    for (int i = 0; i < a.ncorners; ++i) {
        const Vec3 corner = vec(&a.cornerVerts[i * 3]);
        distance += glm::distance(from, corner);
        from = corner;
    }
    return true;
}

float NavCrowd::pathLength(int agent) const {
    float near = 0;
    if (endInSight(agent, near)) return near;
    const dtPathCorridor& c = crowd_->getAgent(agent)->corridor;
    constexpr int kMaxPoints = 64;
    float points[kMaxPoints * 3];
    int count = 0;
    mesh_.query().findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), points,
                                   nullptr, nullptr, &count, kMaxPoints);
    float length = 0;
    Vec3 from = vec(c.getPos());
    for (int i = 0; i < count; ++i) {
        const Vec3 p = vec(&points[i * 3]);
        length += glm::distance(from, p);
        from = p;
    }
    // A path longer than the buffer: the rest as the crow flies.
    return length + glm::distance(from, vec(c.getTarget()));
}

}  // namespace fw
