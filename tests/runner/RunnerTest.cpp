// The headless runner, input scripts, the harness and the program's command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "Settings.h"
#include "TestBehaviours.h"
#include "log/Log.h"

namespace {

TEST(Headless, SameSceneAndInputsGiveTheSameStateBitForBit) {
    fwtest::registerTestTypes();
    auto run = [] {
        fwtest::Harness h(FW_SCENE_TEST_DATA);
        EXPECT_TRUE(h.load("Farm"));
        h.runSeconds(1);
        h.press("Canvas/Start");
        h.key("Space", true);
        h.runSeconds(1.5);
        return h.hash();
    };
    const uint64_t first = run();
    EXPECT_EQ(run(), first);
}

TEST(Headless, HarnessInputReachesTheFrameAndButtonsPressByPath) {
    fwtest::registerTestTypes();
    fwtest::Harness h;
    ASSERT_TRUE(h.loadText(R"({"objects": [
        {"name": "Button", "components": [{"type": "Recorder", "fields": {
            "onPress": [{"target": "Tractor", "method": "hit"}]}}]},
        {"name": "Tractor", "components": [{"type": "Recorder"}]}]})"));
    h.runFrames(1);
    EXPECT_TRUE(h.press("Button"));
    EXPECT_FALSE(h.press("Nothing"));
    EXPECT_EQ(h.find("Tractor")->component<fwtest::Recorder>()->hits, 1);
    h.pedal("gas", true);
    h.key("Escape", true);
    EXPECT_FALSE(h.input.pedalHeld("gas"));  // not before the next frame
    h.runFrames(1);
    EXPECT_TRUE(h.input.pedalHeld("gas"));
    EXPECT_TRUE(h.input.keyWentDown("Escape"));
    h.runFrames(1);
    EXPECT_FALSE(h.input.keyWentDown("Escape"));
    EXPECT_TRUE(h.input.keyHeld("Escape"));
}

TEST(InputScript, ReadsTimedStepsAndNamesTheBadLine) {
    std::string error;
    auto script = fw::InputScript::parse(
        "# a drive\n1.5 press Canvas/Start Button\n2 key down Space\n3 pedal hold gas\n\n"
        "4 pedal release gas\n",
        "drive.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 4u);
    EXPECT_EQ(script->steps()[0].target, "Canvas/Start Button");
    EXPECT_EQ(script->steps()[3].verb, fw::InputScript::Step::Verb::PedalRelease);

    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& b : {Bad{"soon press A", "drive.txt:1: expected a time in seconds"},
                         Bad{"1 jump A", "drive.txt:1: expected press, key or pedal"},
                         Bad{"1 key sideways A", "expected 'key down|up NAME'"},
                         Bad{"1 press", "expected what to press"},
                         Bad{"2 press A\n1 press B", "drive.txt:2: steps must be in time order"},
                         Bad{"-1 press A", "expected a time in seconds"}}) {
        EXPECT_FALSE(fw::InputScript::parse(b.text, "drive.txt", error)) << b.text;
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

TEST(Settings, DefaultsAndBrokenValuesNameTheKey) {
    const std::string file =
        ::testing::TempDir() + "/settings_" + std::to_string(::getpid()) + ".json";
    struct Case {
        const char* text;  // nullptr: no file
        fw::Platform platform;
        const char* culture;
        const char* error;  // a part of the one error, or nullptr
    };
    const Case cases[] = {
        {nullptr, fw::Platform::Desktop, "", nullptr},
        {R"({"platform": "phone", "culture": "de-DE"})", fw::Platform::Phone, "de-DE", nullptr},
        {R"({"platform": "tablet"})", fw::Platform::Desktop, "", "/platform: expected"},
        {R"({"culture": 3})", fw::Platform::Desktop, "", "/culture: expected"},
        {"{", fw::Platform::Desktop, "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        if (c.text) std::ofstream(file) << c.text;
        std::vector<std::string> errors;
        const fw::Settings s = fw::Settings::read(file, errors);
        EXPECT_EQ(s.platform, c.platform);
        EXPECT_EQ(s.culture, c.culture);
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u) << (c.text ? c.text : "no file");
        if (c.error) {
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
    std::filesystem::remove(file);
}

// The program itself: exit status and output for good and wrong command lines.
TEST(CommandLine, WrongOptionsExitWithStatusTwoAndTheUsage) {
    const std::string exe = FW_FIELDWORK_EXE;
    const std::string data = ::testing::TempDir() + "/fw_cli";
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
    EXPECT_EQ(status("--headless --screenshot x.png"), 2);
    EXPECT_EQ(status("--script /no/such/file"), 2);
    EXPECT_EQ(status("--headless --scene NoSuchScene --seconds 0.1"), 1);
}

TEST(CommandLine, WithoutADisplayThePlainStartLetsTheBotPlayLevelOne) {
    const std::string data = ::testing::TempDir() + "/fw_plain_" + std::to_string(::getpid());
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen " +
                            std::string(FW_FIELDWORK_EXE) + " --data-dir " + data + " 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out)) text += buffer;
    const int raw = pclose(out);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << text;
    EXPECT_NE(text.find("no display"), std::string::npos) << text;
    EXPECT_NE(text.find("level 1 complete"), std::string::npos) << text;
}

}  // namespace
