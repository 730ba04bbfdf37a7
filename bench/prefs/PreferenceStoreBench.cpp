// The preference store's costs: a read and a write from memory, and a save request (one
// transaction) with N dirty keys, on a real file in the temporary directory.
//   build/release/bench/prefs/fw_bench_prefs --benchmark_repetitions=5
//   (add --benchmark_report_aggregates_only for the medians alone)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "log/Log.h"
#include "prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

std::string numbered(const char* prefix, int n) {
    std::string out(prefix);
    out += std::to_string(n);
    return out;
}

// A scratch folder holding one store file, with about as many keys as the game keeps.
class BenchStore {
  public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "fw-prefs-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        fw::setLogToStderr(false);
        store_ = std::make_unique<fw::PreferenceStore>(dir_ / "prefs.sqlite");
        for (int i = 0; i < 60; ++i) store_->setInt(numbered("Key_", i), i);
        store_->setInt("Coins", 1500);
        store_->setString("GAME_LAST_OPENED", "12/23/2024 3:04:05 PM");
        store_->save();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fw::PreferenceStore& operator*() { return *store_; }

  private:
    fs::path dir_;
    std::unique_ptr<fw::PreferenceStore> store_;
};

void BM_ReadInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("Coins", 0));
}
BENCHMARK(BM_ReadInt);

void BM_ReadIntAbsent(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("totalLocks", 1));
}
BENCHMARK(BM_ReadIntAbsent);

void BM_ReadString(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getString("GAME_LAST_OPENED", ""));
}
BENCHMARK(BM_ReadString);

// A write without a save: the key's value changes every time (Coins + 2 per counted object).
void BM_WriteIntNoSave(benchmark::State& state) {
    BenchStore store;
    std::int32_t coins = 0;
    for (auto _ : state) (*store).setInt("Coins", coins += 2);
}
BENCHMARK(BM_WriteIntNoSave);

// A save request with N dirty keys; only the save is timed.
void BM_SaveDirtyKeys(benchmark::State& state) {
    BenchStore store;
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back(numbered("Key_", i));
    std::int32_t value = 1000;
    for (auto _ : state) {
        ++value;
        for (const auto& key : keys) (*store).setInt(key, value);
        auto start = std::chrono::steady_clock::now();
        bool ok = (*store).save();
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("save failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_SaveDirtyKeys)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// checkpoint() after a save of 10 keys: what a scene load pays to make the log durable.
void BM_CheckpointAfterSave(benchmark::State& state) {
    BenchStore store;
    std::int32_t value = 0;
    for (auto _ : state) {
        ++value;
        for (int i = 0; i < 10; ++i) (*store).setInt(numbered("Key_", i), value);
        (*store).save();
        auto start = std::chrono::steady_clock::now();
        bool ok = (*store).checkpoint();
        auto end = std::chrono::steady_clock::now();
        if (!ok) state.SkipWithError("checkpoint failed");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_CheckpointAfterSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
