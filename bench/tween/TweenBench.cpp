// 1,000 tweens: one step of the tween system alone, a whole frame of a world moving 1,000
// objects, the same frame paused (time scale 0), and starting 1,000 moves.
#include <benchmark/benchmark.h>

#include <vector>

#include "log/Log.h"
#include "scene/World.h"
#include "tween/TweenSystem.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kStep = 1.0f / 60;

struct Field {
    fw::World world;
    std::vector<fw::SceneObject*> objects;

    Field() {
        fw::setLogToStderr(false);
        for (int i = 0; i < kTweens; ++i) objects.push_back(&world.createObject("Crop"));
        startAll();
        world.runFrame(kStep);  // the host takes its first frame
    }
    // Moves that outlast any benchmark run, so that the count stays at 1,000.
    void startAll() {
        for (int i = 0; i < kTweens; ++i)
            fw::moveTo(*objects[i], fw::Vec3(i, 1, 2), 1e6f,
                       {.easing = static_cast<fw::Easing>(i % 3)});
    }
};

void BM_TweenStep(benchmark::State& state) {
    Field f;
    fw::TweenSystem& tweens = fw::TweenSystem::of(f.world);
    fw::FrameTime t{kStep, kStep, 0, 0, f.world.time().frame};
    for (auto _ : state) {
        ++t.frame;
        tweens.step(t);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenStep);

void BM_FrameWith1000Tweens(benchmark::State& state) {
    Field f;
    for (auto _ : state) f.world.runFrame(kStep);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWith1000Tweens);

void BM_FramePausedWith1000Tweens(benchmark::State& state) {
    Field f;
    f.world.setTimeScale(0);
    for (auto _ : state) f.world.runFrame(kStep);
}
BENCHMARK(BM_FramePausedWith1000Tweens);

// Each round replaces the 1,000 running moves (same objects, so the same channels).
void BM_Start1000Moves(benchmark::State& state) {
    Field f;
    for (auto _ : state) {
        f.startAll();
        state.PauseTiming();
        f.world.runFrame(kStep);  // compacts the replaced ones
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Start1000Moves);

}  // namespace
