// Fuel: burning with the gas by speed, the empty tank, the pump's fill and charge, and the paid
// refuel and coin reward of the fuel dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <sstream>

#include "Harness.h"
#include "TypeList.h"
#include "level/FuelSystem.h"
#include "level/GamePlayScriptNew.h"
#include "level/RefuelPurchase.h"

namespace {

// A float as the scene file must give it to arrive unchanged.
std::string num(float v) {
    std::ostringstream out;
    out << std::setprecision(9) << v;
    return out.str();
}

struct Rig {
    float startFuel = 50;
    float maxFuel = 100;
    float x = 0;                // the machine's place; the pump covers x 45 to 55
    bool controlsShown = true;  // the on-screen pedals
};

const char* kScene = R"({"objects": [
  {"name": "Controller", "components": [{"type": "GamePlayScriptNew", "fields": {
    "coinsText": {"object": "Canvas/Coins"}, "FuelDialogue": {"object": "Canvas/Fuel"},
    "NotEnoughMoney": {"object": "Canvas/NoMoney"}}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Coins", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
    {"name": "Gauge", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
    {"name": "Fuel", "active": false}, {"name": "NoMoney", "active": false}]},
  {"name": "Controls", "active": $SHOWN, "children": [
    {"name": "Brake", "components": [{"type": "PedalButtons", "fields": {"pedal": "brake"}}]},
    {"name": "Gas", "components": [{"type": "PedalButtons", "fields": {"pedal": "gas"}}]}]},
  {"name": "Machine", "position": [$X, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [2, 1, 3]}},
    {"type": "RigidBody", "fields": {"mass": 1000, "isKinematic": true}},
    {"type": "VehicleController", "fields": {"topSpeed": 40}},
    {"type": "FuelSystem", "fields": {"startFuel": $FUEL, "maxFuel": $MAX,
      "fuelIndicatorTxt": {"object": "Canvas/Gauge"}}}], "children": [
    {"name": "Implement", "position": [0, 0, -2], "components": [
      {"type": "BoxCollider", "fields": {"size": [2, 1, 1]}}]}]},
  {"name": "Pump", "tag": "Fuel", "position": [50, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}}]}]})";

void fill(std::string& text, std::string_view token, const std::string& value) {
    text.replace(text.find(token), token.size(), value);
}

// A level with the controller and its dialogs, on-screen brake and gas pedals (the brake first),
// a machine with a FuelSystem on a kinematic body (so the test sets its speed by moving it) and a
// mounted implement with a collider of its own, and a fuel pump.
class Fuel : public ::testing::Test {
  protected:
    Fuel() {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        FuelSystem::instance.reset();
    }
    void start(const Rig& s, float frameStep = fw::kFixedStep) {
        h = std::make_unique<fwtest::Harness>(FW_ASSET_DIR, frameStep);
        h->prefs.setInt("Coins", coinsAtStart);
        std::string scene = kScene;
        fill(scene, "$SHOWN", s.controlsShown ? "true" : "false");
        fill(scene, "$X", num(s.x));
        fill(scene, "$FUEL", num(s.startFuel));
        fill(scene, "$MAX", num(s.maxFuel));
        ASSERT_TRUE(h->loadText(scene));
        h->runFrames(1);
    }

    // Moves the machine away from the pump at kmh (a kinematic body takes its speed from the
    // moves), with the named control held throughout ("" for none).
    void drive(float kmh, float seconds, const std::string& hold, bool byKey = false) {
        fw::SceneObject& m = *h->find("Machine");
        const int frames = int(seconds / fw::kFixedStep + 0.5f);
        const fw::Vec3 perFrame(-kmh / 3.6f * fw::kFixedStep, 0, 0);
        m.setPosition(m.position() + perFrame);
        h->runFrames(1);  // the body has its speed from this step on
        if (!hold.empty()) byKey ? h->key(hold, true) : h->pedal(hold, true);
        for (int i = 0; i < frames; ++i) {
            m.setPosition(m.position() + perFrame);
            h->runFrames(1);
        }
        if (!hold.empty()) byKey ? h->key(hold, false) : h->pedal(hold, false);
        h->runFrames(1);
    }

    FuelSystem& fuel() { return *h->find("Machine")->component<FuelSystem>(); }
    float topSpeed() { return h->find("Machine")->component<fw::VehicleController>()->topSpeed; }
    std::string text(const char* path) {
        return h->find(path)->component<fw::TextLabel>()->getText();
    }
    bool shown(const char* path) { return h->find(path)->switchedOn(); }
    int coins() { return h->prefs.getInt("Coins", 0); }

    int coinsAtStart = 5000;
    std::unique_ptr<fwtest::Harness> h;
};

TEST_F(Fuel, FirstFrameCutsAnOverfullTankAndHoldsTheTopSpeedAt25) {
    start({.startFuel = 120});
    EXPECT_EQ(fuel().startFuel, 100);
    EXPECT_EQ(text("Canvas/Gauge"), "100 %");
    EXPECT_EQ(topSpeed(), 25);
    EXPECT_EQ(FuelSystem::instance.get(), &fuel());
}

TEST_F(Fuel, BurnsWhileTheGasIsHeldByTheSpeedUpToTheCap) {
    struct Case {
        const char* what;
        float kmh;
        const char* hold;
        bool byKey;
        bool controlsShown;
        float burnt;        // over 2 seconds
        const char* gauge;  // afterwards; without the gas there is no refresh either
    };
    for (const Case& c :
         {Case{"20 km/h", 20, "gas", false, true, 1.0f, "49 %"},
          Case{"100 km/h, capped at 2 a second", 100, "gas", false, true, 4.0f, "46 %"},
          Case{"standing still", 0, "gas", false, true, 0, "50 %"},
          Case{"the brake is not the gas", 20, "brake", false, true, 0, "untouched"},
          Case{"nothing held", 20, "", false, true, 0, "untouched"},
          Case{"gas key, pedals still hidden", 20, "Up", true, false, 1.0f, "49 %"}}) {
        SCOPED_TRACE(c.what);
        start({.startFuel = 50, .controlsShown = c.controlsShown});
        h->find("Canvas/Gauge")->component<fw::TextLabel>()->setText("untouched");
        drive(c.kmh, 2, c.hold, c.byKey);
        EXPECT_NEAR(50 - fuel().startFuel, c.burnt, 0.02f);
        EXPECT_EQ(text("Canvas/Gauge"), c.gauge);
    }
}

TEST_F(Fuel, AnEmptyTankStopsTheMachineAndOpensTheFuelDialog) {
    start({.startFuel = 0.3f});
    EXPECT_EQ(topSpeed(), 25);
    drive(24, 1, "gas");
    EXPECT_EQ(fuel().startFuel, 0);
    EXPECT_EQ(text("Canvas/Gauge"), "0 %");
    EXPECT_EQ(topSpeed(), 0);
    EXPECT_TRUE(shown("Canvas/Fuel"));
}

// The pump fills 5 units a second of physics steps (0.02 s each), whatever the frame rate (a
// slow frame runs several steps) and however many of the machine's colliders stand in it.
TEST_F(Fuel, PumpFillsStepByStepAndChargesOnceOnTheStepPastFull) {
    for (const float frame : {1.0f / 60, 1.0f / 10}) {
        SCOPED_TRACE(frame);
        start({.startFuel = 97.05f, .x = 50}, frame);
        float before = fuel().startFuel;
        while (coins() == coinsAtStart && h->world.time().gameTime < 2) {
            before = fuel().startFuel;
            h->runFrames(1);
        }
        EXPECT_NEAR(h->world.time().gameTime, 30 * 0.02, frame);  // the 30th step overflows
        EXPECT_GT(before, 100 - 5 * frame - 0.01f);               // a frame's worth short before it
        EXPECT_EQ(fuel().startFuel, 100);
        EXPECT_EQ(coins(), coinsAtStart - 1000);
        EXPECT_EQ(text("Canvas/Coins"), std::to_string(coinsAtStart - 1000));
        EXPECT_EQ(text("Canvas/Gauge"), "100 %");

        // Standing on, or burning some and coming back, gives nothing until the tank ran empty.
        h->runSeconds(2);
        fuel().startFuel = 60;
        h->runSeconds(1);
        EXPECT_EQ(fuel().startFuel, 60);
        EXPECT_EQ(coins(), coinsAtStart - 1000);
        fuel().startFuel = 0;
        fuel().UpdateUI();
        h->runSeconds(1);
        EXPECT_NEAR(fuel().startFuel, 5, 0.2f);
    }
}

TEST_F(Fuel, PumpStepLandingExactlyOnFullChargesNothing) {
    const float s = 80;
    start({.startFuel = s, .maxFuel = s + fw::kFixedStep * 5, .x = 50});
    EXPECT_EQ(fuel().startFuel, fuel().maxFuel);  // the first step landed on it
    h->runSeconds(2);
    EXPECT_EQ(fuel().startFuel, fuel().maxFuel);
    EXPECT_EQ(coins(), coinsAtStart);
}

TEST_F(Fuel, PurchasesGive50UnitsFor2000CoinsAndOnlyOnePastTheBrimPerLevel) {
    struct Purchase {
        bool bought;
        float fuel;  // and coins afterwards
        int coins;
    };
    struct Case {
        int coins;
        float fuel;
        std::vector<Purchase> purchases;
    };
    for (const Case& c : {Case{1999, 50, {{false, 50, 1999}}}, Case{2000, 70, {{true, 100, 0}}},
                          Case{4000, 30, {{true, 80, 2000}, {true, 100, 0}, {false, 100, 0}}},
                          Case{9000, 100, {{false, 100, 9000}}}}) {
        SCOPED_TRACE(c.coins);
        coinsAtStart = c.coins;
        start({.startFuel = c.fuel});
        bool isfilled = false;
        const fw::Ref<fw::SceneObject> machine = h->find("Machine");
        for (const Purchase& p : c.purchases) {
            h->find("Canvas/NoMoney")->setActive(false);
            EXPECT_EQ(refuel::refillFuel(fuel(), machine, isfilled), p.bought);
            EXPECT_EQ(fuel().startFuel, p.fuel);
            EXPECT_EQ(coins(), p.coins);
            EXPECT_EQ(shown("Canvas/NoMoney"), !p.bought);
            EXPECT_EQ(text("Canvas/Gauge"), std::to_string(int(p.fuel)) + " %");
        }
        // A purchase past the brim refuses every later one in the level, coins or not.
        if (c.purchases.back().fuel == 100 && c.fuel < 100) {
            EXPECT_TRUE(isfilled);
            refuel::buyCoins(machine);
            refuel::buyCoins(machine);
            fuel().startFuel = 10;
            EXPECT_FALSE(refuel::refillFuel(fuel(), machine, isfilled));
            EXPECT_EQ(fuel().startFuel, 10);
        }
    }
}

TEST_F(Fuel, APurchaseRestoresTheTopSpeedOfAnEmptyTank) {
    start({.startFuel = 0});
    EXPECT_EQ(topSpeed(), 0);
    bool isfilled = false;
    EXPECT_TRUE(refuel::refillFuel(fuel(), h->find("Machine"), isfilled));
    EXPECT_EQ(fuel().startFuel, 50);
    EXPECT_EQ(topSpeed(), 25);
    EXPECT_FALSE(isfilled);
    EXPECT_TRUE(shown("Canvas/Fuel"));  // the dialog closes with its own button
}

TEST_F(Fuel, RewardPays1000AndRefreshesTheGauge) {
    coinsAtStart = 500;
    start({.startFuel = 50});
    fuel().startFuel = 42;
    refuel::buyCoins(h->find("Machine"));
    EXPECT_EQ(coins(), 1500);
    EXPECT_EQ(text("Canvas/Coins"), "1500");
    EXPECT_EQ(text("Canvas/Gauge"), "42 %");

    // A gauge switched off is switched back on first and shows the fuel from the next refresh.
    auto* gauge = h->find("Canvas/Gauge")->component<fw::TextLabel>();
    gauge->setEnabled(false);
    fuel().startFuel = 41;
    refuel::buyCoins(h->find("Machine"));
    EXPECT_TRUE(gauge->enabled());
    EXPECT_EQ(text("Canvas/Gauge"), "42 %");
    refuel::buyCoins(h->find("Machine"));
    EXPECT_EQ(text("Canvas/Gauge"), "41 %");
}

TEST_F(Fuel, NoDrivenMachineRefusesThePurchaseAndStillPaysTheReward) {
    start({});
    bool isfilled = false;
    EXPECT_FALSE(refuel::refillFuel(fuel(), nullptr, isfilled));
    EXPECT_FALSE(refuel::refillFuel(fuel(), h->find("Controller"), isfilled));  // no fuel system
    EXPECT_EQ(coins(), coinsAtStart);
    EXPECT_TRUE(shown("Canvas/NoMoney"));
    refuel::buyCoins(nullptr);
    EXPECT_EQ(coins(), coinsAtStart + 1000);
}

TEST_F(Fuel, ChargesStopAtTheEndOfTheCoinRange) {
    coinsAtStart = -2147483000;
    start({.startFuel = 99.99f, .x = 50});
    h->runFrames(3);
    EXPECT_EQ(coins(), INT32_MIN);
}

}  // namespace
