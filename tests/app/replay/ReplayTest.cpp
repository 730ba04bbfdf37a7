// Every run leaves a recording; --replay plays it back to the state the run reached, headless
// and in a window; --seek lands on the state a playback to that time reaches; a damaged
// recording is refused with a clear error or played to where it breaks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ReplayPlayings.h"
#include "RunRecording.h"
#include "Settings.h"
#include "TypeList.h"
#include "WindowRunner.h"
#include "log/Log.h"
#include "render/SceneRenderer.h"
#include "replay/Recording.h"
#include "scene/StateHash.h"
#include "support/ProgramRun.h"
#include "support/WindowTestDisplay.h"

namespace {

using fwtest::ProgramRun;
using fwtest::runProgram;
using fwtest::stateHash;

namespace fs = std::filesystem;

// Wall seconds a run of the program may take before it is killed.
constexpr int kRunSeconds = 280;

// Most tests run the program as a child process: recordLevel() plays a script into a recording
// under the data folder, further runs replay that file, and the state hashes of the runs are
// compared. One test instead loads the recording in its own process and drives ReplayPlayings
// directly, so that it can choose when playings are kept and where each seek lands. The tests
// share nothing on disk, because the data folder is emptied before and after each one; the fixed
// name replay_0001.fwr depends on that. Parts that need a window come after the headless checks,
// which therefore still count on a machine without a display.
struct ReplayTest : ::testing::Test {
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        // The folder is removed first as well, since a killed run may have left one under an id
        // that is used again.
        data = ::testing::TempDir() + "/fw_replay_" + std::to_string(::getpid());
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // A headless scripted run of level 1 (keys, pedals, the mouse, a finger, then the bot) and
    // its recording.
    fs::path recordLevel(ProgramRun& run) {
        run = runProgram("--headless --scene GamePlay_City --script " + kScript +
                             " --seconds 30 --data-dir " + data,
                         kRunSeconds);
        // The first recording in an empty folder gets number 1.
        const fs::path file = fs::path(data) / "replays" / "replay_0001.fwr";
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(fs::exists(file)) << run.output;
        return file;
    }

    std::string data;
    const std::string kScript = std::string(FW_TEST_DATA_DIR) + "/level1_drive.txt";
};

TEST_F(ReplayTest, AScriptedLevelReplaysToTheSameStateHeadlessAndInAWindow) {
    ProgramRun recorded;
    const fs::path file = recordLevel(recorded);
    // Two missing hashes would compare equal, so the recorded run must have one before any
    // comparison means something.
    ASSERT_FALSE(stateHash(recorded).empty());
    const ProgramRun headless =
        runProgram("--replay " + file.string() + " --headless", kRunSeconds);
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_EQ(stateHash(headless), stateHash(recorded)) << headless.output;
    EXPECT_NE(headless.output.find("the state is the recorded one"), std::string::npos);

    // Asked for only now, so that a skip for want of a display comes after the headless replay has
    // been checked.
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    const std::string shot = data + "/replay.png";
    const ProgramRun window = runProgram(
        "--replay " + file.string() + " --screenshot " + shot + " --data-dir " + data, kRunSeconds);
    EXPECT_EQ(window.status, 0) << window.output;
    EXPECT_EQ(stateHash(window), stateHash(recorded)) << window.output;
    EXPECT_TRUE(fs::exists(shot));
}

// A player who drives with keys of their own: the recording keeps the run's bindings, so the
// replay's gas and pause answer the same keys, whatever bindings the replaying folder holds.
TEST_F(ReplayTest, ARunOnReboundKeysReplaysWithThem) {
    fs::create_directories(data);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program starts.
    std::ofstream(fs::path(data) / "bindings.json")
        << R"({"bindings": {"gas": ["I"], "pause": ["K"]}})";
    const std::string script = data + "/rebound.txt";
    std::ofstream(script) << "1 press Gameplay/Dialogs/Objective/Ok\n1.5 key down I\n"
                             "3.5 key up I\n4 key down K\n";
    const ProgramRun recorded = runProgram(
        "--headless --scene GamePlay_City --script " + script + " --seconds 5 --data-dir " + data,
        kRunSeconds);
    EXPECT_EQ(recorded.status, 0) << recorded.output;
    // Shows that K really paused the recorded run. Without this, two runs that both ignored the
    // keys could have equal hashes.
    EXPECT_NE(recorded.output.find("dialog: Pause"), std::string::npos) << recorded.output;
    const fs::path file = fs::path(data) / "replays" / "replay_0001.fwr";
    const std::string other = data + "/other";
    const ProgramRun replayed =
        runProgram("--replay " + file.string() + " --headless --data-dir " + other, kRunSeconds);
    EXPECT_EQ(stateHash(replayed), stateHash(recorded)) << replayed.output;
    EXPECT_NE(replayed.output.find("dialog: Pause"), std::string::npos) << replayed.output;
    EXPECT_FALSE(fs::exists(fs::path(other) / "bindings.json.bad"));
}

TEST_F(ReplayTest, ASeekReachesTheStateOfAPlaybackToThatTime) {
    ProgramRun recorded;
    const fs::path file = recordLevel(recorded);
    const ProgramRun played =
        runProgram("--replay " + file.string() + " --headless --seconds 10", kRunSeconds);
    const ProgramRun sought =
        runProgram("--replay " + file.string() + " --headless --seek 10", kRunSeconds);
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_EQ(sought.status, 0) << sought.output;
    // 10 s at 60 frames a second. The space after the number keeps 6000 from matching.
    EXPECT_NE(played.output.find("frames=600 "), std::string::npos) << played.output;
    EXPECT_EQ(stateHash(sought), stateHash(played));
    // The recording goes on to 30 s, so its final state must differ from the one at 10 s; equal
    // hashes would mean that the time limit had no effect.
    EXPECT_NE(stateHash(played), stateHash(recorded));

    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    // In a window: ahead headless to 6 s, then drawn frames to 10 s.
    const ProgramRun window =
        runProgram("--replay " + file.string() + " --seek 6 --seconds 10 --screenshot " + data +
                       "/seek.png --data-dir " + data,
                   kRunSeconds);
    EXPECT_EQ(window.status, 0) << window.output;
    EXPECT_EQ(stateHash(window), stateHash(played)) << window.output;
}

// The window's seeks go on from playings kept aside, made between the shown one's frames: a
// seek back and a seek forward from kept playings reach the states a straight playing does.
TEST_F(ReplayTest, SeeksFromKeptPlayingsReachTheStatesOfAStraightPlaying) {
    ProgramRun recorded;
    const fs::path file = recordLevel(recorded);
    std::string error, problems;
    const std::optional<fw::Recording> recording = fw::Recording::load(file.string(), error);
    ASSERT_TRUE(recording && recording->end()) << error;
    fw::setLogToStderr(false);
    // The worlds are built in this process, so the test has to register the types itself before a
    // session is made.
    fw::registerAllTypes();
    const fw::RunFacts facts = fw::recordedFacts(*recording, problems);
    std::vector<std::string> errors;
    const fw::Settings settings =
        fw::Settings::read(fs::path(FW_ASSET_DIR) / "settings.json", errors);
    // Each call builds another session from the same recording, facts and settings. They are
    // captured by reference and must outlive every ReplayPlayings that uses this function.
    const auto make = [&] {
        return std::make_unique<fw::ReplaySession>(*recording, facts, settings, FW_ASSET_DIR);
    };
    // Steps the shown playing to the given time or to the recording's end, whichever comes first.
    // The 1e-9 absorbs rounding in the summed frame times, so a time a hair below 7 s counts as 7
    // s and does not cost one more frame.
    const auto runTo = [](fw::ReplayPlayings& p, double seconds) {
        p.runAs(*p.shown);
        while (!p.atEnd(*p.shown) && p.shown->time() < seconds - 1e-9) p.shown->step();
    };
    // A straight playing's state at 7 s.
    uint64_t atSeven = 0;
    {
        // Gets no lookAhead() and no seek(), so its state at 7 s comes from stepping alone and can
        // serve as the reference.
        fw::ReplayPlayings straight(make, recording->lastFrame(), 1e9, 30);
        straight.shown = straight.fresh(false);
        ASSERT_TRUE(straight.shown);
        runTo(straight, 7);
        atSeven = fw::stateHash(straight.shown->world);
    }
    // Kept every 4 s: at 4, 8, ... 28 s.
    fw::ReplayPlayings playings(make, recording->lastFrame(), 1e9, 30, 4, 10);
    playings.shown = playings.fresh(false);
    ASSERT_TRUE(playings.shown);
    // Alternates short stretches of play with lookAhead(), as a window does between its frames.
    // The recording must be longer than 20 s: runTo() stops at its end, and this loop would then
    // never finish.
    while (playings.shown->time() < 20 - 1e-9) {
        runTo(playings, playings.shown->time() + 0.1);
        playings.lookAhead(0.002);
    }
    while (!playings.allKept()) playings.lookAhead(1);

    // The shown playing is at 20 s. The latest kept playing not after 7 s is the one at 4 s, so
    // the seek lands there and runTo() plays the remaining 3 s. The tolerance of 0.02 s is
    // slightly more than one frame at 60 a second.
    ASSERT_TRUE(playings.seek(7));
    EXPECT_NEAR(playings.shown->time(), 4, 0.02);
    runTo(playings, 7);
    EXPECT_EQ(fw::stateHash(playings.shown->world), atSeven);
    ASSERT_TRUE(playings.seek(25));
    // Bound only after the last seek, because a seek puts another playing in playings.shown and an
    // earlier reference would no longer be the shown one.
    fw::ReplaySession& shown = *playings.shown;
    EXPECT_NEAR(shown.time(), 24, 0.02);

    // Shown in a window from there, as the bar's seek shows it: the window draws what the
    // playing made unseen, and the playing still ends in the recorded state.
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    std::unique_ptr<fw::WindowRunner> runner;
    // Without a display the test goes on with no window and steps the playing to its end, so the
    // final state is checked either way.
    if (display.skip.empty()) {
        fw::WindowRunner::Settings ws;
        ws.dataDir = data;
        // The window works on the session's own input and interface, the ones the replay feeds,
        // instead of a set of its own.
        ws.input = &shown.input;
        ws.ui = &shown.ui;
        runner = fw::WindowRunner::open(shown.world, ws);
        ASSERT_TRUE(runner);
        // The world was loaded and played for 24 s before this window existed, so the meshes
        // counted here come from objects that were already there.
        EXPECT_GT(runner->scene().meshCount(), 100u);
    }
    playings.runAs(shown);
    while (!playings.atEnd(shown)) runner ? (void)runner->frame(shown.nextStep()) : shown.step();
    // Both the frame count and the hash must match: the playing has gone through a kept copy, a
    // seek and perhaps a window since it was made.
    EXPECT_EQ(shown.frame(), recording->end()->frames);
    EXPECT_EQ(fw::stateHash(shown.world), recording->end()->hash);
    // The runner draws shown.world and uses its input, so it has to go while playings still owns
    // that session, and before the display does.
    runner.reset();
}

TEST_F(ReplayTest, OnlyTheLastTwentyRecordingsAreKept) {
    fs::create_directories(fs::path(data) / "replays");
    // Twenty-four old files and the new run's replay_0025 make 25. Keeping 20 leaves 0006 to 0025,
    // so 0005 is the highest number that must be gone. The old files hold no valid recording, yet
    // they count like the others.
    for (int i = 1; i <= 24; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "replay_%04d.fwr", i);
        std::ofstream(fs::path(data) / "replays" / name) << "old\n";
    }
    const ProgramRun run =
        runProgram("--headless --scene GamePlay_City --seconds 1 --data-dir " + data, kRunSeconds);
    ASSERT_EQ(run.status, 0) << run.output;
    int count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(fs::path(data) / "replays"))
        ++count;
    EXPECT_EQ(count, 20);
    EXPECT_FALSE(fs::exists(fs::path(data) / "replays" / "replay_0005.fwr"));
    EXPECT_TRUE(fs::exists(fs::path(data) / "replays" / "replay_0025.fwr"));
}

TEST_F(ReplayTest, ADamagedRecordingIsRefusedClearlyOrPlaysToWhereItBreaks) {
    ProgramRun recorded;
    const fs::path file = recordLevel(recorded);
    std::ifstream in(file);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    // 6 is the length of "begin\n", so this is where the first line after the header starts.
    // Cutting 3 characters earlier, as "header cut" does, leaves "beg".
    const size_t begin = text.find("begin\n") + 6;
    // A mouse line in the middle of the input, used as the place to damage. It begins after the
    // number at the start of its line, so the inserted " zz 1" takes that number over, and keeping
    // 3 more characters cuts the line right after "md".
    const size_t mouse = text.find(" md 0\n");
    ASSERT_NE(mouse, std::string::npos);
    // Status 2 means refused before playing, for a header that cannot be used. Status 0 means that
    // the header was good and the replay ran as far as the input could be read, with the problem
    // named in the output.
    struct Case {
        const char* name;
        std::string text;
        int status;
        const char* says;
    } cases[] = {
        {"empty", "", 2, "an empty recording"},
        {"not one", "hello\nworld\n", 2, "not a recording"},
        {"newer", "fieldwork-replay 7\nscene A\nbegin\n", 2, "version 7"},
        {"header cut", text.substr(0, begin - 3), 2, "stops in its header"},
        {"no scene", "fieldwork-replay 1\nbegin\n", 2, "names no scene"},
        {"cut mid-line", text.substr(0, mouse + 3), 0, "cut short"},
        {"bad line", text.substr(0, mouse) + " zz 1\n" + text.substr(mouse), 0, "unknown input"},
        {"bad numbers", text.substr(0, begin) + "0 vs nan 1e40\n0 pa 99 1\n", 0, "wrong arguments"},
        {"no end", text.substr(0, text.rfind("end ")), 0, "no end state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string damaged = data + "/damaged.fwr";
        // Binary mode writes the damaged text byte for byte, so the cut stays exactly where the
        // case puts it.
        std::ofstream(damaged, std::ios::binary) << c.text;
        const ProgramRun run = runProgram("--replay " + damaged + " --headless", kRunSeconds);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

}  // namespace
