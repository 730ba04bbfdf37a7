// Seeking in a replay of a 10-minute recording (level 1 driven by the keys, then the bot, then
// its end dialog): a seek to 599 s from a new playing (run from the start, as a seek that finds
// no playing kept must) and from the playings kept aside every so often, as the window's seek
// does once they are made. The recording is made first by the program itself.
//   build/release/bench/app/fw_bench_replay_seek --benchmark_repetitions=5
//   --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ReplayPlayings.h"
#include "RunRecording.h"
#include "Settings.h"
#include "TypeList.h"
#include "log/Log.h"
#include "replay/Recording.h"

namespace {

namespace fs = std::filesystem;

constexpr double kLength = 600;
constexpr double kTarget = 599;

struct TenMinutes {
    std::optional<fw::Recording> recording;
    fw::RunFacts facts;
    fw::Settings settings;

    static TenMinutes& get() {
        static TenMinutes t;
        return t;
    }
    TenMinutes() {
        fw::setLogToStderr(false);
        fw::registerAllTypes();
        const fs::path data = fs::temp_directory_path() / "fw_bench_replay_seek";
        fs::remove_all(data);
        const std::string record =
            std::string(FW_FIELDWORK_EXE) + " --headless --scene GamePlay_City --script " +
            FW_SEEK_SCRIPT + " --seconds 600 --data-dir " + data.string() + " >/dev/null 2>&1";
        if (std::system(record.c_str()) != 0) return;
        std::string error, problems;
        recording = fw::Recording::load((data / "replays" / "replay_0001.fwr").string(), error);
        if (recording) facts = fw::recordedFacts(*recording, problems);
        std::vector<std::string> errors;
        settings = fw::Settings::read(fs::path(FW_ASSET_DIR) / "settings.json", errors);
        fs::remove_all(data);
    }
    std::unique_ptr<fw::ReplayPlayings> playings() const {
        return std::make_unique<fw::ReplayPlayings>(
            [this] {
                return std::make_unique<fw::ReplaySession>(*recording, facts, settings,
                                                           FW_ASSET_DIR);
            },
            recording->lastFrame(), 1e9, kLength);
    }
};

// The seek and the run on to the target; the seconds of the recording that were run.
double seekAndRun(fw::ReplayPlayings& p) {
    p.seek(kTarget);
    const double from = p.shown->time();
    while (!p.atEnd(*p.shown) && p.shown->time() < kTarget - 1e-9) p.shown->step();
    return kTarget - from;
}

void BM_SeekFromTheStart(benchmark::State& state) {
    const TenMinutes& t = TenMinutes::get();
    if (!t.recording) return state.SkipWithError("the recording was not made");
    double run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<fw::ReplayPlayings> p = t.playings();
        state.ResumeTiming();
        run = seekAndRun(*p);
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.counters["recording_s_run"] = run;
}
BENCHMARK(BM_SeekFromTheStart)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SeekFromAKeptPlaying(benchmark::State& state) {
    const TenMinutes& t = TenMinutes::get();
    if (!t.recording) return state.SkipWithError("the recording was not made");
    double run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<fw::ReplayPlayings> p = t.playings();
        p->shown = p->fresh(false);
        while (!p->allKept()) p->lookAhead(1);
        state.ResumeTiming();
        run = seekAndRun(*p);
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.counters["recording_s_run"] = run;
}
BENCHMARK(BM_SeekFromAKeptPlaying)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
