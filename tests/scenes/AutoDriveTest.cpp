// Auto-drive on the shipped level 1: handed the controls halfway through the level, the bot goes
// on from the state it finds and completes the level; a pedal of the player's own during
// auto-drive takes the controls back in that same frame.
#include <gtest/gtest.h>

#include <string>

#include "ShippedLevelFixture.h"
#include "bot/AutoDrive.h"
#include "bot/AutoplayBot.h"
#include "level/LevelStatus.h"
#include "level/RouteGuide.h"
#include "vehicle/VehicleSystem.h"

namespace {

const std::string kAuto = "Gameplay/Hud/AutoDrive/Button";

class AutoDriveTest : public fwtest::ShippedLevelFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedLevelFixture::SetUp());
        autoDrive = h->world.findComponent<AutoDrive>();
        guide = h->world.findComponent<RouteGuide>();
        status = h->world.findComponent<LevelStatus>();
        ASSERT_NE(autoDrive, nullptr);
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(status, nullptr);
    }
    fw::VehicleSystem& vehicles() { return h->vehicles; }

    AutoDrive* autoDrive = nullptr;
    RouteGuide* guide = nullptr;
    LevelStatus* status = nullptr;
};

TEST_F(AutoDriveTest, TakesOverHalfwayThroughTheLevelAndCompletesIt) {
    // The player's part, played by a bot of the test's own: the dialog, the plough coupled, the
    // way to the field and into the ploughing, then hands off.
    {
        bot::AutoplayBot player;
        h->world.addInputSource(player);
        for (int i = 0; i < 60 * 120 && guide->nextStep() < 6; ++i) h->runFrames(1);
        ASSERT_EQ(guide->nextStep(), 6u) << "the player's part did not reach the field";
        h->runSeconds(8);
        for (const char* pedal : bot::kPedals) h->input.releasePedal(pedal);
    }
    h->runSeconds(1);
    ASSERT_TRUE(h->press(kAuto));
    h->runFrames(1);
    EXPECT_TRUE(autoDrive->driving());
    for (int i = 0; i < 60 * 300 && status->stage() != LevelStatus::Stage::Complete; ++i)
        h->runFrames(1);
    EXPECT_EQ(status->stage(), LevelStatus::Stage::Complete);
    h->runFrames(2);
    EXPECT_FALSE(autoDrive->driving());
}

TEST_F(AutoDriveTest, APedalOfThePlayersOwnTakesTheControlsBackInTheSameFrame) {
    ASSERT_TRUE(h->press(kAuto));
    h->runSeconds(4);  // the dialog's OK pressed, on the way to the plough
    ASSERT_TRUE(autoDrive->driving());
    ASSERT_TRUE(vehicles().held(fw::Control::Gas));
    h->key("S", true);
    h->runFrames(1);
    EXPECT_FALSE(autoDrive->driving());
    EXPECT_FALSE(vehicles().held(fw::Control::Gas));
    EXPECT_TRUE(vehicles().held(fw::Control::Brake));
    // Pressed again, the bot goes on from where the level stands.
    h->key("S", false);
    h->runFrames(1);
    ASSERT_TRUE(h->press(kAuto));
    const fw::Vec3 from = h->find("Gameplay/Tractor")->position();
    bool drove = false;  // at some frame: the bot lets the gas go for a moment as it couples
    for (int frame = 0; frame < 120; ++frame) {
        h->runFrames(1);
        drove |= vehicles().held(fw::Control::Gas);
    }
    EXPECT_TRUE(autoDrive->driving());
    EXPECT_TRUE(drove);
    EXPECT_GT(glm::length(h->find("Gameplay/Tractor")->position() - from), 2.0f);
}

}  // namespace
