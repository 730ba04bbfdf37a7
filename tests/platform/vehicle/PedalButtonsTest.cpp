// The driving controls: on-screen pedals pressed by touch, by the InputState's pedals, by keys
// and gamepad buttons; the control they stand for held while any of them is.
#include <gtest/gtest.h>

#include <functional>

#include "VehicleFixture.h"
#include "vehicle/PedalButtons.h"

namespace {

class Pedals : public fwtest::VehicleFixture {
  protected:
    fw::PedalButtons& pedal(const char* name) {
        auto& p = world.createObject(std::string(name) + "Button").addComponent<fw::PedalButtons>();
        p.pedal = name;
        return p;
    }
};

TEST_F(Pedals, EachSourcePressesThePedalAndHoldsItsControl) {
    struct Case {
        const char* name;
        const char* pedalName;
        fw::Control control;
        std::function<void(fw::InputState&, fw::PedalButtons&, bool)> hold;
    };
    const Case cases[] = {
        {"touch", "gas", fw::Control::Gas,
         [](fw::InputState&, fw::PedalButtons& p, bool on) { p.setPressed(on); }},
        {"script pedal", "brake", fw::Control::Brake,
         [](fw::InputState& in, fw::PedalButtons&, bool on) {
             on ? in.holdPedal("brake") : in.releasePedal("brake");
         }},
        {"key W", "gas", fw::Control::Gas,
         [](fw::InputState& in, fw::PedalButtons&, bool on) {
             on ? in.keyDown("W") : in.keyUp("W");
         }},
        {"key R", "reverse", fw::Control::Reverse,
         [](fw::InputState& in, fw::PedalButtons&, bool on) {
             on ? in.keyDown("R") : in.keyUp("R");
         }},
        {"pad shoulder", "gas", fw::Control::Gas,
         [](fw::InputState& in, fw::PedalButtons&, bool on) {
             on ? in.keyDown("PadRightShoulder") : in.keyUp("PadRightShoulder");
         }},
        {"own key from the scene", "gas", fw::Control::Gas,
         [](fw::InputState& in, fw::PedalButtons& p, bool on) {
             p.keys = {"Space"};
             on ? in.keyDown("Space") : in.keyUp("Space");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::PedalButtons& p = pedal(c.pedalName);
        fw::PedalButtons& twin = pedal(c.pedalName);  // a second button of the same pedal
        frame();
        EXPECT_FALSE(p.pressed());
        c.hold(input, p, true);
        frame();
        EXPECT_TRUE(p.pressed());
        EXPECT_TRUE(twin.pressed());
        EXPECT_TRUE(vehicles.held(c.control));
        c.hold(input, p, false);
        frame();
        EXPECT_FALSE(p.pressed());
        EXPECT_FALSE(vehicles.held(c.control));
        world.destroy(p.object());
        world.destroy(twin.object());
        frame();
    }
}

// Touch acts at once, between input phases; a hidden pedal lets go of its control.
TEST_F(Pedals, TouchActsAtOnceAndAHiddenPedalLetsGo) {
    fw::PedalButtons& gas = pedal("gas");
    frame();
    gas.press();
    EXPECT_TRUE(gas.pressed());
    EXPECT_TRUE(vehicles.held(fw::Control::Gas));
    gas.object().setActive(false);
    EXPECT_FALSE(gas.pressed());
    EXPECT_FALSE(vehicles.held(fw::Control::Gas));
    gas.object().setActive(true);
    frame();
    EXPECT_FALSE(gas.pressed());
}

// A cruise button: one press holds the gas until the next press, or until the brake or the
// reverse is held by any means; the gas held by its own keys meanwhile changes nothing.
TEST_F(Pedals, ALatchingPedalHoldsItsControlUntilPressedAgainOrOpposed) {
    fw::PedalButtons& cruise = pedal("gas");
    cruise.latching = true;
    fw::PedalButtons& brake = pedal("brake");
    frame();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool latched;
    };
    const Step steps[] = {
        {"pressed", [&] { cruise.press(); }, true},
        {"let go: still latched", [&] { cruise.release(); }, true},
        {"the gas key comes and goes", [&] { input.keyDown("W"); }, true},
        {"", [&] { input.keyUp("W"); }, true},
        {"pressed again", [&] { cruise.setPressed(true); }, false},
        {"latched again", [&] { cruise.press(); }, true},
        {"the brake pedal on screen", [&] { brake.press(); }, false},
        {"", [&] { brake.release(); }, false},
        {"latched again", [&] { cruise.press(); }, true},
        {"the reverse key", [&] { input.keyDown("R"); }, false},
        {"held reverse, pressed: the reverse wins", [&] { cruise.press(); }, false},
        {"", [&] { input.keyUp("R"); }, false},
        {"latched again", [&] { cruise.press(); }, true},
        {"hidden", [&] { cruise.object().setActive(false); }, false},
        {"shown again", [&] { cruise.object().setActive(true); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        frame();
        EXPECT_EQ(cruise.latched(), step.latched) << step.what;
        EXPECT_EQ(vehicles.held(fw::Control::Gas), step.latched) << step.what;
    }
}

// A gamepad's trigger is the gas, its stick steers; with tilt steering and no tilt sensor the
// stick is the tilt, counted once.
TEST_F(Pedals, APadsTriggerDrivesAndItsStickSteers) {
    input.setPadAxis(fw::PadAxis::TriggerRight, 0.9f);
    input.setPadAxis(fw::PadAxis::LeftX, 0.1f);  // in the dead zone
    frame();
    EXPECT_TRUE(vehicles.held(fw::Control::Gas));
    EXPECT_FLOAT_EQ(vehicles.padSteering(), 0);
    input.setPadAxis(fw::PadAxis::LeftX, -1);
    frame();
    EXPECT_FLOAT_EQ(vehicles.padSteering(), -1);
    input.setPadCount(1);
    vehicles.settings().tiltSteering = true;
    frame();
    EXPECT_FLOAT_EQ(vehicles.settings().tilt, -1);
    EXPECT_FLOAT_EQ(vehicles.padSteering(), 0);
    input.setPadCount(0);  // unplugged mid-turn: its last reading does not go on steering
    frame();
    EXPECT_FLOAT_EQ(vehicles.settings().tilt, 0);
}

// The keyboard drives without any on-screen pedal in the scene.
TEST_F(Pedals, KeyboardDrivesWithoutPedals) {
    fw::VehicleController& t = tractor();
    run(0.5f);
    input.keyDown("Up");
    run(3);
    EXPECT_GT(t.speedKmh(), 20);
}

}  // namespace
