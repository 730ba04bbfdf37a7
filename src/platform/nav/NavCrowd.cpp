#include "nav/NavCrowd.h"

#include <DetourCrowd.h>
#include <DetourPathCorridor.h>

#include <cstring>

namespace fw {
namespace {

// Polygons a path may cross, as DetourCrowd's own corridors.
constexpr int kMaxPath = 256;
// Corners of its path a traffic agent steers by.
constexpr int kCorners = DT_CROWDAGENT_MAX_CORNERS;
// Traffic finds its next corners again this often, and at every step while it is near the
// next one: between corners, heading straight for the next, they do not change.
constexpr float kCornersEvery = 0.25f;

Vec3 vec(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

dtCrowdAgentParams detourParams(const NavCrowd::AgentParams& a) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.maxSpeed;
    p.collisionQueryRange = a.radius * 12;
    p.pathOptimizationRange = a.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// The length of the straight path from pos through the corners; whether it ends there.
bool cornersToEnd(Vec3 from, const float* corners, const unsigned char* flags, int count,
                  float& distance) {
    // Corners closer than a centimetre are dropped: no corners left means the end is reached.
    distance = 0;
    if (count == 0) return true;
    if (!(flags[count - 1] & DT_STRAIGHTPATH_END)) return false;
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = vec(&corners[i * 3]);
        distance += glm::distance(from, corner);
        from = corner;
    }
    return true;
}

}  // namespace

// A traffic agent: its path corridor, where it is and how fast it goes.
struct NavCrowd::Lane {
    bool active = false;
    AgentParams params;
    dtPathCorridor corridor;
    Vec3 pos{0};  // on the mesh's surface
    Vec3 vel{0};
    bool hasTarget = false;
    bool partial = false;
    int ncorners = 0;
    float corners[kCorners * 3] = {};
    unsigned char flags[kCorners] = {};
    dtPolyRef polys[kCorners] = {};
    float sinceCorners = 0;
};

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : mesh_(mesh), maxAgents_(maxAgents) {
    crowd_ = dtAllocCrowd();
    if (crowd_ && !crowd_->init(maxAgents, maxAgentRadius, &mesh.detour())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
    }
    if (!crowd_) return;
    *crowd_->getEditableFilter(0) = mesh.filter();
    // Avoidance tries 41 velocities a step (five directions on two rings, refined four times)
    // rather than Detour's 71: sampling is most of a walker's step. The fine refinements stay,
    // so that a walker slowing down at its destination still finds the small speeds it needs.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 4;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

NavCrowd::Lane* NavCrowd::lane(int agent) const {
    const auto i = static_cast<size_t>(agent - maxAgents_);
    return agent >= maxAgents_ && i < lanes_.size() ? lanes_[i].get() : nullptr;
}

int NavCrowd::add(const NavPoint& at, const AgentParams& params) {
    const Vec3 onMesh = at.position + Vec3(0, mesh_.heightBias(), 0);
    if (params.avoidOthers) {
        const dtCrowdAgentParams p = detourParams(params);
        return crowd_->addAgent(&onMesh.x, &p);
    }
    size_t i = 0;
    while (i < lanes_.size() && lanes_[i]->active) ++i;
    if (i == lanes_.size()) {
        if (static_cast<int>(i) >= maxAgents_) return -1;
        auto made = std::make_unique<Lane>();
        if (!made->corridor.init(kMaxPath)) return -1;
        lanes_.push_back(std::move(made));
    }
    Lane& car = *lanes_[i];
    car.active = true;
    car.params = params;
    car.corridor.reset(at.polygon, &onMesh.x);
    car.pos = onMesh;
    car.vel = Vec3(0);
    car.hasTarget = car.partial = false;
    car.ncorners = 0;
    return maxAgents_ + static_cast<int>(i);
}

void NavCrowd::remove(int agent) {
    if (Lane* car = lane(agent))
        car->active = false;
    else
        crowd_->removeAgent(agent);
}

void NavCrowd::setParams(int agent, const AgentParams& params) {
    if (Lane* car = lane(agent)) {
        car->params = params;
        car->params.avoidOthers = false;
        return;
    }
    const dtCrowdAgentParams p = detourParams(params);
    crowd_->updateAgentParameters(agent, &p);
}

bool NavCrowd::requestTarget(int agent, const NavPoint& target) {
    const Vec3 onMesh = target.position + Vec3(0, mesh_.heightBias(), 0);
    Lane* car = lane(agent);
    if (!car) return crowd_->requestMoveTarget(agent, target.polygon, &onMesh.x);
    dtNavMeshQuery& query = mesh_.query();
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus found = query.findPath(car->corridor.getFirstPoly(), target.polygon, &car->pos.x,
                                          &onMesh.x, &mesh_.filter(), path, &count, kMaxPath);
    if (dtStatusFailed(found) || count == 0) return false;
    // Short of the target: the path ends at the nearest point of the last polygon it reaches.
    Vec3 end = onMesh;
    car->partial = path[count - 1] != target.polygon;
    if (car->partial) query.closestPointOnPoly(path[count - 1], &onMesh.x, &end.x, nullptr);
    car->corridor.setCorridor(&end.x, path, count);
    car->hasTarget = true;
    car->ncorners = car->corridor.findCorners(car->corners, car->flags, car->polys, kCorners,
                                              &query, &mesh_.filter());
    car->sinceCorners = 0;
    return true;
}

void NavCrowd::clearTarget(int agent) {
    if (Lane* car = lane(agent)) {
        car->hasTarget = car->partial = false;
        car->ncorners = 0;
        car->corridor.reset(car->corridor.getFirstPoly(), &car->pos.x);
    } else {
        crowd_->resetMoveTarget(agent);
    }
    halt(agent);
}

void NavCrowd::halt(int agent) {
    if (Lane* car = lane(agent)) {
        car->vel = Vec3(0);
        return;
    }
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    if (!a) return;
    std::memset(a->vel, 0, sizeof a->vel);
    std::memset(a->nvel, 0, sizeof a->nvel);
    std::memset(a->dvel, 0, sizeof a->dvel);
}

void NavCrowd::update(float dt) {
    crowd_->update(dt, nullptr);
    for (const std::unique_ptr<Lane>& car : lanes_)
        if (car->active) drive(*car, dt);
}

// Steers as DetourCrowd steers its agents: towards the next corner, turning early for the one
// after it, slowing down over the last two radii before the end, and speeding up and braking
// no harder than the agent's acceleration; the corridor keeps it on the mesh.
void NavCrowd::drive(Lane& car, float dt) {
    Vec3 wanted(0);
    if (car.hasTarget && car.params.maxSpeed > 0) {
        car.sinceCorners += dt;
        const bool nearCorner = car.ncorners > 0 && !(car.flags[0] & DT_STRAIGHTPATH_END) &&
                                flatDistance(car.pos, vec(car.corners)) < car.params.radius * 2;
        if (car.sinceCorners >= kCornersEvery || nearCorner) {
            car.ncorners = car.corridor.findCorners(car.corners, car.flags, car.polys, kCorners,
                                                    &mesh_.query(), &mesh_.filter());
            car.sinceCorners = 0;
        }
        if (car.ncorners > 0) {
            const Vec3 next = vec(car.corners);
            const Vec3 after = vec(&car.corners[std::min(1, car.ncorners - 1) * 3]);
            Vec3 toNext = next - car.pos, toAfter = after - car.pos;
            toNext.y = toAfter.y = 0;
            const float near = glm::length(toNext), far = glm::length(toAfter);
            if (far > 0.001f) toAfter /= far;
            Vec3 dir = toNext - toAfter * (near * 0.5f);
            const float length = glm::length(dir);
            if (length > 1e-6f) dir /= length;
            const float slowDown = car.params.radius * 2;
            float scale = 1;
            if (car.flags[car.ncorners - 1] & DT_STRAIGHTPATH_END)
                scale = std::min(flatDistance(car.pos, vec(&car.corners[(car.ncorners - 1) * 3])),
                                 slowDown) /
                        slowDown;
            wanted = dir * (car.params.maxSpeed * scale);
        }
    }
    Vec3 change = wanted - car.vel;
    const float most = car.params.acceleration * dt, size = glm::length(change);
    if (size > most) change *= most / size;
    car.vel += change;
    if (glm::length(car.vel) <= 1e-4f) {
        car.vel = Vec3(0);
        return;
    }
    const Vec3 to = car.pos + car.vel * dt;
    car.corridor.movePosition(&to.x, &mesh_.query(), &mesh_.filter());
    car.pos = vec(car.corridor.getPos());
}

Vec3 NavCrowd::position(int agent) const {
    const Lane* car = lane(agent);
    const Vec3 p = car ? car->pos : vec(crowd_->getAgent(agent)->npos);
    return p - Vec3(0, mesh_.heightBias(), 0);
}

Vec3 NavCrowd::velocity(int agent) const {
    if (const Lane* car = lane(agent)) return car->vel;
    return vec(crowd_->getAgent(agent)->vel);
}

NavCrowd::PathState NavCrowd::pathState(int agent) const {
    if (const Lane* car = lane(agent)) return car->hasTarget ? PathState::Ready : PathState::None;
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
    if (const Lane* car = lane(agent)) return car->partial;
    return crowd_->getAgent(agent)->partial;
}

bool NavCrowd::endInSight(int agent, float& distance) const {
    if (const Lane* car = lane(agent))
        return cornersToEnd(car->pos, car->corners, car->flags, car->ncorners, distance);
    const dtCrowdAgent& a = *crowd_->getAgent(agent);
    return cornersToEnd(vec(a.npos), a.cornerVerts, a.cornerFlags, a.ncorners, distance);
}

float NavCrowd::pathLength(int agent) const {
    float near = 0;
    if (endInSight(agent, near)) return near;
    const Lane* car = lane(agent);
    const dtPathCorridor& c = car ? car->corridor : crowd_->getAgent(agent)->corridor;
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
