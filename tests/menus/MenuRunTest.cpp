// A player's first session, scripted: from a fresh data folder the loading screen, the consent
// popup accepted, the main menu, the vehicle screen, the career's level selection, level 1
// played by the bot to its end, and home to the menu. Headless every run ends in the same
// state; in a window at a fixed step too.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/WindowTestDisplay.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun runProgram(const std::string& args) {
    const std::string cmd = "timeout 280 " + std::string(FW_FIELDWORK_EXE) + " " + args + " 2>&1";
    ProgramRun run;
    FILE* out = popen(cmd.c_str(), "r");
    if (!out) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, out)) run.output += buffer;
    const int raw = pclose(out);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string freshFolder(const std::string& name) {
    const std::string dir =
        ::testing::TempDir() + "/fw_menu_run_" + name + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    return dir;
}

std::string stateHash(const ProgramRun& run) {
    const size_t at = run.output.rfind("state_hash=");
    return at == std::string::npos ? "" : run.output.substr(at, 27);
}

// Each line appears, in this order.
void expectInOrder(const std::string& output, std::initializer_list<const char*> lines) {
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "no '" << line << "' after the lines before:\n"
                                            << output;
        at = found;
    }
}

const std::string kScript = std::string(FW_TEST_DATA_DIR) + "/menu_run.txt";

TEST(MenuRun, AFirstSessionThroughTheMenusAndLevelOneEndsTheSameEveryRun) {
    std::string first;
    for (const char* name : {"a", "b"}) {
        const std::string data = freshFolder(name);
        const ProgramRun run =
            runProgram("--headless --script " + kScript + " --seconds 140 --data-dir " + data);
        ASSERT_EQ(run.status, 0) << run.output;
        expectInOrder(run.output,
                      {"scene: Loading\n", "scene: MyMenu\n", "scene: GamePlay_City\n",
                       "level 1: started", "dialog: Complete\n", "autoplay: level 1 complete",
                       "scene: MyMenu\n", "scene=MyMenu "});
        const ProgramRun prefs = runProgram("prefs dump --data-dir " + data);
        for (const char* saved : {"GDRPEnable", "SelectedPlayer", "Mode", "totalLocks"})
            EXPECT_NE(prefs.output.find(saved), std::string::npos) << saved << prefs.output;
        if (first.empty())
            first = stateHash(run);
        else
            EXPECT_EQ(stateHash(run), first);
        std::filesystem::remove_all(data);
    }
    EXPECT_FALSE(first.empty());
}

// The menus in a window at the headless step, twice: the same frames, the same state. (The whole
// session in a window, level 1 included, is the same script with --seconds 140.)
TEST(MenuRun, TheMenusInAWindowAtAFixedStepRepeat) {
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    std::string first;
    for (const char* name : {"wa", "wb"}) {
        const std::string data = freshFolder(name);
        const ProgramRun run = runProgram(
            "--script " + kScript + " --seconds 16 --frame-step 0.0166666675 --data-dir " + data);
        ASSERT_EQ(run.status, 0) << run.output;
        expectInOrder(run.output, {"scene: MyMenu\n", "scene: GamePlay_City\n", "state_hash="});
        if (first.empty())
            first = stateHash(run);
        else
            EXPECT_EQ(stateHash(run), first);
        std::filesystem::remove_all(data);
    }
}

}  // namespace
