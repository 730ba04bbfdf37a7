// The farming levels as shipped, played by the bot from a fresh store: each ends on the complete
// dialog, and the balances hold exactly what the counted objects and one completion earn.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "Autoplay.h"
#include "Harness.h"
#include "TypeList.h"
#include "bot/AutoplayBot.h"
#include "farm/HarvestingHandler.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "map/MapMarker.h"

namespace {

struct Field {
    int total = 0;
    int hidden = 0;
};

// Every object with the tag in a subtree, shown or not.
void countTagged(const fw::SceneObject& o, std::string_view tag, Field& f) {
    if (o.tag() == tag) {
        ++f.total;
        if (!o.switchedOn()) ++f.hidden;
    }
    for (size_t i = 0; i < o.childCount(); ++i) countTagged(*o.child(i), tag, f);
}

struct Level {
    int number;
    const char* fieldTag;
    int endThreshold;
    const char* scene = "";  // empty: the one level selection loads
};

class AutoplayLevels : public ::testing::TestWithParam<Level> {};

TEST_P(AutoplayLevels, TheBotCompletesTheLevelAndTheBalancesFollowTheRules) {
    const Level level = GetParam();
    fw::registerAllTypes();
    fw::setLogToStderr(false);
    GamePlayScriptNew::instance.reset();
    // A fresh game: no vehicle unlocked yet in this run.
    GamePlayScriptNew::isBus2Unlocked = GamePlayScriptNew::isBus3Unlocked = false;
    GamePlayScriptNew::isBus4Unlocked = false;
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", level.number);
    fw::AutoplayRun run;
    run.scene = level.scene;
    const int status = fw::runAutoplay(run, h.world);
    fw::setLogToStderr(true);
    ASSERT_EQ(status, 0);
    GamePlayScriptNew& controller = *GamePlayScriptNew::instance;
    EXPECT_TRUE(controller.GameCompleteDialogue->switchedOn());

    // The level's own objects: its root and its mission (other levels' fields share tags).
    Field f;
    for (const auto* list : {&controller.Levels, &controller.Missions})
        if (auto* o = (*list)[level.number - 1].get()) countTagged(*o, level.fieldTag, f);
    ASSERT_GE(f.total, 100);
    // Every counted object pays 2 coins, those counted past the end threshold too; the level
    // is completed once and pays its reward once.
    EXPECT_GE(f.hidden, f.total - level.endThreshold);
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 2 * f.hidden);
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), level.number * 500);
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), level.number == 1 ? 2 : 1);
    EXPECT_EQ(h.prefs.getInt("Bus2UnLocked", 0), level.number == 3 ? 1 : 0);
    EXPECT_EQ(h.prefs.getInt("Bus3UnLocked", 0), level.number == 5 ? 1 : 0);
    EXPECT_EQ(h.prefs.getInt("Bus4UnLocked", 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, AutoplayLevels,
                         ::testing::Values(Level{1, "Flower", 20}, Level{3, "SunFlower", 60},
                                           Level{4, "GreenField", 1}, Level{5, "Flower", 1},
                                           Level{6, "Crop", 1},
                                           Level{6, "Crop", 1, "GamePlay_City"},
                                           Level{6, "Crop", 1, "Gameplay"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.number) + info.param.scene;
                         });

// Levels played one after another in one process, each from a fresh store, then again in the
// opposite order: each replay ends exactly as its first play did, so nothing a play leaves
// behind (a class-wide flag, a singleton, an engine service) changes a later one.
TEST(AutoplayLevelsInOneProcess, EachLevelEndsAlikeWhateverWasPlayedBefore) {
    struct End {
        int status;
        uint64_t hash;
        int coins, cash, locks;
        bool operator==(const End&) const = default;
    };
    auto play = [](int level) {
        fw::registerAllTypes();
        fw::setLogToStderr(false);
        fwtest::Harness h;
        h.prefs.setInt("CurrentLevel", level);
        const int status = fw::runAutoplay(fw::AutoplayRun{}, h.world);
        fw::setLogToStderr(true);
        return End{status, h.hash(), h.prefs.getInt("Coins", 0), h.prefs.getInt("UserCash", 0),
                   h.prefs.getInt("totalLocks", 1)};
    };
    std::map<int, End> first;
    for (int level : {1, 3, 4, 5}) {
        first[level] = play(level);
        EXPECT_EQ(first[level].status, 0) << "level " << level;
    }
    for (int level : {5, 4, 3, 1}) {
        const End again = play(level);
        EXPECT_TRUE(again == first[level])
            << "level " << level << " played again: status " << again.status << ", coins "
            << again.coins << " (first " << first[level].coins << "), hash "
            << (again.hash == first[level].hash ? "alike" : "differs");
    }
}

// Level 2 in each gameplay scene: the trolley coupled, filled beside the parked harvester and
// brought to the finish gate, which shows only once the grain is in. Nothing is counted, so no
// coin is paid; the level pays its cash once, and opens nothing (level 1 is the highest open).
// The grain falls into the trolley's bed, though the bot comes in at a slant.
class HarvestUnloading : public ::testing::TestWithParam<const char*> {};

TEST_P(HarvestUnloading, TheBotFillsTheTrolleyAndBringsItToTheFinish) {
    fw::registerAllTypes();
    fw::setLogToStderr(false);
    GamePlayScriptNew::instance.reset();
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", 2);
    std::string lines;
    bot::AutoplayBot::Options options;
    options.print = [&lines](const std::string& line) { lines += line + "\n"; };
    bot::AutoplayBot bot(options);
    h.world.addInputSource(bot);
    ASSERT_TRUE(h.load(GetParam()));
    // Where the grain stream falls, in the trailer's frame, once the arm has swung out.
    std::optional<fw::Vec3> fall;
    const fw::SceneObject* stream = h.find("Gameplay/Harvester/Arm/Stream");
    const fw::SceneObject* trailer = h.find("Gameplay/Tractor/Machinary/Trolley/Trailer");
    ASSERT_TRUE(stream && trailer);
    while (!bot.finished()) {
        h.runFrames(1);
        if (!fall && stream->activeInScene() && stream->localScale().x >= 1)
            fall =
                fw::Vec3(glm::inverse(trailer->worldMatrix()) * glm::vec4(stream->position(), 1));
    }
    fw::setLogToStderr(true);
    ASSERT_EQ(bot.exitStatus(), 0) << lines;
    ASSERT_TRUE(fall.has_value()) << lines;
    // The bed: 2.2 m wide and 3.6 m long between its walls, the spout well inside them.
    EXPECT_LT(std::abs(fall->x), 0.5f);
    EXPECT_LT(std::abs(fall->z), 1.0f);
    EXPECT_NE(lines.find("waitActive  unloading"), std::string::npos) << lines;
    EXPECT_TRUE(GamePlayScriptNew::instance->GameCompleteDialogue->switchedOn());
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 0);
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 1000);
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), 1);

    // The heap in the trolley grew to full; the harvester's marker is off the map.
    const fw::SceneObject* heap = h.find("Gameplay/Tractor/Machinary/Trolley/Trailer/Grain");
    ASSERT_NE(heap, nullptr);
    EXPECT_GT(heap->localScale().x, 1.0f);
    EXPECT_LT(heap->localScale().x, 1.01f);
    EXPECT_FALSE(
        h.find("Gameplay/Levels/Level2/HarvesterPark")->component<fw::MapMarker>()->active);
    EXPECT_TRUE(h.find("Gameplay/Levels/Level2/Deliver")->switchedOn());
    EXPECT_FALSE(h.find("Gameplay/Levels/Level2/Unload")->switchedOn());
    // The trolley's bale count stays off screen: this load is grain.
    EXPECT_FALSE(h.find("Gameplay/Tractor/Machinary/Trolley/TaskHud/Panel")->activeInScene());
    EXPECT_EQ(lines.find("task 0%"), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(Shipped, HarvestUnloading,
                         ::testing::Values("Gameplay", "GamePlay_City", "GamePlay_Desert"));

}  // namespace
