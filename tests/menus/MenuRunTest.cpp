// A player's first session, scripted: from a fresh data folder the loading screen, the consent
// popup accepted, the main menu, the vehicle screen, the career's level selection, level 1
// played by the bot to its end, and home to the menu. Headless every run ends in the same
// state, and in a window at the same fixed step the run ends in that state too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/ProgramRun.h"
#include "support/WindowTestDisplay.h"

namespace {

using fwtest::expectInOrder;
using fwtest::ProgramRun;
using fwtest::runProgram;
using fwtest::stateHash;

// Wall seconds a run of the program may take before it is killed.
constexpr int kRunSeconds = 280;
// A window's run draws every frame on what may be a software renderer on two cores.
constexpr int kWindowRunSeconds = 540;

std::string freshFolder(const std::string& name) {
    const std::string dir =
        ::testing::TempDir() + "/fw_menu_run_" + name + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    return dir;
}

const std::string kScript = std::string(FW_TEST_DATA_DIR) + "/menu_run.txt";
// The wall clock of a scripted run, so that its daily bonus is the same every run.
const std::string kNow = "2027-01-01T09:00:00";

TEST(MenuRun, AFirstSessionThroughTheMenusAndLevelOneEndsTheSameEveryRun) {
    std::string first;
    for (const char* name : {"a", "b"}) {
        const std::string data = freshFolder(name);
        const ProgramRun run =
            runProgram("--headless --script " + kScript + " --seconds 140 --now " + kNow +
                           " --data-dir " + data,
                       kRunSeconds);
        ASSERT_EQ(run.status, 0) << run.output;
        expectInOrder(run.output,
                      {"scene: Loading\n", "scene: MyMenu\n", "scene: GamePlay_City\n",
                       "level 1: started", "dialog: Complete\n", "autoplay: level 1 complete",
                       "scene: MyMenu\n", "scene=MyMenu "});
        const ProgramRun prefs = runProgram("prefs dump --data-dir " + data, kRunSeconds);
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

// The whole session in a window at the headless step ends in the state the headless runs reach:
// the window changes how the frames are shown, never what happens in them. The window is small
// and draws no shadows so that a software renderer shows its 8,400 frames in about a minute.
TEST(MenuRun, TheSameSessionInAWindowEndsInTheHeadlessState) {
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    const std::string session =
        "--script " + kScript + " --seconds 140 --frame-step 0.0166666675 --now " + kNow;

    const std::string headlessData = freshFolder("h");
    const ProgramRun headless =
        runProgram("--headless " + session + " --data-dir " + headlessData, kRunSeconds);
    ASSERT_EQ(headless.status, 0) << headless.output;
    std::filesystem::remove_all(headlessData);

    // The window's size is the only thing the data folder holds before the run.
    const std::string data = freshFolder("w");
    for (const char* size : {"WindowWidth 480", "WindowHeight 270"})
        ASSERT_EQ(runProgram("prefs set " + std::string(size) + " --data-dir " + data, kRunSeconds)
                      .status,
                  0);
    const ProgramRun window =
        runProgram(session + " --shadows off --data-dir " + data, kWindowRunSeconds);
    ASSERT_EQ(window.status, 0) << window.output;
    expectInOrder(
        window.output,
        {"scene: Loading\n", "scene: MyMenu\n", "scene: GamePlay_City\n", "level 1: started",
         "dialog: Complete\n", "autoplay: level 1 complete", "scene: MyMenu\n", "scene=MyMenu "});
    EXPECT_FALSE(stateHash(window).empty());
    EXPECT_EQ(stateHash(window), stateHash(headless));
    std::filesystem::remove_all(data);
}

// Three days on one data folder, the clock set for each run: day 1 pays nothing, day 2 the first
// bonus (100 coins), day 3 the second (150); the 250 coins buy the green tractor, which the
// player chooses and the bot drives through level 1.
TEST(MenuRun, ThreeDaysOfBonusesBuyTheTractorThatLevelOneDrives) {
    const std::string data = freshFolder("days");
    const std::string common = "--headless --scene MyMenu --ads never --data-dir " + data;
    auto day = [&](int n, const char* now, double seconds) {
        const std::string script =
            std::string(FW_TEST_DATA_DIR) + "/bonus_day" + std::to_string(n) + ".txt";
        return runProgram(common + " --script " + script + " --now " + now + " --seconds " +
                              std::to_string(seconds),
                          kRunSeconds);
    };
    auto coins = [&] {
        const std::string dump = runProgram("prefs dump --data-dir " + data, kRunSeconds).output;
        const std::string key = "\"Coins\" int ";
        const size_t at = dump.find(key);
        return at == std::string::npos ? -1 : std::stoi(dump.substr(at + key.size()));
    };

    const ProgramRun first = day(1, "2027-01-01T09:00:00", 3);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("daily bonus:"), std::string::npos) << first.output;
    EXPECT_EQ(coins(), -1);

    const ProgramRun second = day(2, "2027-01-02T09:00:05", 3);
    ASSERT_EQ(second.status, 0) << second.output;
    expectInOrder(second.output, {"daily bonus: item 0 offered (100 coins)",
                                  "daily bonus: item 0 paid 100 coins"});
    EXPECT_EQ(coins(), 100);

    const ProgramRun third = day(3, "2027-01-03T09:00:10", 120);
    ASSERT_EQ(third.status, 0) << third.output;
    expectInOrder(third.output,
                  {"daily bonus: item 1 offered (150 coins)", "daily bonus: item 1 paid 150 coins",
                   "showroom: vehicle 1 bought for 250 coins", "scene: GamePlay_City\n",
                   "showroom vehicle 1 (ModelGreen) drives", "autoplay: level 1 complete"});
    EXPECT_EQ(third.output.find("item 0 paid"), std::string::npos);
    const std::string prefs = runProgram("prefs dump --data-dir " + data, kRunSeconds).output;
    for (const char* saved : {"\"CurrentCarNo\" int 1", "\"BoolArray:Owned1\" int 1",
                              "\"Total_Bonus_Given\" int 2", "\"BONUS_1\" int 1"})
        EXPECT_NE(prefs.find(saved), std::string::npos) << saved << prefs;
    std::filesystem::remove_all(data);
}

}  // namespace
