// The physics step through the scene glue: a field of still trigger volumes (scaled crops, 1 m
// apart, children of a field object) and machines driving through it with a plough's trigger
// volume on a child, every event delivered to a behaviour; and a field joining the world at
// scene load.
//   fw_bench_physics_system --benchmark_repetitions=5 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "log/Log.h"
#include "physics/BoxCollider.h"
#include "physics/GroundPlane.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"
#include "scene/Describe.h"
#include "scene/World.h"
#include "support/TriggerField.h"

namespace {

using fwbench::fieldSide;
using fwbench::plant;
using fwbench::Tally;

constexpr float kSpeed = 7.0f;  // 25 km/h

struct Machine {
    fw::SceneObject* object;
    fw::RigidBody* body;
};

Machine addMachine(fw::World& world, int row) {
    fw::SceneObject& m = world.createObject("Machine");
    m.setPosition({0.0f, 1.0f, 2.0f + 5.0f * float(row)});
    m.addComponent<fw::BoxCollider>().size = {3.0f, 1.8f, 2.0f};
    m.addComponent<Tally>();
    auto& body = m.addComponent<fw::RigidBody>();
    body.mass = 3000.0f;
    fw::SceneObject& plough = world.createObject("Plough", &m);
    plough.setLocalPosition({-2.2f, -0.4f, 0.0f});
    auto& blade = plough.addComponent<fw::BoxCollider>();
    blade.size = {1.0f, 1.0f, 3.0f};
    blade.isTrigger = true;
    return {&m, &body};
}

void drive(const std::vector<Machine>& machines, float length) {
    for (const Machine& m : machines) {
        const float x = m.object->position().x;
        float vx = m.body->velocity().x;
        if (std::abs(vx) < 0.5f * kSpeed) vx = kSpeed;
        if (x > length) vx = -kSpeed;
        if (x < 0.0f) vx = kSpeed;
        m.body->setVelocity({vx, 0.0f, 0.0f});
    }
}

void BM_GlueStepFourMachines(benchmark::State& state) {
    fw::setLogToStderr(false);
    const int crops = int(state.range(0));
    auto world = std::make_unique<fw::World>();
    fw::PhysicsSystem& physics = world->makeSystem<fw::PhysicsSystem>();
    world->createObject("Ground").addComponent<fw::GroundPlane>();
    plant(*world, crops);
    std::vector<Machine> machines;
    for (int i = 0; i < 4; ++i) machines.push_back(addMachine(*world, i));
    const float length = float(fieldSide(crops));
    for (int i = 0; i < 100; ++i) {  // settle and warm the caches
        drive(machines, length);
        physics.fixedStep(*world, fw::kFixedStep);
    }
    const size_t before = Tally::heard;
    for (auto _ : state) {
        drive(machines, length);
        physics.fixedStep(*world, fw::kFixedStep);
    }
    state.counters["events/step"] = benchmark::Counter(
        double(Tally::heard - before) / double(state.iterations()), benchmark::Counter::kDefaults);
}

// A field's objects made and their trigger volumes joining the world, as at a scene load.
void BM_LoadField(benchmark::State& state) {
    fw::setLogToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<fw::World>();
        fw::PhysicsSystem& physics = world->makeSystem<fw::PhysicsSystem>();
        state.ResumeTiming();
        plant(*world, int(state.range(0)));
        physics.flush();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

// Only the joining: the field's objects exist, their colliders wait for the first step.
void BM_JoinField(benchmark::State& state) {
    fw::setLogToStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<fw::World>();
        fw::PhysicsSystem& physics = world->makeSystem<fw::PhysicsSystem>();
        plant(*world, int(state.range(0)));
        state.ResumeTiming();
        physics.flush();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_GlueStepFourMachines)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadField)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinField)->Arg(10'000)->Unit(benchmark::kMillisecond);
