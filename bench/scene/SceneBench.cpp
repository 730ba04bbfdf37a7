// Engine core costs: idle frames, empty updates, tag counts, scene loading, timed calls.
//   build/release/bench/scene/fw_bench_scene --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include "TestBehaviours.h"
#include "log/Log.h"

namespace {

constexpr float kStep = 1.0f / 60;

// A frame of a scene of N idle objects, half of them inactive: the cost must not grow with N.
void BM_FrameWithIdleObjects(benchmark::State& state) {
    fw::World world;
    fw::SceneObject& active = world.createObject("Active");
    fw::SceneObject& hidden = world.createObject("Hidden");
    hidden.setActive(false);
    for (int i = 0; i < state.range(0); ++i)
        world.createObject("Idle", i % 2 ? &active : &hidden).setTag("Flower");
    for (auto _ : state) world.runFrame(kStep);
}
BENCHMARK(BM_FrameWithIdleObjects)
    ->Arg(0)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

// A frame of N behaviours whose frame updates do nothing.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    fwtest::registerTestTypes();
    fw::World world;
    for (int i = 0; i < state.range(0); ++i) world.createObject("B").addComponent<fwtest::Idle>();
    world.runFrame(kStep);  // first frames
    for (auto _ : state) world.runFrame(kStep);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1'000)->Unit(benchmark::kMicrosecond);

// Counting the active objects with a tag, among N tagged ones.
void BM_CountWithTag(benchmark::State& state) {
    fw::World world;
    fw::SceneObject& field = world.createObject("Field");
    for (int i = 0; i < state.range(0); ++i) world.createObject("Crop", &field).setTag("Flower");
    for (int i = 0; i < 1000; ++i) world.createObject("Stone", &field).setTag("Stone");
    for (auto _ : state) benchmark::DoNotOptimize(world.countWithTag("Flower"));
}
BENCHMARK(BM_CountWithTag)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kNanosecond);

// Loading a scene file with a 100 x 100 grid of crop prefabs (each with a behaviour), the
// previous copy of the scene destroyed first.
void BM_LoadGridScene(benchmark::State& state) {
    fwtest::registerTestTypes();
    fw::setLogToStderr(false);
    fw::World world;
    world.setAssetRoot(FW_BENCH_DATA_DIR);
    for (auto _ : state) {
        if (!world.loadSceneNow("Grid")) state.SkipWithError("the grid scene did not load");
    }
    state.counters["objects"] = static_cast<double>(world.countWithTag("Flower"));
}
BENCHMARK(BM_LoadGridScene)->Unit(benchmark::kMillisecond);

// Starting and finishing 10,000 timed routines, and 10,000 delayed calls.
void BM_TenThousandRoutines(benchmark::State& state) {
    fwtest::registerTestTypes();
    fw::setLogToStderr(false);
    fw::World world;
    fw::SceneObject& o = world.createObject("Owner");
    auto& rec = o.addComponent<fwtest::Recorder>();
    world.runFrame(kStep);
    for (auto _ : state) {
        fwtest::journal().clear();
        for (int i = 0; i < 10'000; ++i) rec.startRoutine("blink");
        world.runFrame(1.0f);  // the scaled wait
        world.runFrame(1.0f);  // the real wait
        world.runFrame(1.0f);
    }
}
BENCHMARK(BM_TenThousandRoutines)->Unit(benchmark::kMillisecond);

void BM_TenThousandDelayedCalls(benchmark::State& state) {
    fwtest::registerTestTypes();
    fw::World world;
    fw::SceneObject& o = world.createObject("Owner");
    auto& rec = o.addComponent<fwtest::Recorder>();
    world.runFrame(kStep);
    for (auto _ : state) {
        for (int i = 0; i < 10'000; ++i) rec.callLater("hit", 0.5f);
        world.runFrame(1.0f);
    }
}
BENCHMARK(BM_TenThousandDelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace
