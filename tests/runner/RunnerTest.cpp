// The headless runner, input scripts, the harness and the program's command line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <utility>

#include "Harness.h"
#include "Settings.h"
#include "TestBehaviours.h"
#include "log/Log.h"
#include "support/ProgramRun.h"
#include "support/WindowTestDisplay.h"

namespace {

using fwtest::ProgramRun;
using fwtest::runProgram;

// The lambda builds its own harness on each call, so the second run starts from a newly loaded
// scene while sharing the process with the first. Equal hashes then mean that nothing left over in
// the process, and nothing that differs from call to call, reached the state.
TEST(Headless, SameSceneAndInputsGiveTheSameStateBitForBit) {
    fwtest::registerTestTypes();
    auto run = [] {
        fwtest::Harness h(FW_SCENE_TEST_DATA);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a lambda that returns the hash.
        EXPECT_TRUE(h.load("Farm"));
        h.runSeconds(1);
        h.press("Canvas/Start");
        h.key("Space", true);
        // Space is never let go, so the key is still held when the hash is taken.
        h.runSeconds(1.5);
        return h.hash();
    };
    const uint64_t first = run();
    EXPECT_EQ(run(), first);
}

TEST(Headless, HarnessInputReachesTheFrameAndButtonsPressByPath) {
    fwtest::registerTestTypes();
    fwtest::Harness h;
    // The button's Recorder lists one onPress call, the method hit on the object named Tractor. A
    // press that arrives therefore shows up as a count on the other object, not on the button.
    ASSERT_TRUE(h.loadText(R"({"objects": [
        {"name": "Button", "components": [{"type": "Recorder", "fields": {
            "onPress": [{"target": "Tractor", "method": "hit"}]}}]},
        {"name": "Tractor", "components": [{"type": "Recorder"}]}]})"));
    h.runFrames(1);
    EXPECT_TRUE(h.press("Button"));
    // A path that names no object is answered with false. The hit count is read after both
    // presses, so it also shows that the failed one reached nobody.
    EXPECT_FALSE(h.press("Nothing"));
    EXPECT_EQ(h.find("Tractor")->component<fwtest::Recorder>()->hits, 1);
    h.pedal("gas", true);
    h.key("Escape", true);
    EXPECT_FALSE(h.input.pedalHeld("gas"));  // not before the next frame
    h.runFrames(1);
    EXPECT_TRUE(h.input.pedalHeld("gas"));
    EXPECT_TRUE(h.input.keyWentDown("Escape"));
    h.runFrames(1);
    // keyWentDown holds for the one frame in which the press arrives. keyHeld goes on until a
    // release is sent, so one key call gives one edge however many frames follow.
    EXPECT_FALSE(h.input.keyWentDown("Escape"));
    EXPECT_TRUE(h.input.keyHeld("Escape"));
}

TEST(InputScript, ReadsTimedStepsAndNamesTheBadLine) {
    std::string error;
    // Nine lines give seven steps, since the # line and the empty line count for nothing. Names
    // run to the end of their line, so 'Canvas/Start Button' and 'AC Back' keep their spaces. Two
    // steps may share a time, as the two at 5 do: only going backwards is refused.
    auto script = fw::InputScript::parse(
        "# a drive\n1.5 press Canvas/Start Button\n2 key down Space\n3 pedal hold gas\n\n"
        "4 pedal release gas\n5 key down PadA\n5 key down AC Back\n6 pedal hold left\n",
        "drive.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 7u);
    EXPECT_EQ(script->steps()[0].target, "Canvas/Start Button");
    // Counted from zero, the steps are at 1.5, 2, 3 and 4 seconds, so index 3 is the release of
    // gas and not the hold before it.
    EXPECT_EQ(script->steps()[3].verb, fw::InputScript::Step::Verb::PedalRelease);
    EXPECT_FALSE(script->usesPointers());

    // Values on the edge are accepted: 0 and 1 as fractions of the view, and 9 as the highest
    // finger. An 'up' may leave its place out, as the pointer does, or give one, as the touch
    // does.
    script = fw::InputScript::parse(
        "1 pointer down 0.5 0.76\n1.2 pointer move 1 0\n1.3 pointer up\n2 touch down 9 0 1\n"
        "2.5 touch up 9 0.25 0.75\n",
        "mouse.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 5u);
    EXPECT_TRUE(script->usesPointers());
    EXPECT_EQ(script->steps()[0].place, glm::vec2(0.5f, 0.76f));
    EXPECT_FALSE(script->steps()[2].place);  // lets go where it is
    EXPECT_EQ(script->steps()[3].verb, fw::InputScript::Step::Verb::TouchDown);
    EXPECT_EQ(script->steps()[3].finger, 9);

    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& b :
         {Bad{"soon press A", "drive.txt:1: expected a time in seconds"},
          Bad{"1 jump A", "drive.txt:1: expected press, key, pedal, pointer, touch or autoplay"},
          Bad{"1 key sideways A", "expected 'key down|up NAME'"},
          Bad{"1 press", "expected what to press"},
          Bad{"2 press A\n1 press B", "drive.txt:2: steps must be in time order"},
          Bad{"-1 press A", "expected a time in seconds"},
          // A time that is never reached would hold back every later step.
          Bad{"nan press A\n1 press B", "drive.txt:1: expected a time in seconds"},
          Bad{"inf press A", "expected a time in seconds from 0 to 86400"},
          Bad{"1e308 press A", "expected a time in seconds"},
          Bad{"0x10 press A", "expected a time in seconds"},
          // A misspelt key or pedal would be held without any effect.
          Bad{"1 key down space", "unknown key 'space'; the key is called 'Space'"},
          Bad{"1 key up Spcae", "drive.txt:1: unknown key 'Spcae'"},
          Bad{"1 key down Pad A", "unknown key 'Pad A'"},
          Bad{"1 pedal hold gaz", "drive.txt:1: unknown pedal 'gaz'"},
          // Places are fractions of the view, so a pixel count is refused.
          Bad{"1 pointer down 640 360", "expected a place of two fractions"},
          Bad{"1 pointer down 0.5", "expected a place of two fractions"},
          Bad{"1 pointer move", "expected a place of two fractions"},
          Bad{"1 pointer down 0.5 0.5 0.5", "got '0.5'"},
          Bad{"1 pointer click 0.5 0.5", "expected 'pointer down|move|up X Y'"},
          Bad{"1 touch down 0.5 0.5", "expected a finger from 0 to 9"},
          Bad{"1 touch down 10 0.5 0.5", "expected a finger from 0 to 9"},
          Bad{"1 touch up nan", "expected a finger"}}) {
        EXPECT_FALSE(fw::InputScript::parse(b.text, "drive.txt", error)) << b.text;
        EXPECT_NE(error.find(b.message), std::string::npos) << b.text << ": " << error;
    }
}

TEST(Settings, DefaultsAndBrokenValuesNameTheKey) {
    // The process number in the name keeps test processes that run at the same time from writing
    // over each other's file.
    const std::string file =
        ::testing::TempDir() + "/settings_" + std::to_string(::getpid()) + ".json";
    // A refused value leaves its key at the default and adds one error, so the expected fields of
    // the failing cases are the same as those of the case without a file.
    struct Case {
        const char* text;  // nullptr: no file
        fw::Platform platform;
        const char* culture;
        fw::ShadowMode shadows;
        const char* error;  // a part of the one error, or nullptr
    };
    using fw::ShadowMode;
    const Case cases[] = {
        {nullptr, fw::Platform::Desktop, "", ShadowMode::Auto, nullptr},
        {R"({"platform": "phone", "culture": "de-DE", "shadows": "Blobs"})", fw::Platform::Phone,
         "de-DE", ShadowMode::Blobs, nullptr},
        {R"({"shadows": "off"})", fw::Platform::Desktop, "", ShadowMode::Off, nullptr},
        {R"({"shadows": "map"})", fw::Platform::Desktop, "", ShadowMode::Map, nullptr},
        {R"({"platform": "tablet"})", fw::Platform::Desktop, "", ShadowMode::Auto,
         "/platform: expected"},
        {R"({"culture": 3})", fw::Platform::Desktop, "", ShadowMode::Auto, "/culture: expected"},
        {R"({"shadows": "soft"})", fw::Platform::Desktop, "", ShadowMode::Auto,
         "/shadows: expected"},
        {R"({"shadows": true})", fw::Platform::Desktop, "", ShadowMode::Auto, "/shadows: expected"},
        {"{", fw::Platform::Desktop, "", ShadowMode::Auto, "not valid JSON"},
    };
    for (const Case& c : cases) {
        // The previous case's file has to go first, or the case with a null text would read that
        // one instead of finding none.
        std::filesystem::remove(file);
        // The stream is a temporary that is destroyed at the end of this statement, so the text is
        // flushed and the file closed before Settings reads it.
        if (c.text) std::ofstream(file) << c.text;
        std::vector<std::string> errors;
        const fw::Settings s = fw::Settings::read(file, errors);
        EXPECT_EQ(s.platform, c.platform);
        EXPECT_EQ(s.culture, c.culture);
        EXPECT_EQ(s.shadows, c.shadows) << (c.text ? c.text : "no file");
        // ASSERT, because errors[0] is read below and must exist.
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u) << (c.text ? c.text : "no file");
        if (c.error) {
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
    std::filesystem::remove(file);
}

TEST(Settings, TheAdBlockSetsTheSandboxAndTheIdentifiersAndNamesABrokenKey) {
    const std::string file =
        ::testing::TempDir() + "/ad_settings_" + std::to_string(::getpid()) + ".json";
    // Keys are judged one by one. With fill 'mix' and latency [3, 1] the fill is kept as Mix,
    // while the pair, whose low end is above its high end, is refused and latencyMax stays at its
    // default of 2. With [0.1, 0.3] the second number becomes latencyMax.
    struct Case {
        const char* ads;
        fw::AdFill fill;
        float latencyMax;
        const char* error;  // a part of the one error, or nullptr
    };
    const Case cases[] = {
        {R"({"fill": "always", "latency": [0.1, 0.3]})", fw::AdFill::Always, 0.3f, nullptr},
        {R"({"fill": "mix:42"})", fw::AdFill::Mix, 2.0f, nullptr},
        {R"({"fill": "sometimes"})", fw::AdFill::Never, 2.0f, "/ads/fill: expected"},
        {R"({"fill": "mix", "latency": [3, 1]})", fw::AdFill::Mix, 2.0f, "/ads/latency"},
        {R"({"fillRate": 2})", fw::AdFill::Never, 2.0f, "/ads/fillRate: expected a number"},
        {R"({"ids": {"bannerUnit": 5}})", fw::AdFill::Never, 2.0f, "/ads/ids/bannerUnit"},
        {R"([1])", fw::AdFill::Never, 2.0f, "/ads: expected an object"},
    };
    for (const Case& c : cases) {
        // Opening the stream empties the file, so no case sees the text of the one before. The
        // case's text becomes the value of the 'ads' key, which is why the error paths start with
        // /ads.
        std::ofstream(file) << R"({"ads": )" << c.ads << "}";
        std::vector<std::string> errors;
        const fw::Settings s = fw::Settings::read(file, errors);
        EXPECT_EQ(s.ads.sandbox.fill, c.fill) << c.ads;
        EXPECT_EQ(s.ads.sandbox.latencyMax, c.latencyMax) << c.ads;
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u) << c.ads;
        if (c.error) {
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
    std::filesystem::remove(file);
    // The shipped file: a seeded mix, every identifier given.
    std::vector<std::string> errors;
    const fw::Settings shipped =
        fw::Settings::read(std::filesystem::path(FW_ASSET_DIR) / "settings.json", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(shipped.ads.sandbox.fill, fw::AdFill::Mix);
    EXPECT_EQ(shipped.ads.ids.videoGameId.size(), 7u);
    EXPECT_FALSE(shipped.ads.ids.bannerUnit.empty());
}

// The program itself: exit status and output for good and wrong command lines.
TEST(CommandLine, WrongOptionsExitWithStatusTwoAndTheUsage) {
    const std::string exe = FW_FIELDWORK_EXE;
    const std::string data = ::testing::TempDir() + "/fw_cli_" + std::to_string(::getpid());
    // std::system returns a wait status, not the exit status, so it has to be unpacked. A program
    // ended by a signal gives -1, which matches none of the expected values, so a crash cannot
    // pass for a refusal. Each command gets the test's own data folder.
    auto status = [&](const std::string& args) {
        const std::string cmd = exe + " " + args + " --data-dir " + data + " >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("--help"), 0);
    EXPECT_EQ(status("--headless --seconds 0.5"), 0);
    EXPECT_EQ(status("--bogus"), 2);
    EXPECT_EQ(status("--seconds -1"), 2);
    EXPECT_EQ(status("--seconds abc"), 2);
    EXPECT_EQ(status("--frame-step 5"), 2);
    EXPECT_EQ(status("--platform tablet"), 2);
    EXPECT_EQ(status("--shadows soft"), 2);
    EXPECT_EQ(status("--ads sometimes"), 2);
    EXPECT_EQ(status("--ads mix:x"), 2);
    EXPECT_EQ(status("--headless --seconds 0.5 --ads mix:7"), 0);
    EXPECT_EQ(status("--headless --screenshot x.png"), 2);
    // A script that cannot be read counts as a wrong command line and gives 2. The scene name in
    // the next check gives 1 instead, the status of a run that was accepted and then failed.
    EXPECT_EQ(status("--script /no/such/file"), 2);
    EXPECT_EQ(status("--headless --scene NoSuchScene --seconds 0.1"), 1);
    std::filesystem::remove_all(data);
}

// Wall seconds a run of the program may take before it is killed.
constexpr int kRunSeconds = 120;

// A number no run can honour is refused in one line and the usage, never a run of no frames
// reported as success, nor one that never ends.
TEST(CommandLine, NumbersMustBeFiniteAndWithinTheirRange) {
    const std::string dir = ::testing::TempDir() + "/fw_cli_numbers_" + std::to_string(::getpid());
    const std::string data = " --data-dir " + dir;
    struct Case {
        const char* args;
        const char* firstLine;
    };
    // Every comparison with nan is false, so a check that only refuses values below the low end or
    // above the high end would let it through. 0x1p-4 is 0.0625, inside the range from 0.001 to 1,
    // so it is the notation that is refused. 1e999 is too large for a double, while 1e308 still
    // fits and fails on the limit of 86400.
    const Case cases[] = {
        {"--headless --frame-step nan",
         "--frame-step: must be a number from 0.001 to 1, not 'nan'"},
        {"--headless --autoplay --frame-step nan", "--frame-step: must be a number"},
        {"--headless --frame-step 0x1p-4", "--frame-step: must be a number"},
        {"--headless --seconds inf", "--seconds: must be a number above 0 and at most 86400"},
        {"--headless --seconds 1e308", "--seconds: must be a number above 0"},
        {"--headless --seconds 1e999", "--seconds: must be a number above 0"},
        {"--headless --seconds -nan", "--seconds: must be a number above 0"},
        {"--headless --seconds 0", "--seconds: must be a number above 0"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(c.args + data, kRunSeconds);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
        // Without a line break find gives npos, and substr then takes the whole output.
        const std::string first = run.output.substr(0, run.output.find('\n'));
        // rfind with position 0 can match only at the very start, so this asks whether the line
        // begins with the program's name.
        EXPECT_EQ(first.rfind("fieldwork: ", 0), 0u) << first;
        EXPECT_NE(first.find(c.firstLine), std::string::npos) << first;
        EXPECT_NE(run.output.find("Usage:"), std::string::npos) << run.output;
    }
    // Less time than a frame step still runs a frame.
    const ProgramRun tiny =
        runProgram("--headless --scene Loading --seconds 0.001" + data, kRunSeconds);
    EXPECT_EQ(tiny.status, 0) << tiny.output;
    // The spaces around the count matter: without the last one, frames=10 would match too.
    EXPECT_NE(tiny.output.find(" frames=1 "), std::string::npos) << tiny.output;
    std::filesystem::remove_all(dir);
}

// A player who started the game from a terminal follows it there: the scene, the dialog it
// opens with, the level's start once the objective is read, the pause dialog; and the end.
TEST(CommandLine, TheTerminalSaysWhatTheScreenShows) {
    const std::string dir = ::testing::TempDir() + "/fw_terminal_" + std::to_string(::getpid());
    // The script is written into this folder before the program starts, so the test has to make it
    // itself.
    std::filesystem::create_directories(dir);
    const std::string script = dir + "/play.txt";
    // The objective is dismissed at 1 s and the pause button pressed at 2 s; the run lasts 3 s, so
    // both steps are reached and the pause dialog has time to be reported.
    std::ofstream(script) << "1 press Gameplay/Dialogs/Objective/Ok\n"
                             "2 press Gameplay/Hud/PauseButton\n";
    const ProgramRun play = runProgram(
        "--headless --scene GamePlay_City --seconds 3 --script " + script + " --data-dir " + dir,
        kRunSeconds);
    EXPECT_EQ(play.status, 0) << play.output;
    fwtest::expectInOrder(play.output,
                          {"scene: GamePlay_City\n", "dialog: Objective\n",
                           "level 1: started, 05:00 on the clock\n", "dialog: Pause\n"});
    // No --seconds here: the bot's run ends by itself when it is done, and kRunSeconds is the only
    // limit on it.
    const ProgramRun bot = runProgram("--headless --autoplay --data-dir " + dir, kRunSeconds);
    EXPECT_EQ(bot.status, 0) << bot.output;
    EXPECT_NE(bot.output.find("dialog: Complete\n"), std::string::npos) << bot.output;
    EXPECT_NE(bot.output.find("level 1: complete, "), std::string::npos) << bot.output;
    std::filesystem::remove_all(dir);
}

// The bindings file: written with the defaults at the first start; a key the player put in it
// presses its button in the next run (by a script's key press) and the old key does not; a
// damaged file is reported, left as it is, and the defaults drive.
TEST(CommandLine, TheBindingsFileInTheDataFolderGivesTheKeys) {
    const std::string dir = ::testing::TempDir() + "/fw_bindings_" + std::to_string(::getpid());
    // The first run must find no bindings file, or it would not write the defaults that the test
    // goes on to edit.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/bindings.json";
    const auto readFile = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The objective has to be dismissed at 1 s before the key goes down at 2 s. The key comes up
    // again at 2.1 s, and the run ends at 2.5 s. Whether 'dialog: Pause' is in the output then
    // tells whether this key is bound to the pause button.
    const auto pauseWith = [&](const char* key) {
        const std::string script = dir + "/play.txt";
        std::ofstream(script) << "1 press Gameplay/Dialogs/Objective/Ok\n2 key down " << key
                              << "\n2.1 key up " << key << "\n";
        return runProgram("--headless --scene GamePlay_City --seconds 2.5 --script " + script +
                              " --data-dir " + dir,
                          kRunSeconds);
    };
    const ProgramRun first = pauseWith("P");
    EXPECT_NE(first.output.find("dialog: Pause\n"), std::string::npos) << first.output;
    std::string text = readFile();
    // This has to match the written file to the letter, spacing included. If the default keys or
    // the layout of the file change, the search fails at the ASSERT, before replace could throw on
    // npos.
    const std::string shipped = R"("pause": ["P", "PadStart"])";
    const size_t at = text.find(shipped);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, shipped.size(), R"("pause": ["K", "PadStart"])");
    std::ofstream(file) << text;
    // P is tried as well as K: that it no longer pauses shows that the player's list takes the
    // place of the default one instead of being added to it.
    for (const auto& [key, pauses] : {std::pair{"P", false}, std::pair{"K", true}}) {
        const ProgramRun run = pauseWith(key);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("dialog: Pause\n") != std::string::npos, pauses) << key << ":\n"
                                                                                   << run.output;
    }
    EXPECT_EQ(readFile(), text) << "a run that changes nothing leaves the file as it is";

    // The text breaks off inside the list, after K has been named. The next run still has to pause
    // with P, so nothing is taken from the half that could be read.
    std::ofstream(file) << "{\"bindings\": {\"pause\": [\"K\"";
    const ProgramRun damaged = pauseWith("P");
    EXPECT_NE(damaged.output.find("bindings: " + file + " could not be read (not JSON)"),
              std::string::npos)
        << damaged.output;
    EXPECT_NE(damaged.output.find("dialog: Pause\n"), std::string::npos) << damaged.output;
    EXPECT_EQ(readFile(), "{\"bindings\": {\"pause\": [\"K\"");
    std::filesystem::remove_all(dir);
}

// The bot's run shown in a picture: it plays in a window for --seconds, and the last frame is
// saved; a bot still at work then is no error.
TEST(CommandLine, AutoplayTakesAScreenshotAfterItsSeconds) {
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    // skip is looked at before fail: a machine that cannot offer a display skips the test, while a
    // display that should have worked and did not fails it.
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    const std::string dir = ::testing::TempDir() + "/fw_autoshot_" + std::to_string(::getpid());
    const std::string shot = dir + "/bot.png";
    // The picture goes into the data folder, which the test does not create, so the program must
    // have made it by the time it saves.
    const ProgramRun run = runProgram(
        "--autoplay --seconds 2 --screenshot " + shot + " --data-dir " + dir, kRunSeconds);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: still playing after 2 s"), std::string::npos)
        << run.output;
    // Times differ from machine to machine, so only the form of the line is checked, not its
    // numbers.
    EXPECT_TRUE(std::regex_search(
        run.output, std::regex("frame times over [0-9]+ frames: median [0-9.]+ ms, 95th percentile "
                               "[0-9.]+ ms, 99th percentile [0-9.]+ ms, worst [0-9.]+ ms")))
        << run.output;
    // file_size throws for a missing file; counting that as 0 bytes makes it an ordinary failed
    // expectation, and the folder is still removed.
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 10000u);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, TheVersionNamesTheCommitItWasBuiltFrom) {
    const ProgramRun run = runProgram("--version", kRunSeconds);
    // The commit is at least seven hex digits, or 'unknown' for a build that could not tell.
    // Further text may follow it before the closing bracket.
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(^fieldwork \d+\.\d+\.\d+ \(commit )"
                                                         R"(([0-9a-f]{7,}|unknown)[^)]*\)\n$)")))
        << run.output;
}

// The game crashed in a frame says where its crash log is, the log names the frame's functions,
// and the next start says the last run crashed, where its log is.
TEST(CommandLine, ACrashLeavesALogThatTheNextStartNames) {
    const std::string data = ::testing::TempDir() + "/fw_crashed_" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    const std::string dataDir = " --data-dir " + data;
    const ProgramRun crashed =
        runProgram("--headless --scene Loading --seconds 1 --crash-test" + dataDir, kRunSeconds);
    EXPECT_NE(crashed.status, 0);
    std::smatch found;
    // The pattern takes the path as a run of characters without spaces, so the data folder's path
    // must not contain one.
    ASSERT_TRUE(std::regex_search(crashed.output, found,
                                  std::regex("the crash log is (\\S+/crash-[0-9-]+\\.log)")))
        << crashed.output;
    // The match only points into the searched text, and found is used again for the log below, so
    // the path is copied out here.
    const std::string logPath = found[1];
    std::ifstream in(logPath);
    // The extra brackets around the first iterator keep this from being read as the declaration of
    // a function.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The function names must appear in readable form, so the program has to be built in a way
    // that lets the crash log find its symbols. The last name stops at the bracket, so the
    // parameters of run may change without breaking the test.
    for (const char* part : {"segmentation fault", "version: fieldwork ", "scene 'Loading' loaded",
                             "fw::World::runFrame(float)", "fw::HeadlessRunner::run("})
        EXPECT_NE(log.find(part), std::string::npos) << part << " in\n" << log;
    ASSERT_TRUE(std::regex_search(log, found, std::regex("input recording: (\\S+\\.fwr)\n")))
        << log;
    const std::string recording = found[1];
    EXPECT_TRUE(std::filesystem::exists(recording)) << recording;

    // The same data folder is what links the runs: this start finds the crash left by the one
    // before.
    const ProgramRun next =
        runProgram("--headless --scene Loading --seconds 0.1" + dataDir, kRunSeconds);
    EXPECT_EQ(next.status, 0);
    EXPECT_NE(next.output.find("the last run crashed; its crash log is " + logPath +
                               " and its input recording " + recording),
              std::string::npos)
        << next.output;
    // The crash is told once. The start in between ended well and has already named it, so this
    // one must keep quiet.
    EXPECT_EQ(runProgram("--headless --scene Loading --seconds 0.1" + dataDir, kRunSeconds)
                  .output.find("the last run crashed"),
              std::string::npos);
    EXPECT_EQ(runProgram("--help", kRunSeconds).output.find("crash"), std::string::npos)
        << "the deliberate crash is for the tests, not in the usage";
    std::filesystem::remove_all(data);
}

// A FIFO in place of the store or the log would be waited on for ever: the game says so in a
// line each and runs on, in memory.
TEST(CommandLine, FifosInTheDataFolderAreRefusedNotWaitedOn) {
    const std::filesystem::path data =
        ::testing::TempDir() + "/fw_fifos_" + std::to_string(::getpid());
    std::filesystem::create_directories(data);
    // Both are made before the program first starts, so it meets them where it would otherwise
    // create its own files.
    for (const char* name : {"prefs.sqlite", "fieldwork.log"})
        ASSERT_EQ(mkfifo((data / name).c_str(), 0600), 0);
    const std::string dataDir = " --data-dir " + data.string();

    const ProgramRun run =
        runProgram("--headless --scene Loading --seconds 0.1" + dataDir, kRunSeconds);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("fieldwork.log is not a regular file; logging to stderr only"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("prefs.sqlite is a FIFO, not a regular file; the game goes on in "
                              "memory"),
              std::string::npos)
        << run.output;
    // The game can go on without its store, but a dump has nothing else to print, so here the same
    // FIFO is an error.
    EXPECT_EQ(runProgram("prefs dump" + dataDir, kRunSeconds).status, 1);
    std::filesystem::remove_all(data);
}

TEST(CommandLine, WithoutADisplayThePlainStartLetsTheBotPlayLevelOne) {
    const std::string data = ::testing::TempDir() + "/fw_plain_" + std::to_string(::getpid());
    // Both display variables are taken out of the environment, so the result does not depend on
    // the desktop the tests run from. Errors are thrown away and only standard output is read, so
    // the lines looked for below have to be printed there.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen " +
                            std::string(FW_FIELDWORK_EXE) + " --data-dir " + data + " 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out)) text += buffer;
    // The output is read to its end before this call; closing earlier could stop a program that is
    // still writing. Like std::system, pclose gives a wait status to unpack.
    const int raw = pclose(out);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << text;
    EXPECT_NE(text.find("no display"), std::string::npos) << text;
    EXPECT_NE(text.find("level 1 complete"), std::string::npos) << text;
    std::filesystem::remove_all(data);
}

}  // namespace
