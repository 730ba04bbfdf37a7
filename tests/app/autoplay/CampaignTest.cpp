// The whole game played by the program's --autoplay campaign from a fresh data folder, with
// every ad filled: the loading screen, the consent popup, the menus, the nine levels in turn
// (Next from one to the next, the menu and the level selection where the game goes home), and
// the menu again. The store afterwards holds what nine completions leave behind, and the run's
// recording replays to the state the run ended in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "support/ProgramRun.h"

namespace {

// A debug build plays the game in well under a minute; a sanitized one takes a few times that.
constexpr int kRunSeconds = 540;

struct LevelLine {
    int level, coins, coinsAdded, cash, cashAdded;
    std::string outcome;
};

std::vector<LevelLine> levelLines(const std::string& output) {
    static const std::regex line(
        R"(campaign: level (\d+)  [0-9.]+ s  coins (-?\d+) \(([-+]\d+)\)  cash (-?\d+) \(([-+]\d+)\)  (\w+))");
    std::vector<LevelLine> lines;
    for (std::sregex_iterator m(output.begin(), output.end(), line), end; m != end; ++m)
        lines.push_back({std::stoi((*m)[1]), std::stoi((*m)[2]), std::stoi((*m)[3]),
                         std::stoi((*m)[4]), std::stoi((*m)[5]), (*m)[6]});
    return lines;
}

// What the gameplay scene the levels play in pays: a completion pays its level's number times
// this, and it holds this many levels.
struct LevelPay {
    int cashPerLevel = 0;
    int levels = 0;
};

LevelPay levelPay() {
    fw::registerAllTypes();
    fw::setLogToStderr(false);
    GamePlayScriptNew::instance.reset();
    fwtest::Harness h;
    LevelPay pay;
    if (h.load("Gameplay") && GamePlayScriptNew::instance) {
        pay.cashPerLevel = GamePlayScriptNew::instance->CashPerLevel;
        pay.levels = static_cast<int>(GamePlayScriptNew::instance->Levels.size());
    }
    fw::setLogToStderr(true);
    return pay;
}

int storedInt(const nlohmann::json& dump, const char* key) {
    if (!dump.contains(key)) return -1;
    return dump[key]["value"].get<int>();
}

TEST(Campaign, TheBotPlaysTheWholeGameThroughTheScreensAndTheStoreFollowsTheRules) {
    const LevelPay pay = levelPay();
    ASSERT_EQ(pay.levels, 9);
    ASSERT_GT(pay.cashPerLevel, 0);

    const std::string data = ::testing::TempDir() + "/fw_campaign_" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    const fwtest::ProgramRun run = fwtest::runProgram(
        "--headless --autoplay campaign --ads always --now "
        "2027-01-01T09:00:00 --data-dir " +
            data,
        kRunSeconds);
    ASSERT_EQ(run.status, 0) << run.output;

    // The screens in order: level 9 is chosen from the menu the complete dialog of level 8
    // goes home to, and the run ends on the menu.
    size_t at = 0;
    for (const char* seen :
         {"scene: Loading\n", "scene: MyMenu\n", "scene: GamePlay_City\n", "campaign: level 1 ",
          "scene: Gameplay\n", "campaign: level 2 ", "campaign: level 8 ", "scene: MyMenu\n",
          "scene: GamePlay_City\n", "campaign: level 9 ", "scene: MyMenu\n",
          "campaign: all 9 levels complete"}) {
        const size_t found = run.output.find(seen, at);
        ASSERT_NE(found, std::string::npos) << "no '" << seen << "' after:\n"
                                            << run.output.substr(at);
        at = found;
    }
    // Every ad filled, and each was closed by its button.
    EXPECT_NE(run.output.find("ads: RequestAdNetwork shows"), std::string::npos);
    EXPECT_NE(run.output.find("' closed"), std::string::npos);

    // A line per level, each complete, each paying its cash once; coins come only from the
    // fields (2 each) and nothing is bought or paid for between the levels.
    const std::vector<LevelLine> lines = levelLines(run.output);
    ASSERT_EQ(lines.size(), static_cast<size_t>(pay.levels)) << run.output;
    int cash = 0, coins = 0, rewards = 0;
    for (int i = 0; i < pay.levels; ++i) {
        const LevelLine& l = lines[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(l.level, i + 1);
        EXPECT_EQ(l.outcome, "complete");
        EXPECT_EQ(l.cashAdded, l.level * pay.cashPerLevel);
        EXPECT_EQ(l.cash - l.cashAdded, cash);
        EXPECT_EQ(l.coins - l.coinsAdded, coins);
        EXPECT_GE(l.coinsAdded, 0);
        EXPECT_EQ(l.coinsAdded % 2, 0);
        cash = l.cash;
        coins = l.coins;
        rewards += (i + 1) * pay.cashPerLevel;
    }
    EXPECT_EQ(cash, rewards);

    const fwtest::ProgramRun dump = fwtest::runProgram("prefs dump --json --data-dir " + data, 60);
    ASSERT_EQ(dump.status, 0) << dump.output;
    const nlohmann::json prefs = nlohmann::json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(prefs.is_discarded()) << dump.output;
    EXPECT_EQ(storedInt(prefs, "totalLocks"), 10);
    for (const char* unlock : {"Bus2UnLocked", "Bus3UnLocked", "Bus4UnLocked"})
        EXPECT_EQ(storedInt(prefs, unlock), 1) << unlock;
    EXPECT_EQ(storedInt(prefs, "UserCash"), rewards);
    EXPECT_EQ(storedInt(prefs, "Coins"), coins);
    EXPECT_GT(coins, 0);
    // Next on level 9's complete dialog stores the level after it and goes home.
    EXPECT_EQ(storedInt(prefs, "CurrentLevel"), 10);

    // The run's recording plays the whole game again to the state it ended in.
    const fwtest::ProgramRun replay =
        fwtest::runProgram("--headless --replay " + data + "/replays/replay_0001.fwr", kRunSeconds);
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_NE(replay.output.find("campaign: all 9 levels complete"), std::string::npos)
        << replay.output;
    EXPECT_NE(replay.output.find("replay: the state is the recorded one"), std::string::npos)
        << replay.output;
    std::filesystem::remove_all(data);
}

}  // namespace
