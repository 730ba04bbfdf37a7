// Levels 8 and 9 as shipped, played by the bot from a fresh store in each gameplay scene: the
// delivery (the farmhand taken on at the bus stop, the finish shown only then) and the last
// run (boost, pickups, falling stones), each through a road gate; Next after either returns
// to the menu.
#include <gtest/gtest.h>

#include "Autoplay.h"
#include "Harness.h"
#include "TypeList.h"
#include "level/FuelSystem.h"
#include "level/GameCompleteScript.h"
#include "level/GamePlayScriptNew.h"
#include "level/MissionsManager.h"
#include "level/RouteGuide.h"
#include "level/TargetDestinationScript.h"
#include "log/Log.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSystem.h"

namespace {

const std::string kLevels = "Gameplay/Levels/";

struct Play {
    int level;
    const char* scene;
};
void PrintTo(const Play& p, std::ostream* out) {
    *out << "level " << p.level << " in " << p.scene;
}

class DeliveryLevels : public ::testing::TestWithParam<Play> {
  protected:
    void SetUp() override {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        MissionsManager::instance.reset();
        TargetDestinationScript::instance.reset();
        h.prefs.setInt("CurrentLevel", GetParam().level);
    }
    // The bot's play to its end; its exit status.
    int play() {
        fw::setLogToStderr(false);
        const int status = fw::runAutoplay(fw::AutoplayRun{.scene = GetParam().scene}, h.world);
        fw::setLogToStderr(true);
        return status;
    }
    bool shown(const std::string& path) {
        const fw::SceneObject* o = h.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInScene();
    }
    // Copies of the level's pickup made during the play, and how many were driven through.
    std::pair<int, int> pickups() {
        int made = 0, taken = 0;
        for (const auto& root : h.world.roots())
            if (root->name() == "PickupTemplate") {
                ++made;
                taken += !root->switchedOn();
            }
        return {made, taken};
    }
    fwtest::Harness h;
};

TEST_P(DeliveryLevels, TheBotCompletesTheLevelAndNextReturnsToTheMenu) {
    const Play p = GetParam();
    const std::string level = kLevels + "Level" + std::to_string(p.level);
    ASSERT_EQ(play(), 0);
    EXPECT_TRUE(shown("Gameplay/Dialogs/Complete"));
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), p.level * 500);
    // The route passes through a road gate, which opened for the tractor (its indicator
    // filled), and level 9's past the stones, which came down onto the track.
    const std::string gate = level + (p.level == 8 ? "/LaneGate" : "/TrackGate");
    const fw::SceneObject* fill = h.find(gate + "/Indicator/Panel/Ring/Fill");
    ASSERT_NE(fill, nullptr) << gate;
    EXPECT_EQ(fill->component<fw::Image>()->fillAmount(), 1) << gate;
    if (p.level == 9) {
        EXPECT_TRUE(shown(level + "/TrackStones/Stones"));
    }
    if (p.level == 8) {
        // The farmhand was taken on, which showed the finish gate in place of the bus stop.
        EXPECT_FALSE(shown(level + "/Mission/Pickup"));
        EXPECT_TRUE(shown(level + "/CompleteTrigger"));
    } else {
        const auto [made, taken] = pickups();
        EXPECT_GE(made, 2);
        EXPECT_GE(taken, 1) << "the route drives through a pickup";
    }

    h.find("Gameplay/Dialogs/Complete")->component<GameCompleteScript>()->NextButtonClicked();
    h.runFrames(1);
    EXPECT_EQ(h.world.sceneName(), "MyMenu");
    EXPECT_EQ(h.prefs.getInt("CurrentLevel", 0), p.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DeliveryLevels,
                         ::testing::Values(Play{8, "GamePlay_Desert"}, Play{8, "GamePlay_City"},
                                           Play{8, "Gameplay"}, Play{9, "GamePlay_City"},
                                           Play{9, "GamePlay_Desert"}, Play{9, "Gameplay"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_" +
                                    info.param.scene;
                         });

// Before the farmhand is aboard, the finish gate of level 8 is not there to drive through; in
// the bay the guidance says to wait there until the farmhand is aboard.
TEST(DeliveryLevel, TheFinishShowsOnlyOnceTheFarmhandIsAboard) {
    fw::registerAllTypes();
    GamePlayScriptNew::instance.reset();
    MissionsManager::instance.reset();
    TargetDestinationScript::instance.reset();
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", 8);
    ASSERT_TRUE(h.load("GamePlay_Desert"));
    h.runFrames(2);
    ASSERT_TRUE(h.press("Gameplay/Dialogs/Objective/Ok"));
    h.runSeconds(8);  // the farmhand walks to the bus stop meanwhile
    const std::string level = kLevels + "Level8";
    const fw::SceneObject& walker = *h.find(level + "/Mission/Pickup/Walker");
    EXPECT_TRUE(walker.activeInScene());
    EXPECT_FALSE(h.find(level + "/CompleteTrigger")->activeInScene());
    fw::SceneObject& tractor = *h.find("Gameplay/Tractor");
    auto putTractor = [&](fw::Vec3 at) {
        tractor.setPosition({at.x, 0.6f, at.z});
        tractor.setRotation(fw::Quat(1, 0, 0, 0));
        h.runSeconds(0.3);
    };
    putTractor(h.find(level + "/CompleteTrigger")->position());
    EXPECT_EQ(h.prefs.getInt("UserCash", 0), 0);

    putTractor({15, 0, 91.5f});  // in the bay
    const RouteGuide& guide = *h.world.findComponent<RouteGuide>();
    const auto hint = [&] {
        return h.find("Gameplay/Hud/GuideHint")->component<fw::TextLabel>()->text;
    };
    EXPECT_EQ(hint(), "Wait in the bay: the farmhand climbs on");
    EXPECT_LT(glm::distance(guide.target(), fw::Vec3(15, 0, 91.5f)), 0.5f) << "stay in the bay";

    for (int i = 0; i < 200 && walker.activeInScene(); ++i) h.runSeconds(0.1);
    EXPECT_FALSE(walker.activeInScene()) << "the farmhand walked to the tractor and got on";
    EXPECT_TRUE(h.find(level + "/CompleteTrigger")->activeInScene());
    h.runFrames(1);
    EXPECT_NE(hint(), "Wait in the bay: the farmhand climbs on");
}

}  // namespace

namespace {

// The HUD's throttle slider, picked with SLIDER, drives the tractor and burns its fuel: it holds
// the same gas pedal the vehicle and the fuel system read; PEDALS lets go and brings the pedals
// back.
TEST(ThrottleSlider, PickedOnTheHudItDrivesTheTractorAndBurnsFuel) {
    fw::registerAllTypes();
    GamePlayScriptNew::instance.reset();
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", 2);
    ASSERT_TRUE(h.load("GamePlay_Desert"));
    h.runFrames(2);
    ASSERT_TRUE(h.press("Gameplay/Dialogs/Objective/Ok"));
    h.runSeconds(9);  // the driving controls show
    const std::string controls = "Gameplay/Hud/Controls/";
    ASSERT_TRUE(h.press(controls + "SliderChoice"));
    h.runFrames(1);
    ASSERT_TRUE(h.find(controls + "Throttle")->activeInScene());
    auto& slider = *h.find(controls + "Throttle/Panel/Slider")->component<fw::Slider>();
    EXPECT_EQ(slider.minimum(), -0.5f);
    const auto& tractor = *h.find("Gameplay/Tractor")->component<fw::VehicleController>();
    const auto& fuel = *h.find("Gameplay/Tractor")->component<FuelSystem>();
    const float fuelBefore = fuel.startFuel;
    slider.beginDrag();
    slider.setValue(0.7f);
    h.runSeconds(3);
    EXPECT_GT(tractor.forwardSpeedKmh(), 5);
    EXPECT_LT(fuel.startFuel, fuelBefore);
    EXPECT_EQ(h.find(controls + "Throttle/Panel/Value")->component<fw::TextLabel>()->getText(),
              "7");

    ASSERT_TRUE(h.press(controls + "PedalsChoice"));
    h.runFrames(2);
    EXPECT_FALSE(h.find(controls + "Throttle")->activeInScene());
    EXPECT_FALSE(h.vehicles.held(fw::Control::Gas));
    EXPECT_TRUE(h.find(controls + "SliderChoice")->activeInScene());
}

}  // namespace
