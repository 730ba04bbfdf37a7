// The harvester's costs: a whole sweep of a crop field with physics and counting, then the
// unloading into a trailer (the 8 s hold and the heap's growth), set against as many frames
// of the same scene standing idle.
//   build/release/bench/farm/fw_bench_harvest --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

#include "Harness.h"
#include "TypeList.h"
#include "farm/HarvestingHandler.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"

namespace {

constexpr const char* kLevel = R"({"objects": [
    {"name": "Controller", "components": [{"type": "GamePlayScriptNew"}]},
    {"name": "Progress", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
    {"name": "Harvester", "components": [
      {"type": "RigidBody", "fields": {"isKinematic": true, "mass": 1}},
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [3, 1, 3]}},
      {"type": "HarvestingHandler", "fields": {
        "TaskProgress": {"object": "Progress"}, "wheat": {"object": "Tractor/Trailer/Heap"},
        "TempPos": {"object": "Harvester/TempPos"}, "Arm": {"object": "Harvester/Arm"}}}],
     "children": [
      {"name": "Header", "children": [{"name": "Reel", "components": [{"type": "AutoRotation"}]}]},
      {"name": "Arm", "components": [{"type": "AnimationController", "enabled": false}]},
      {"name": "TempPos", "position": [-5, 0, 3]}]},
    {"name": "Tractor", "position": [-5, 0.5, -40], "components": [
      {"type": "RigidBody", "fields": {"isKinematic": true, "mass": 1}}],
     "children": [{"name": "Trailer", "tag": "Trailer", "position": [0, 0, -4], "components": [
        {"type": "RigidBody", "fields": {"isKinematic": true, "mass": 1}},
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 3]}}],
       "children": [{"name": "Heap", "scale": [0, 0, 0]}]}]}]})";

struct Farm {
    fwtest::Harness h;
    fw::SceneObject* harvester = nullptr;
    fw::SceneObject* tractor = nullptr;

    // side x side crops 1 m apart, each a still trigger volume tagged "Crop".
    explicit Farm(int side) {
        fw::setLogToStderr(false);
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        h.loadText(kLevel);
        fw::SceneObject& field = h.world.createObject("Field");
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                fw::SceneObject& c = h.world.createObject("Crop", &field);
                c.setTag("Crop");
                c.setPosition({x, 0.5f, z});
                auto& box = c.addComponent<fw::BoxCollider>();
                box.isTrigger = true;
                box.size = {0.4f, 1, 0.4f};
            }
        harvester = h.find("Harvester");
        tractor = h.find("Tractor");
        harvester->setPosition({-5, 0.5f, 0});
        h.runFrames(2);
        harvester->component<HarvestingHandler>()->Start_Harvester();
    }
};

// This thread's processor time in seconds: on a shared machine the wall clock also counts the
// time other work takes the processor away.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The harvester sweeps the field at 10 m/s in lanes 3 m apart, 60 frames a second; then the
// tractor drives its trailer into the harvester, waits out the hold and the heap's growth (12 s)
// and drives off; then the same number of frames again with nothing going on.
void BM_HarvestAndUnload(benchmark::State& state) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    const float step = 1.0f / 60, speed = 10;
    for (auto _ : state) {
        state.PauseTiming();
        Farm f(side);
        state.ResumeTiming();
        long long frames = 0;
        for (float lane = 0; lane < side; lane += 3) {
            const bool back = static_cast<int>(lane / 3) % 2 == 1;
            for (float s = -2; s < side + 2; s += speed * step) {
                f.harvester->setPosition({back ? side - s : s, 0.5f, lane});
                f.h.world.runFrame(step);
                ++frames;
            }
        }
        state.PauseTiming();
        // The last crop completed the level: its dialog stops time 3.5 s later; start it again.
        f.h.runSeconds(4);
        f.h.world.setTimeScale(1);
        f.harvester->setPosition({-5, 0.5f, -40});
        f.h.runFrames(2);
        const int unloadFrames = 12 * 60;
        const double unloadStart = cpuSeconds();
        f.tractor->setPosition({-5, 0.5f, -37});  // the trailer meets the harvester
        for (int i = 0; i < unloadFrames; ++i) f.h.world.runFrame(step);
        const double unload = cpuSeconds() - unloadStart;
        const HarvestingHandler& task = *f.harvester->component<HarvestingHandler>();
        auto& tractorBody = *f.tractor->component<fw::RigidBody>();
        const bool released = !tractorBody.kinematic();
        tractorBody.setKinematic(true);  // out of the way and still, as before
        f.tractor->setPosition({-5, 0.5f, -60});
        f.h.runFrames(2);
        const double idleStart = cpuSeconds();
        for (int i = 0; i < unloadFrames; ++i) f.h.world.runFrame(step);
        const double idle = cpuSeconds() - idleStart;
        state.ResumeTiming();
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["us_per_frame"] = benchmark::Counter(
            static_cast<double>(frames),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["unload_us_per_frame"] = unload * 1e6 / unloadFrames;
        state.counters["idle_us_per_frame"] = idle * 1e6 / unloadFrames;
        state.counters["left"] = static_cast<double>(f.h.world.countWithTag("Crop"));
        state.counters["released"] = released;
        state.counters["held"] = task.heldTrailer() != nullptr;
        state.counters["heap"] = f.h.find("Tractor/Trailer/Heap")->localScale().x;
    }
}
BENCHMARK(BM_HarvestAndUnload)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
