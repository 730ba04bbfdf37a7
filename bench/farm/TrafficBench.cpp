// Traffic on a level's roads: 50 traffic cars (the city farm's road loop, its 4 cars and 46
// more spread along it) and 20 walkers (plain navigation agents walking between points of the
// roads), a frame at a time; and, as the floor, Detour's crowd alone stepping the same agents
// on the same mesh.
//   build/release/bench/farm/fw_bench_farm --benchmark_filter=Traffic --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "farm/AICarMove.h"
#include "log/Log.h"
#include "nav/NavMesh.h"
#include "nav/NavigationAgent.h"

namespace {

using fw::Vec3;

constexpr int kCars = 50;
constexpr int kWalkers = 20;
constexpr float kFrame = 0.02f;  // one fixed step a frame: every frame moves the agents

std::string vec(Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

// The road loop's waypoints as the shipped prefab places them.
std::vector<Vec3> loopOf(fwtest::Harness& h) {
    std::vector<Vec3> loop;
    for (int i = 1; fw::SceneObject* p = h.find("Traffic/Waypoints/P" + std::to_string(i)); ++i)
        loop.push_back(p->position());
    return loop;
}

// The extra cars, each on its own start place along the loop, heading for the next waypoint.
std::string extraCars(const std::vector<Vec3>& loop, int count) {
    std::vector<float> at = {0};
    for (size_t i = 0; i < loop.size(); ++i)
        at.push_back(at.back() + glm::distance(loop[i], loop[(i + 1) % loop.size()]));
    std::string objects, calls, starts;
    for (int k = 0; k < count; ++k) {
        const float s = at.back() * (k + 0.5f) / count;
        size_t seg = 0;
        while (at[seg + 1] < s) ++seg;
        const Vec3 a = loop[seg], b = loop[(seg + 1) % loop.size()];
        const Vec3 p = a + (b - a) * ((s - at[seg]) / (at[seg + 1] - at[seg]));
        const float yaw = glm::degrees(std::atan2(b.x - a.x, b.z - a.z));
        const std::string n = std::to_string(k);
        std::string refs = R"({"object": "Starts/S)" + n + "\"}";
        for (size_t j = 1; j <= loop.size(); ++j)
            refs += R"(, {"object": "Traffic/Waypoints/P)" +
                    std::to_string((seg + j) % loop.size() + 1) + "\"}";
        objects +=
            R"(, {"prefab": "gameplay/roads/TrafficCar", "name": "Extra)" + n +
            R"(", "position": )" + vec(p) + R"(, "rotation": [0, )" + std::to_string(yaw) +
            R"(, 0], "overrides": {".": {"fields": {"AICarMove": {"targetWaypointObjects": [)" +
            refs + "]}}}}}";
        calls += std::string(k ? ", " : "") + R"({"target": "Extra)" + n +
                 R"(", "method": "InitAICar"})";
        starts += std::string(k ? ", " : "") + R"({"name": "S)" + n + R"(", "position": )" +
                  vec(p) + R"(, "rotation": [0, )" + std::to_string(yaw) + ", 0]}";
    }
    return objects + R"(, {"name": "Starts", "children": [)" + starts +
           R"(]}, {"name": "Starter", "components": [{"type": "StartCalls", "fields": {"calls": [)" +
           calls + "]}}]}";
}

struct TrafficWorld {
    fwtest::Harness h{FW_ASSET_DIR, kFrame};
    std::vector<fw::NavigationAgent*> walkers;
    std::vector<Vec3> spots;  // where walkers go: points along the loop
    std::mt19937 rng{5};

    TrafficWorld() {
        fw::setLogToStderr(false);
        fw::registerAllTypes();
        const std::string roads = R"({"prefab": "gameplay/roads/CityRoads", "name": "Traffic"})";
        h.loadText(R"({"objects": [)" + roads + "]}", "Probe");
        const std::vector<Vec3> loop = loopOf(h);
        std::string walkerObjects;
        for (int i = 0; i < kWalkers; ++i)
            walkerObjects +=
                R"(, {"name": "Walker)" + std::to_string(i) + R"(", "position": )" +
                vec(loop[static_cast<size_t>(i) % loop.size()]) +
                R"(, "components": [{"type": "NavigationAgent", "fields": {"speed": 1.4, "radius": 0.4}}]})";
        // Cars of the prefab are among the 50: the rest are extras.
        h.loadText(R"({"objects": [)" + roads + extraCars(loop, kCars - 4) + walkerObjects + "]}",
                   "Traffic");
        for (int i = 0; i < kWalkers; ++i)
            walkers.push_back(
                h.find("Walker" + std::to_string(i))->component<fw::NavigationAgent>());
        spots = loop;
        h.runSeconds(5);  // the cars' start delay, the walkers on their way
        for (int i = 0; i < 100; ++i) frame();
    }
    // What the walkers' own behaviour does: on to another spot once there.
    void frame() {
        for (fw::NavigationAgent* w : walkers)
            if (!w->pathPending() && w->remainingDistance() < 0.1f)
                w->setDestination(spots[rng() % spots.size()]);
        h.world.runFrame(kFrame);
    }
    int carsDriving() const {
        int n = 0;
        for (fw::Behaviour* b : h.world.componentsOf(AICarMove::staticType()))
            n += glm::length(b->object().component<fw::NavigationAgent>()->velocity()) > 0.5f;
        return n;
    }
};

// A whole frame of the traffic world: the agents' fixed step, the cars' and walkers' updates,
// wheels and clips, and the cars' kinematic bodies moved in the physics world.
void BM_TrafficFrame(benchmark::State& state) {
    TrafficWorld t;
    for (auto _ : state) t.frame();
    state.counters["cars_driving"] = t.carsDriving();
    state.counters["agents"] = kCars + kWalkers;
}
BENCHMARK(BM_TrafficFrame)->Unit(benchmark::kMicrosecond);

// The navigation step alone (the crowd and our bookkeeping around it), the same agents.
void BM_TrafficNavigationStep(benchmark::State& state) {
    TrafficWorld t;
    for (auto _ : state) t.h.navigation.fixedStep(t.h.world, kFrame);
}
BENCHMARK(BM_TrafficNavigationStep)->Unit(benchmark::kMicrosecond);

// The floor: Detour's crowd alone stepping the same agents on the same mesh, each sent on to
// its next target when it reaches one. The walkers have our settings; with cars (argument 1)
// the cars are crowd agents too, with the least the crowd can do for them (no avoidance, no
// path shortcuts, collisions looked for only within reach). Without cars (argument 0): the
// crowd's share of our step, where the cars drive their corridors outside the crowd.
void BM_TrafficCrowdAlone(benchmark::State& state) {
    TrafficWorld t;
    const fw::NavMesh& mesh = *t.h.navigation.mesh();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(256, 2, &mesh.detour());
    *crowd->getEditableFilter(0) = mesh.filter();
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;  // as our walkers
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 4;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    struct Agent {
        int index;
        size_t now;
    };
    std::vector<Agent> agents;
    const Vec3 extents(2, 4, 2), bias(0, mesh.heightBias(), 0);
    auto onMesh = [&](Vec3 p) { return *mesh.nearest(p, extents); };
    std::vector<fw::NavPoint> loop;
    for (Vec3 p : t.spots) loop.push_back(onMesh(p));
    auto aim = [&](const Agent& a) {
        const Vec3 p = loop[a.now].position + bias;
        crowd->requestMoveTarget(a.index, loop[a.now].polygon, &p.x);
    };
    auto add = [&](fw::SceneObject& o, float radius, float speed, bool car) {
        dtCrowdAgentParams p{};
        p.radius = radius;
        p.height = 1.6f;
        p.maxSpeed = speed;
        p.maxAcceleration = 2;
        p.collisionQueryRange = radius * (car ? 3 : 12);
        p.pathOptimizationRange = radius * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS;
        if (!car)
            p.updateFlags |=
                DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        const Vec3 at = onMesh(o.position()).position + bias;
        agents.push_back({crowd->addAgent(&at.x, &p), agents.size() % loop.size()});
        aim(agents.back());
    };
    if (state.range(0))
        for (fw::Behaviour* b : t.h.world.componentsOf(AICarMove::staticType()))
            add(b->object(), 1.2f, 1.0f, true);  // as the car prefab
    for (fw::NavigationAgent* w : t.walkers) add(w->object(), 0.4f, 1.4f, false);
    auto atEnd = [](const dtCrowdAgent& d) {
        if (d.ncorners == 0) return true;
        const float* end = &d.cornerVerts[(d.ncorners - 1) * 3];
        return (d.cornerFlags[d.ncorners - 1] & DT_STRAIGHTPATH_END) &&
               glm::distance(Vec3(d.npos[0], d.npos[1], d.npos[2]), Vec3(end[0], end[1], end[2])) <
                   0.1f;
    };
    auto step = [&] {
        for (Agent& a : agents)
            if (atEnd(*crowd->getAgent(a.index))) {
                a.now = (a.now + 1) % loop.size();
                aim(a);
            }
        crowd->update(kFrame, nullptr);
    };
    for (int i = 0; i < 100; ++i) step();
    for (auto _ : state) step();
    state.counters["agents"] = static_cast<double>(agents.size());
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_TrafficCrowdAlone)->ArgName("cars")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
