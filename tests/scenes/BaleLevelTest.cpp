// Level 7 as shipped, in each gameplay scene, played by the bot from a fresh store: it couples
// the trolley, collects every bale of the field (the trolley showing its load bale by bale),
// brings the load to the finish at the workshop, and the balances hold what the rules give;
// the guidance leads from bale to bale meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "bot/AutoplayBot.h"
#include "farm/BundleCollector.h"
#include "farm/HarvestingHandler.h"
#include "level/GamePlayScriptNew.h"
#include "level/RouteGuide.h"
#include "log/Log.h"
#include "map/MapMarker.h"

namespace {

const std::string kLevel = "Gameplay/Levels/Level7";
const std::string kTrolley = "Gameplay/Tractor/Machinary/Trolley";

class BaleLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(BaleLevel, TheBotCollectsEveryBaleAndBringsTheLoadToTheFinish) {
    fw::registerAllTypes();
    fw::setLogToStderr(false);
    GamePlayScriptNew::instance.reset();
    GamePlayScriptNew::isBus4Unlocked = false;  // a fresh game
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", 7);
    bot::AutoplayBot::Options options;
    options.print = [](const std::string&) {};
    bot::AutoplayBot bot(options);
    h.world.addInputSource(bot);
    ASSERT_TRUE(h.load(GetParam()));
    const fw::SceneObject* bales = h.find(kLevel + "/Field/Bales");
    const RouteGuide* guide = h.world.findComponent<RouteGuide>();
    ASSERT_TRUE(bales && guide);
    // While bales lie on the field, the guidance points the player at one of them, never on
    // to the finish.
    int framesCollecting = 0, framesMisled = 0;
    while (!bot.finished()) {
        h.runFrames(1);
        if (!BundleCollector::Collecting || !bales->activeInScene()) continue;
        ++framesCollecting;
        bool atABale = false;
        for (size_t i = 0; i < bales->childCount(); ++i) {
            const fw::SceneObject* bale = bales->child(i);
            const fw::Vec3 off = bale->position() - guide->target();
            atABale = atABale || (bale->switchedOn() && std::hypot(off.x, off.z) < 0.1f);
        }
        if (!guide->hasTarget() || !atABale) ++framesMisled;
    }
    fw::setLogToStderr(true);
    ASSERT_EQ(bot.exitStatus(), 0) << bot.message();
    EXPECT_TRUE(GamePlayScriptNew::instance->GameCompleteDialogue->switchedOn());
    EXPECT_GT(framesCollecting, 0);
    EXPECT_EQ(framesMisled, 0) << "of " << framesCollecting << " frames collecting";

    // Every bale taken off the field, and each one shown on the trolley.
    const size_t total = bales->childCount();
    EXPECT_GE(total, 4u);
    const BundleCollector* collector = h.find(kTrolley)->component<BundleCollector>();
    ASSERT_GE(collector->BundlesToActivate.size(), total);  // a loaded bale for every bale
    for (size_t i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(bales->child(i)->switchedOn());
        EXPECT_TRUE(collector->BundlesToActivate[i]->switchedOn());
    }
    EXPECT_FALSE(h.find(kLevel + "/Field")->component<fw::MapMarker>()->active);
    EXPECT_EQ(collector->progressText()->getText(), "100%");  // the loading panel on screen

    // 2 coins a bale; level 7 pays 3500 cash once and unlocks the fourth vehicle. A fresh store
    // has only level 1 open, so completing level 7 opens nothing.
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 2 * static_cast<int>(total));
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 3500);
    EXPECT_EQ(h.prefs.getInt("totalLocks", 1), 1);
    EXPECT_EQ(h.prefs.getInt("Bus4UnLocked", 0), 1);
    EXPECT_EQ(h.prefs.getInt("Bus2UnLocked", 0), 0);
    EXPECT_EQ(h.prefs.getInt("Bus3UnLocked", 0), 0);
    // Played briskly, it leaves most of the clock and the tank: a slower player has room.
    EXPECT_GE(GamePlayScriptNew::instance->Timer, 150);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BaleLevel,
                         ::testing::Values("GamePlay_City", "GamePlay_Desert", "Gameplay"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

// The trolley of level 7 carries bales, not grain: backed up beside the harvester standing in
// the yard, under its pipe, it is not held there, and the field's bales stay the mission.
TEST(BaleLevelHarvester, TheTrolleyBesideTheParkedHarvesterIsNoTrailerToUnloadInto) {
    fw::registerAllTypes();
    fw::setLogToStderr(false);
    GamePlayScriptNew::instance.reset();
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", 7);
    ASSERT_TRUE(h.load("GamePlay_City"));
    h.runFrames(1);
    ASSERT_TRUE(h.press("Gameplay/Dialogs/Objective/Ok"));
    h.runSeconds(0.5);
    h.find(kTrolley)->setActive(true);  // coupled
    fw::SceneObject& tractor = *h.find("Gameplay/Tractor");
    const fw::SceneObject& pipe = *h.find("Gameplay/Harvester/UnloadZone");
    const fw::Vec3 trailer = h.find(kTrolley + "/Trailer")->position();
    const fw::Vec3 to = pipe.position() - trailer;
    tractor.setPosition(tractor.position() + fw::Vec3(to.x, 0, to.z));
    h.runSeconds(9);  // longer than a hold
    fw::setLogToStderr(true);
    EXPECT_EQ(h.find("Gameplay/Harvester")->component<HarvestingHandler>()->heldTrailer(), nullptr);
    EXPECT_TRUE(h.find(kLevel + "/Field/Bales")->activeInScene());
    EXPECT_FALSE(h.find(kLevel + "/CompleteTrigger")->activeInScene());
}
