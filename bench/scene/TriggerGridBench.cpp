// A scene of 100,000 still trigger volumes (a 400 x 250 grid of crop prefabs, each a trigger
// box with a behaviour, on a ground plane): its load, the colliders joining the physics world
// included, and the frames right after it, which must not stall.
//   build/release/bench/scene/fw_bench_scene_triggers --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "log/Log.h"
#include "physics/BoxCollider.h"
#include "physics/GroundPlane.h"
#include "physics/PhysicsSystem.h"
#include "scene/World.h"
#include "support/TriggerField.h"

namespace {

constexpr float kStep = 1.0f / 60;

struct Level {
    std::unique_ptr<fw::World> world = std::make_unique<fw::World>();
    fw::PhysicsSystem* physics = &world->makeSystem<fw::PhysicsSystem>();

    Level() {
        fw::setLogToStderr(false);
        fw::TypeRegistry::global().add<fw::BoxCollider>();
        fw::TypeRegistry::global().add<fw::GroundPlane>();
        fw::TypeRegistry::global().add<fwbench::Tally>();
        world->setAssetRoot(FW_BENCH_DATA_DIR);
    }
    bool load() {
        if (!world->loadSceneNow("TriggerGrid")) return false;
        physics->flush();
        return true;
    }
};

void BM_LoadTriggerGridScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<Level>();
        state.ResumeTiming();
        if (!level->load()) state.SkipWithError("the trigger grid scene did not load");
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadTriggerGridScene)->Unit(benchmark::kMillisecond);

// The slowest of the first frames after the load (timed by hand: each iteration loads a fresh
// scene first); the first frame's own cost is a counter.
void BM_FramesAfterTriggerGridLoad(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double first = 0;
    for (auto _ : state) {
        Level level;
        if (!level.load()) state.SkipWithError("the trigger grid scene did not load");
        double slowest = 0;
        for (int i = 0; i < state.range(0); ++i) {
            const auto start = Clock::now();
            level.world->runFrame(kStep);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            slowest = std::max(slowest, seconds);
            if (i == 0) first = seconds;
        }
        state.SetIterationTime(slowest);
    }
    state.counters["first_ms"] = first * 1000;
}
BENCHMARK(BM_FramesAfterTriggerGridLoad)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
