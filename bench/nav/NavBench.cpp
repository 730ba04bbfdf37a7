// Navigation: one fixed step of 20 agents driving waypoint loops on a level-sized mesh, and
// building the mesh of a 400 m x 400 m farm level.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "log/Log.h"
#include "nav/NavMeshBuilder.h"
#include "nav/NavObstacle.h"
#include "nav/NavSurface.h"
#include "nav/NavigationAgent.h"
#include "nav/NavigationSystem.h"
#include "scene/World.h"

namespace {

using fw::Vec2;
using fw::Vec3;

constexpr float kLevel = 400;

void surface(fw::World& world, const char* name, Vec3 at, Vec2 size) {
    fw::SceneObject& o = world.createObject(name);
    o.setPosition(at);
    o.addComponent<fw::NavSurface>().size = size;
}

void obstacle(fw::World& world, Vec3 at, Vec3 size, float yawDegrees) {
    fw::SceneObject& o = world.createObject("Obstacle");
    o.setPosition(at);
    o.setLocalAngles(Vec3(0, yawDegrees, 0));
    o.addComponent<fw::NavObstacle>().size = size;
}

// A farm level: grass over the whole square, a yard, roads raised 5 cm on it, and barns,
// sheds and trees standing about.
void buildFarm(fw::World& world) {
    surface(world, "Grass", Vec3(0), Vec2(kLevel, kLevel));
    surface(world, "Yard", Vec3(0, 0.05f, 0), Vec2(60, 60));
    for (float z : {-120.0f, 0.0f, 120.0f})
        surface(world, "RoadEastWest", Vec3(0, 0.05f, z), Vec2(kLevel - 10, 6));
    for (float x : {-120.0f, 120.0f})
        surface(world, "RoadNorthSouth", Vec3(x, 0.05f, 0), Vec2(6, kLevel - 10));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-kLevel / 2 + 10, kLevel / 2 - 10);
    for (int i = 0; i < 60; ++i) {
        const bool barn = i < 8;
        obstacle(world, Vec3(place(rng), 1, place(rng)),
                 barn ? Vec3(20, 8, 12) : Vec3(1.5f, 6, 1.5f), place(rng));
    }
}

void BM_BuildLevelMesh(benchmark::State& state) {
    fw::setLogToStderr(false);
    fw::World world;
    buildFarm(world);
    fw::NavigationSystem& nav = world.makeSystem<fw::NavigationSystem>();
    fw::NavigationSystem::BuildReport counts;
    const fw::NavGeometry ground = nav.collectGround(counts);
    int polygons = 0;
    for (auto _ : state) {
        fw::NavMeshBuilder builder(nav.settings());
        std::unique_ptr<fw::NavMesh> mesh = builder.build(ground);
        polygons = mesh ? mesh->polygonCount() : -1;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
    state.counters["obstacles"] = counts.obstacles;
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond);

// 20 traffic cars: each reads its remaining distance and, within 0.1 m of its waypoint, takes
// the next one, as the game's traffic does every frame; then one fixed step of the crowd.
void BM_TwentyAgentsStep(benchmark::State& state) {
    fw::setLogToStderr(false);
    fw::World world;
    buildFarm(world);
    fw::NavigationSystem& nav = world.makeSystem<fw::NavigationSystem>();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-kLevel / 2 + 20, kLevel / 2 - 20);
    struct Car {
        fw::NavigationAgent* agent;
        std::vector<Vec3> waypoints;
        size_t now = 0;
    };
    std::vector<Car> cars;
    for (int i = 0; i < 20; ++i) {
        fw::SceneObject& o = world.createObject("Car");
        o.setPosition(Vec3(place(rng), 0, place(rng)));
        Car car{&o.addComponent<fw::NavigationAgent>(), {}};
        car.agent->setSpeed(8);
        for (int w = 0; w < 4; ++w) car.waypoints.push_back(Vec3(place(rng), 0, place(rng)));
        cars.push_back(car);
    }
    world.runFrame(0.02f);  // builds the mesh, places the cars
    auto frame = [&] {
        for (Car& c : cars) {
            if (c.agent->remainingDistance() >= 0.1f) continue;
            c.now = (c.now + 1) % c.waypoints.size();
            c.agent->setDestination(c.waypoints[c.now]);
        }
        nav.fixedStep(world, fw::kFixedStep);
    };
    for (int i = 0; i < 500; ++i) frame();  // under way, paths found
    for (auto _ : state) frame();
    int moving = 0;
    for (Car& c : cars) moving += glm::length(c.agent->velocity()) > 0.1f;
    state.counters["moving"] = moving;
    state.counters["build_ms"] = nav.lastBuild().milliseconds;
}
BENCHMARK(BM_TwentyAgentsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
