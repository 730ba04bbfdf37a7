// The crash handler in a child that crashes on purpose: the log it leaves, the store flushed by
// the last words, and the next start naming the log.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "log/CrashLog.h"
#include "log/Log.h"
#include "prefs/PreferenceStore.h"

namespace fw::test {

// A function of ours in the child's stack, for the backtrace to name (outside the anonymous
// namespace: only exported names are known to the handler).
[[gnu::noinline]] void crashWhilePlaying(PreferenceStore& store) {
    store.setInt("Coins", 4321);  // unsaved: only the last words save it
    log("the level is running");
    CrashLog::crashDeliberately();
}

}  // namespace fw::test

namespace fw {
namespace {

namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("fw_crash_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> crashLogs(const fs::path& folder) {
    std::vector<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, std::regex(R"(crash-\d{8}-\d{6}\.log)")))
            logs.push_back(entry.path());
    }
    return logs;
}

TEST(CrashLog, AFatalSignalLeavesALogAndFlushesTheStoreAndTheNextStartNamesIt) {
    const fs::path folder = freshFolder("signal");
    EXPECT_EXIT(
        {
            setLogToStderr(false);
            CrashLog::install(folder, "fieldwork 9.8.7 (commit abc)");
            CrashLog::setRecording(folder / "replays" / "replay_0007.fwr");
            PreferenceStore store(folder / "prefs.db");
            CrashLog::setLastWords([&store] { store.flush(); });
            for (int i = 0; i < 300; ++i) log("line ", i);
            test::crashWhilePlaying(store);
        },
        ::testing::KilledBySignal(SIGSEGV),
        "fieldwork crashed \\(segmentation fault\\); the crash log is .*crash-[0-9]{8}-[0-9]{6}"
        "\\.log");

    const std::vector<fs::path> logs = crashLogs(folder);
    ASSERT_EQ(logs.size(), 1u);
    const std::string text = readFile(logs[0]);
    EXPECT_NE(text.find("segmentation fault (signal 11)"), std::string::npos) << text;
    EXPECT_NE(text.find("version: fieldwork 9.8.7 (commit abc)\ninput recording: " +
                        (folder / "replays" / "replay_0007.fwr").string()),
              std::string::npos);
    // The last 200 lines, oldest first, ending with the line before the crash.
    EXPECT_EQ(text.find("line 100\n"), std::string::npos);
    EXPECT_NE(text.find("line 101\n"), std::string::npos);
    EXPECT_LT(text.find("line 299\n"), text.find("the level is running\n"));
    // The backtrace names our functions, demangled, the one that crashed below its caller.
    const size_t crashed = text.find("fw::CrashLog::crashDeliberately()");
    const size_t caller = text.find("fw::test::crashWhilePlaying(fw::PreferenceStore&)");
    EXPECT_NE(crashed, std::string::npos) << text;
    EXPECT_NE(caller, std::string::npos) << text;
    EXPECT_LT(crashed, caller);

    EXPECT_EQ(PreferenceStore(folder / "prefs.db").getInt("Coins", 0), 4321)
        << "the last words flushed the unsaved write";

    // The next start says where the log is, once.
    setLogToStderr(false);
    std::optional<CrashLog::LastCrash> last = CrashLog::install(folder, "fieldwork");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->log, logs[0]);
    EXPECT_EQ(last->recording, folder / "replays" / "replay_0007.fwr");
    EXPECT_FALSE(CrashLog::install(folder, "fieldwork"));
    CrashLog::uninstall();
    setLogToStderr(true);
    fs::remove_all(folder);
}

TEST(CrashLog, AnAbortAndAFolderThatCannotBeWrittenAreBothReportedOnStderr) {
    const fs::path folder = freshFolder("abort");
    EXPECT_EXIT(
        {
            CrashLog::install(folder, "fieldwork");
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "fieldwork crashed \\(abort\\); the crash log is ");
    EXPECT_EQ(crashLogs(folder).size(), 1u);
    EXPECT_EXIT(
        {
            CrashLog::install(folder / "missing", "fieldwork");
            CrashLog::crashDeliberately();
        },
        ::testing::KilledBySignal(SIGSEGV), "no crash log could be written to .*missing/crash-");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace fw
