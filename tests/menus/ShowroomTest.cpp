// The showroom on the shipped menu scene (steps, stat bars, buying with coins, the stored owned
// flags) and the camera carousel on a small scene.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "MenuHarness.h"
#include "menus/PlayerSelection.h"
#include "menus/VehicleSelection.h"
#include "prefs/StoredBoolArray.h"
#include "ui/Image.h"

namespace {

using fwtest::MenuHarness;
const std::string kPanel = "ShowroomPanel/";

class Showroom : public ::testing::Test {
  protected:
    // The menu, then the showroom opened from it as a player does.
    void open() {
        h.start();
        h.tap("Canvas/MenuScene/ShowroomButton");
        ASSERT_TRUE(h.shown("Showroom"));
    }
    PlayerSelection& room() { return *h.find("Showroom")->component<PlayerSelection>(); }
    void step(const char* button, int times = 1) {
        for (int i = 0; i < times; ++i) h.tap(kPanel + button);
    }
    int carNo() { return h.prefs.getInt("CurrentCarNo", -1); }
    std::string price() { return h.text(kPanel + "Price/Text"); }
    std::vector<float> bars() {
        std::vector<float> out;
        for (const char* b : {"Speed", "Power", "Grip", "Fuel"})
            out.push_back(h.find(kPanel + "Stats/Rows/" + b + "/Bar/Fill")
                              ->component<fw::Image>()
                              ->fillAmount());
        return out;
    }

    MenuHarness h;
};

// Next and Previous stop at the first and last vehicle: there they move nothing and store
// nothing. Every other step stores the index on show, bought or not.
TEST_F(Showroom, StepsStopAtBothEndsAndStoreTheIndexOnShow) {
    h.prefs.setInt("CurrentCarNo", 3);
    open();
    EXPECT_EQ(carNo(), 0);  // the showroom opens on vehicle 0
    h.runSeconds(0.8);      // vehicle 0 has slid in
    struct Step {
        const char* button;
        int shown;
        int stored;
    };
    const Step steps[] = {{"Previous", 0, -7}, {"Next", 1, 1},  {"Next", 2, 2},
                          {"Next", 3, 3},      {"Next", 3, -7}, {"Previous", 2, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.shown));
        h.prefs.setInt("CurrentCarNo", -7);
        const fw::Vec3 onShow =
            h.find("Showroom/Tractor" + std::to_string(room().shownVehicle()))->position();
        step(s.button);
        h.runSeconds(0.8);
        EXPECT_EQ(room().shownVehicle(), s.shown);
        EXPECT_EQ(carNo(), s.stored);
        if (s.stored == -7) {  // a stop moves nothing
            EXPECT_EQ(h.find("Showroom/Tractor" + std::to_string(s.shown))->position(), onShow);
        }
        EXPECT_NEAR(glm::distance(h.find("Showroom/Tractor" + std::to_string(s.shown))->position(),
                                  h.find("Showroom/Inner")->position()),
                    0, 0.01f);
    }
}

TEST_F(Showroom, TheStatBarsFollowTheVehicleOnShow) {
    open();
    EXPECT_EQ(bars(), (std::vector<float>{0.66f, 0.77f, 0.55f, 0.88f}));
    step("Next");
    EXPECT_EQ(bars(), (std::vector<float>{0.77f, 0.88f, 0.66f, 0.77f}));
    step("Next", 2);
    EXPECT_EQ(bars(), (std::vector<float>{0.77f, 0.88f, 0.77f, 0.77f}));
}

// Vehicle 1 costs 250 coins in the scene.
TEST_F(Showroom, BuyingTakesThePriceOnlyWhenTheCoinsReachIt) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    for (const Case c : {Case{250, true, 0}, Case{249, false, 249}, Case{1000, true, 750}}) {
        SCOPED_TRACE(c.coins);
        h.prefs.deleteAll();
        h.prefs.setInt("Coins", c.coins);
        open();
        step("Next");
        EXPECT_EQ(price(), "250 Coins");
        EXPECT_TRUE(h.shown(kPanel + "Buy"));
        EXPECT_FALSE(h.shown(kPanel + "Play"));
        step("Buy/Button");
        EXPECT_EQ(h.prefs.getInt("Coins", -1), c.left);
        EXPECT_EQ(h.shown(kPanel + "NotEnough/Text"), !c.bought);
        EXPECT_EQ(price(), c.bought ? "Owned" : "250 Coins");
        EXPECT_EQ(h.shown(kPanel + "Buy"), !c.bought);
        EXPECT_EQ(h.shown(kPanel + "Play"), c.bought);
        const std::vector<bool> owned =
            c.bought ? std::vector<bool>{true, true, false, false} : std::vector<bool>{};
        EXPECT_EQ(fw::getBoolArray(h.prefs, "Owned"), owned);
        h.runSeconds(1.05);  // the message shows for a second
        EXPECT_FALSE(h.shown(kPanel + "NotEnough/Text"));
        room().BuyPlayer();  // an owned vehicle is not bought again
        EXPECT_EQ(h.prefs.getInt("Coins", -1), c.left);
    }
}

TEST_F(Showroom, AnOwnedVehicleReadsOwnedAndOffersPlay) {
    open();
    EXPECT_EQ(price(), "Owned");
    EXPECT_TRUE(h.shown(kPanel + "Play"));
    EXPECT_FALSE(h.shown(kPanel + "Buy"));
    step("Play");  // on to the choice of career or free farming
    EXPECT_TRUE(h.shown("Canvas/ModeSelection"));
    EXPECT_FALSE(h.shown("Showroom"));
    EXPECT_FALSE(h.shown("ShowroomPanel"));
}

// The owned flags are kept in the store's file: a new run on it shows what was bought.
TEST_F(Showroom, TheOwnedFlagsSurviveARestart) {
    const std::filesystem::path file =
        ::testing::TempDir() + "/fw_showroom_" + std::to_string(::getpid()) + ".db";
    std::filesystem::remove(file);
    {
        fw::PreferenceStore store(file);
        MenuHarness run;
        run.world.setService(&store);
        store.setInt("Coins", 5000);
        run.start();
        run.tap("Canvas/MenuScene/ShowroomButton");
        for (int i = 0; i < 3; ++i) run.tap(kPanel + "Next");
        run.tap(kPanel + "Buy/Button");
        EXPECT_EQ(store.getInt("Coins", 0), 2000);
        store.save();
    }
    fw::PreferenceStore store(file);
    MenuHarness run;
    run.world.setService(&store);
    run.start();
    run.tap("Canvas/MenuScene/ShowroomButton");
    const PlayerSelection& room = *run.find("Showroom")->component<PlayerSelection>();
    EXPECT_EQ(room.isBuy, (std::vector<bool>{true, false, false, true}));
    for (int i = 0; i < 3; ++i) run.tap(kPanel + "Next");
    EXPECT_EQ(run.text(kPanel + "Price/Text"), "Owned");
    std::filesystem::remove(file);
}

// Three cars in a row: the index wraps at both ends the frame after the step, and the camera
// covers the same share of the way to the car on show every frame.
TEST(VehicleCarousel, TheIndexWrapsAndTheCameraEasesToTheCar) {
    fwtest::Harness h;
    fw::registerAllTypes();
    h.world.setBuildList({"Before", "Test", "After"});
    h.addScene("After", R"({"objects": []})");
    ASSERT_TRUE(h.loadText(R"({"objects": [
        {"name": "Cam"},
        {"name": "Car0", "position": [0, 0, 0]}, {"name": "Car1", "position": [10, 0, 0]},
        {"name": "Car2", "position": [20, 0, 0]},
        {"name": "Carousel", "components": [{"type": "VehicleSelection", "fields": {
            "cam": {"object": "Cam"},
            "cars": [{"object": "Car0"}, {"object": "Car1"}, {"object": "Car2"}]}}]}]})"));
    auto& carousel = *h.find("Carousel")->component<VehicleSelection>();
    h.runFrames(1);
    carousel.Back();
    h.runFrames(1);
    EXPECT_EQ(carousel.shownCar(), 2);
    const float before = h.find("Cam")->position().x;
    h.runFrames(1);
    const float share = (h.find("Cam")->position().x - before) / (20 - before);
    EXPECT_NEAR(share, 2.5f / 60, 1e-4f);
    carousel.Next();
    h.runFrames(1);
    EXPECT_EQ(carousel.shownCar(), 0);
    carousel.Select();
    h.runFrames(1);
    EXPECT_EQ(h.world.sceneName(), "After");
}

}  // namespace
