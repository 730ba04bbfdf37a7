// The game killed (SIGKILL) at random moments of a headless level, again and again on one data
// folder: after each kill the store opens as it was left, passes SQLite's integrity check, has
// lost no saved value, and the game starts on it again. The moments are drawn over the length of
// a whole play, measured first, so that kills fall in the store's opening, in the checkpoint of
// the scene load, among the flushes of the play and in the level's end.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "platform/prefs/PrefsTestSupport.h"
#include "prefs/PreferenceStore.h"

extern char** environ;

namespace fw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 100;

// Starts the game's bot on the level stored in the folder, headless; its output goes to a file.
pid_t startPlay(const fs::path& data) {
    const std::string dataDir = data.string(), out = (data.parent_path() / "play.out").string();
    std::vector<std::string> args = {FW_FIELDWORK_EXE, "--headless", "--autoplay", "--frame-step",
                                     "0.0333",         "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

long long microsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

using Values = std::map<std::string, PrefValue>;

// Opens the store as the game left it and checks it; returns what it holds.
Values checkStore(const fs::path& data) {
    const fs::path file = data / kPreferenceFileName;
    Values values;
    {
        test::LogCapture log;
        PreferenceStore store(file);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(log.text(), "") << "nothing moved aside or failed";
        for (const PrefEntry& e : store.entries()) values[e.key] = e.value;
        EXPECT_EQ(test::integrityCheck(file), "ok");
    }
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    return values;
}

std::int32_t intOf(const Values& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? 0 : std::get<std::int32_t>(it->second);
}

TEST(KillLoop, KillsAtRandomMomentsOfALevelLoseNoSavedValue) {
    test::ScratchDir dir;
    const fs::path data = dir / "data";
    fs::create_directory(data);
    {
        PreferenceStore store(data / kPreferenceFileName);
        store.setInt("CurrentLevel", 1);
        store.setInt("KillLoopMark", 2147483647);
        store.setString("KillLoopText", "kept through every kill");
    }
    // A whole play first: it measures how long one takes on this machine.
    const Clock::time_point start = Clock::now();
    const pid_t first = startPlay(data);
    ASSERT_GT(first, 0);
    const int firstStatus = waitFor(first);
    ASSERT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0)
        << test::readFile(dir / "play.out");
    long long playMicros = microsSince(start);
    Values before = checkStore(data);
    ASSERT_EQ(intOf(before, "UserCash"), 500) << "the level paid";

    // A play that ends before its kill counts no kill, and shortens the span the next moments are
    // drawn from: the machine's speed changes while the loop runs.
    std::mt19937 rng(20241224);
    int killed = 0;
    for (int round = 0; killed < kKills; ++round) {
        ASSERT_LT(round, 3 * kKills) << "too few plays were still running at their kill";
        const long long at = std::uniform_int_distribution<long long>(0, playMicros)(rng);
        SCOPED_TRACE(test::numbered("round ", round) + test::numbered(", killed after ", at) +
                     " us");
        const Clock::time_point started = Clock::now();
        const pid_t pid = startPlay(data);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(at));
        kill(pid, SIGKILL);
        const int status = waitFor(pid);
        const bool wasKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(wasKilled || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "status " << status << "\n"
            << test::readFile(dir / "play.out");
        if (wasKilled)
            ++killed;
        else
            playMicros = std::min(playMicros, microsSince(started));

        const Values after = checkStore(data);
        for (const auto& [key, value] : before) {
            ASSERT_TRUE(after.count(key)) << key << " was lost";
            // Balances, open levels and the ad counters only grow as the level is played.
            if (key == "Coins" || key == "UserCash" || key == "totalLocks" || key == "Ad132" ||
                key == "Ad133")
                EXPECT_GE(intOf(after, key), intOf(before, key)) << key << " went back";
            else
                EXPECT_EQ(after.at(key), value) << key;
        }
        before = after;
    }

    // The game still starts and plays the level to its end.
    const pid_t last = startPlay(data);
    const int lastStatus = waitFor(last);
    EXPECT_TRUE(WIFEXITED(lastStatus) && WEXITSTATUS(lastStatus) == 0)
        << test::readFile(dir / "play.out");
    EXPECT_EQ(intOf(checkStore(data), "UserCash"), intOf(before, "UserCash") + 500);
}

}  // namespace
}  // namespace fw
