// Physics step cost with a field of still trigger volumes (crops, 1 m apart) and a few
// machines driving through it, events read; and the cost of adding a field at scene load.
//   fw_bench_physics --benchmark_repetitions=5 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "log/Log.h"
#include "physics/PhysicsWorld.h"
#include "time/FrameTime.h"

namespace {

using fw::BodyId;
using fw::ColliderDesc;
using fw::PhysicsWorld;

constexpr float kSpeed = 7.0f;  // 25 km/h, a tractor at full speed

int fieldSide(int crops) {
    return int(std::ceil(std::sqrt(float(crops))));
}

// Crops on a square grid, added in shuffled order as a scene file would list them.
std::vector<ColliderDesc> field(int crops) {
    const int side = fieldSide(crops);
    std::vector<ColliderDesc> descs(crops);
    for (int i = 0; i < crops; ++i) {
        ColliderDesc& d = descs[i];
        d.shape.kind = fw::ShapeKind::Box;
        d.shape.halfExtents = {0.3f, 0.4f, 0.3f};
        d.trigger = true;
        d.user = uint64_t(i);
        d.pose.position = {float(i % side), 0.4f, float(i / side)};
    }
    std::shuffle(descs.begin(), descs.end(), std::mt19937(7));
    return descs;
}

void addField(PhysicsWorld& world, const std::vector<ColliderDesc>& descs) {
    for (const ColliderDesc& d : descs) world.addCollider(d);
}

// A machine: a solid body and the implement's trigger volume behind it, on its own row.
BodyId addMachine(PhysicsWorld& world, int row) {
    fw::BodyDesc body;
    body.mass = 3000.0f;
    body.pose.position = {0.0f, 1.0f, 2.0f + 5.0f * row};
    const BodyId id = world.addBody(body);
    ColliderDesc chassis;
    chassis.shape.halfExtents = {1.5f, 0.9f, 1.0f};
    chassis.body = id;
    chassis.user = 1'000'000u + row;
    world.addCollider(chassis);
    ColliderDesc implement;
    implement.shape.halfExtents = {0.5f, 0.5f, 1.5f};
    implement.trigger = true;
    implement.body = id;
    implement.local.position = {-2.2f, -0.4f, 0.0f};
    implement.user = 2'000'000u + row;
    world.addCollider(implement);
    return id;
}

// Drives the machines back and forth along their rows, turning at the field's edges.
void drive(PhysicsWorld& world, const std::vector<BodyId>& machines, float length) {
    for (BodyId m : machines) {
        const float x = world.bodyPose(m)->position.x;
        float vx = world.velocity(m)->x;
        if (std::abs(vx) < 0.5f * kSpeed) vx = kSpeed;
        if (x > length) vx = -kSpeed;
        if (x < 0.0f) vx = kSpeed;
        world.setVelocity(m, {vx, 0.0f, 0.0f});
        world.setAngularVelocity(m, {0.0f, 0.0f, 0.0f});
    }
}

void stepField(benchmark::State& state, int machineCount) {
    fw::setLogToStderr(false);
    const int crops = int(state.range(0));
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape.kind = fw::ShapeKind::Plane;
    world.addCollider(ground);
    addField(world, field(crops));
    std::vector<BodyId> machines;
    for (int i = 0; i < machineCount; ++i) machines.push_back(addMachine(world, i));
    const float length = float(fieldSide(crops));
    for (int i = 0; i < 100; ++i) {  // settle on the ground and warm the pair caches
        drive(world, machines, length);
        world.step(fw::kFixedStep);
    }
    size_t events = 0;
    for (auto _ : state) {
        drive(world, machines, length);
        world.step(fw::kFixedStep);
        for (const fw::PhysicsEvent& e : world.events()) events += e.a.colliderUser & 1u;
        benchmark::DoNotOptimize(events);
    }
    state.counters["events/step"] =
        benchmark::Counter(double(world.events().size()), benchmark::Counter::kAvgThreads);
}

void BM_StepOneMachine(benchmark::State& state) {
    stepField(state, 1);
}
void BM_StepFourMachines(benchmark::State& state) {
    stepField(state, 4);
}

void BM_AddField(benchmark::State& state) {
    fw::setLogToStderr(false);
    const std::vector<ColliderDesc> descs = field(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<PhysicsWorld>();
        state.ResumeTiming();
        addField(*world, descs);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_StepOneMachine)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepFourMachines)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddField)->Arg(10'000)->Unit(benchmark::kMillisecond);
