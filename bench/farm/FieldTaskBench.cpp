// Field work costs: one counted entry in fields of growing size, and a whole sweep of a field
// by one implement with physics and counting.
//   build/release/bench/farm/fw_bench_farm --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <cmath>

#include "Harness.h"
#include "TypeList.h"
#include "farm/PloughingHandler.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"

namespace {

constexpr const char* kLevel = R"({"objects": [
    {"name": "Controller", "components": [{"type": "GamePlayScriptNew"}]},
    {"name": "Progress", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
    {"name": "Plough", "components": [
      {"type": "RigidBody", "fields": {"isKinematic": true, "mass": 1}},
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 1, 3]}},
      {"type": "PloughingHandler", "fields": {"Ploug": true, "TaskProgress": {"object": "Progress"}}}]}]})";

struct Field {
    fwtest::Harness h;
    fw::SceneObject* plough = nullptr;
    std::vector<fw::SceneObject*> crops;

    // side x side crops 1 m apart, each a still trigger volume tagged "Flower".
    Field(int side, bool withColliders) {
        fw::setLogToStderr(false);
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        h.loadText(kLevel);
        fw::SceneObject& field = h.world.createObject("Field");
        crops.reserve(static_cast<size_t>(side) * side);
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                fw::SceneObject& c = h.world.createObject("Crop", &field);
                c.setTag("Flower");
                c.setPosition({x, 0.5f, z});
                if (withColliders) {
                    auto& box = c.addComponent<fw::BoxCollider>();
                    box.isTrigger = true;
                    box.size = {0.4f, 1, 0.4f};
                }
                crops.push_back(&c);
            }
        plough = h.find("Plough");
        plough->setPosition({-5, 0.5f, 0});
        h.runFrames(2);
    }
};

// One counted entry: a fresh tag search, hiding, the percentage text, 2 coins. The crop is
// shown again after each entry so the field keeps its size.
void BM_CountedEntry(benchmark::State& state) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    Field f(side, false);
    size_t i = 0;
    for (auto _ : state) {
        fw::SceneObject* crop = f.crops[i++ % f.crops.size()];
        f.h.world.deliverContact(fw::World::Contact::TriggerEntry, *f.plough, *crop);
        crop->setActive(true);
    }
    state.counters["crops"] = static_cast<double>(f.crops.size());
}
BENCHMARK(BM_CountedEntry)->Arg(100)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kNanosecond);

// A whole sweep at 10 m/s in lanes 3 m apart, 60 frames a second: the mean frame cost with
// physics stepping, contact delivery and counting.
void BM_SweepField(benchmark::State& state) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    for (auto _ : state) {
        state.PauseTiming();
        Field f(side, true);
        state.ResumeTiming();
        const float step = 1.0f / 60, speed = 10;
        long long frames = 0;
        for (float lane = 0; lane < side; lane += 3) {
            const bool back = static_cast<int>(lane / 3) % 2 == 1;
            for (float s = -2; s < side + 2; s += speed * step) {
                f.plough->setPosition({back ? side - s : s, 0.5f, lane});
                f.h.world.runFrame(step);
                ++frames;
            }
        }
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["us_per_frame"] = benchmark::Counter(
            static_cast<double>(frames),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["left"] = static_cast<double>(f.h.world.countWithTag("Flower"));
    }
}
BENCHMARK(BM_SweepField)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
