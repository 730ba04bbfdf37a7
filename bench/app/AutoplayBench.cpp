// A full headless play of the autoplay test level (a tractor couples a plough, starts the task
// at the gate and sweeps 160 crops in lanes until the complete dialog) by the autoplay bot, at
// 60 frames a second: how many times faster than real time it runs on one core.
//   build/release/bench/app/fw_bench_app --benchmark_repetitions=5
//   --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Autoplay.h"
#include "Harness.h"
#include "TypeList.h"
#include "farm/VehicleCameraController.h"
#include "level/FuelSystem.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"

namespace {

void BM_AutoplayFullLevel(benchmark::State& state) {
    fw::setLogToStderr(false);
    fw::registerAllTypes();
    double gameSeconds = 0, wallSeconds = 0;
    long long frames = 0;
    int exitStatus = -1;
    for (auto _ : state) {
        state.PauseTiming();
        GamePlayScriptNew::instance.reset();
        FuelSystem::instance.reset();
        VehicleCameraController::instance.reset();
        auto h = std::make_unique<fwtest::Harness>(FW_AUTOPLAY_DATA);
        h->load("AutoplayLevel");
        bot::AutoplayBot::Options quiet;
        quiet.print = [](const std::string&) {};
        bot::AutoplayBot bot(quiet);
        h->world.addInputSource(bot);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        exitStatus = fw::runAutoplayHeadless(h->world, bot, 1.0f / 60);
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += h->world.time().realTime;
        frames += h->world.time().frame;
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
    state.counters["exit_status"] = exitStatus;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = wallSeconds * 1e6 / static_cast<double>(frames);
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_AutoplayFullLevel)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
