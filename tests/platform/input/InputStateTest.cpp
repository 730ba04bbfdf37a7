/*
 * Exercises InputState, the per-frame record of pointers, mouse buttons, keys, pad axes and tilt,
 * by calling its setters directly with no windowing library involved. Presses and releases are
 * edges that last until the next beginFrame, while held state carries over, so the tests call
 * beginFrame exactly where one frame should end. Further tests cover how values out of range are
 * limited and how the device in use is worked out from the latest press.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "input/InputState.h"

namespace fw {
namespace {

// Down and up arrive before any beginFrame, so the pointer must stay listed with both edges set
// though it is no longer down. Dropping it on release would lose a quick click altogether.
TEST(Pointers, AClickWithinOneFrameIsSeenThenGone) {
    InputState input;
    input.mouseMove({10, 20});
    input.mouseButtonDown(MouseButton::Primary);
    input.mouseButtonUp(MouseButton::Primary);
    ASSERT_EQ(input.pointers().size(), 1u);
    const Pointer p = input.pointers()[0];
    EXPECT_EQ(p.id, InputState::kMousePointer);
    EXPECT_TRUE(p.wentDown && p.wentUp && !p.down);
    EXPECT_EQ(p.position, glm::vec2(10, 20));
    EXPECT_TRUE(input.mouseWentDown(MouseButton::Primary));
    input.beginFrame();
    EXPECT_TRUE(input.pointers().empty());
    EXPECT_FALSE(input.mouseWentDown(MouseButton::Primary));
}

// The list keeps the order in which fingers went down, not the order of their ids, so 7 stays
// ahead of 3. A lifted finger remains listed with wentUp until the next beginFrame, which leaves
// one pointer here.
TEST(Pointers, FingersKeepTheirOwnStateAndOrder) {
    InputState input;
    input.touchDown(7, {100, 100});
    input.touchDown(3, {500, 500});
    input.beginFrame();
    input.touchMove(7, {110, 90});
    input.touchUp(3, {505, 500});
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.pointers()[0].id, 7);
    EXPECT_TRUE(input.pointers()[0].down && !input.pointers()[0].wentDown);
    EXPECT_EQ(input.pointers()[0].position, glm::vec2(110, 90));
    EXPECT_TRUE(input.pointers()[1].wentUp);
    input.beginFrame();
    ASSERT_EQ(input.pointers().size(), 1u);
    // Moves and lifts of fingers never seen going down change nothing; fingers past the
    // limit are ignored.
    input.touchMove(99, {1, 1});
    input.touchUp(98, {1, 1});
    // Finger 7 is still down, so these 20 touches fill the list up to kMaxPointers and the rest
    // are dropped.
    for (int f = 0; f < 20; ++f) input.touchDown(100 + f, {0, 0});
    EXPECT_EQ(input.pointers().size(), InputState::kMaxPointers);
}

// Pointers follow the primary button and touches, so a secondary press must show up in the mouse
// button queries and leave the pointer list empty.
TEST(MouseButtons, TheSecondaryButtonIsItsOwnAndMovesNoPointer) {
    InputState input;
    input.mouseButtonDown(MouseButton::Secondary);
    EXPECT_TRUE(input.mouseWentDown(MouseButton::Secondary));
    EXPECT_TRUE(input.mouseHeld(MouseButton::Secondary));
    EXPECT_FALSE(input.mouseWentDown(MouseButton::Primary));
    EXPECT_TRUE(input.pointers().empty());
    input.beginFrame();
    input.mouseButtonDown(MouseButton::Secondary);  // still held: not down again
    EXPECT_FALSE(input.mouseWentDown(MouseButton::Secondary));
    input.mouseButtonUp(MouseButton::Secondary);
    EXPECT_TRUE(input.mouseWentUp(MouseButton::Secondary));
}

TEST(BackKey, EscapeThePhonesBackAndThePadsBackCountOthersDoNot) {
    // A fresh InputState for each key, so that a press left over from the previous key cannot make
    // the next one pass.
    for (const char* key : {"Escape", "AC Back", "PadBack"}) {
        InputState input;
        input.keyDown(key);
        EXPECT_TRUE(input.backWentDown()) << key;
        input.beginFrame();
        EXPECT_FALSE(input.backWentDown()) << key << " held is not a new press";
    }
    InputState input;
    input.keyDown("Backspace");
    EXPECT_FALSE(input.backWentDown());
}

TEST(Device, PlatformSettingQuitAndPadAxes) {
    InputState input;
    EXPECT_EQ(input.platform(), Platform::Desktop);
    // Parsing must undo platformName for each platform; a text that is none of those names gives
    // nullopt, not a default.
    for (Platform p : {Platform::Desktop, Platform::Phone, Platform::Editor}) {
        EXPECT_EQ(parsePlatform(platformName(p)), p);
    }
    EXPECT_EQ(parsePlatform("Android"), std::nullopt);
    EXPECT_EQ(parsePlatform(""), std::nullopt);
    EXPECT_FALSE(input.quitRequested());
    input.requestQuit();
    EXPECT_TRUE(input.quitRequested());
    // Sticks are limited to -1..1 and triggers to 0..1, so -3 becomes -1 and -0.5 becomes 0. NaN
    // needs its own handling: it compares false with any number, so a plain clamp would let it
    // through.
    input.setPadAxis(PadAxis::LeftX, -3);
    input.setPadAxis(PadAxis::TriggerLeft, -0.5f);
    input.setPadAxis(PadAxis::RightY, std::nanf(""));
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::LeftX), -1);
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::TriggerLeft), 0);
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::RightY), 0);
}

// The device of the last press decides which keys the screen shows.
TEST(Device, TheLastPressNamesTheDeviceInUse) {
    struct Case {
        const char* name;
        Platform platform;
        std::function<void(InputState&)> act;
        InputDevice expected;
    };
    // Before any press the platform decides the answer. An axis counts as a press only when pushed
    // well over, so 0.9 switches to the pad and a drift of 0.1 does not. The phone's back button
    // arrives as a key yet leaves the device as Pointer, or the screen would start showing
    // keyboard keys.
    const Case cases[] = {
        {"nothing yet on a desktop", Platform::Desktop, [](InputState&) {}, InputDevice::Keyboard},
        {"nothing yet on a phone", Platform::Phone, [](InputState&) {}, InputDevice::Pointer},
        {"a key", Platform::Phone, [](InputState& in) { in.keyDown("W"); }, InputDevice::Keyboard},
        {"a pad button", Platform::Desktop, [](InputState& in) { in.keyDown("PadA"); },
         InputDevice::Pad},
        {"a trigger pulled", Platform::Desktop,
         [](InputState& in) { in.setPadAxis(PadAxis::TriggerRight, 0.8f); }, InputDevice::Pad},
        {"a stick pushed over", Platform::Desktop,
         [](InputState& in) { in.setPadAxis(PadAxis::LeftX, -0.9f); }, InputDevice::Pad},
        {"a stick drifting at rest", Platform::Desktop,
         [](InputState& in) { in.setPadAxis(PadAxis::LeftX, 0.1f); }, InputDevice::Keyboard},
        {"a click after a key", Platform::Desktop,
         [](InputState& in) {
             in.keyDown("W");
             in.mouseButtonDown(MouseButton::Primary);
         },
         InputDevice::Pointer},
        {"a touch after a pad", Platform::Desktop,
         [](InputState& in) {
             in.keyDown("PadA");
             in.touchDown(1, {5, 5});
         },
         InputDevice::Pointer},
        {"the phone's back button", Platform::Phone, [](InputState& in) { in.keyDown("AC Back"); },
         InputDevice::Pointer},
        {"a key let go is no press", Platform::Desktop,
         [](InputState& in) {
             in.keyDown("W");
             in.mouseButtonDown(MouseButton::Primary);
             in.keyUp("W");
         },
         InputDevice::Pointer},
    };
    for (const Case& c : cases) {
        InputState input;
        // Set before the action, since the platform supplies the device that stands until
        // something is pressed.
        input.setPlatform(c.platform);
        c.act(input);
        EXPECT_EQ(input.lastDevice(), c.expected) << c.name;
    }
}

// Two thresholds keep a trigger from flickering around one value. 0.3 does not press a released
// trigger, but the same 0.3 keeps a pulled one held; it takes 0.1 to let go.
TEST(Device, TriggersAreKeysPulledPastHalfAndLetGoBelowAQuarter) {
    InputState input;
    for (float v : {0.3f, 0.49f}) input.setPadAxis(PadAxis::TriggerLeft, v);
    EXPECT_FALSE(input.keyHeld("PadLeftTrigger"));
    input.setPadAxis(PadAxis::TriggerLeft, 0.6f);
    EXPECT_TRUE(input.keyWentDown("PadLeftTrigger"));
    input.beginFrame();
    input.setPadAxis(PadAxis::TriggerLeft, 0.3f);  // easing off a little holds on
    EXPECT_TRUE(input.keyHeld("PadLeftTrigger"));
    input.setPadAxis(PadAxis::TriggerLeft, 0.1f);
    EXPECT_TRUE(input.keyWentUp("PadLeftTrigger"));
    EXPECT_FALSE(input.keyHeld("PadRightTrigger"));
}

// A connected pad, a tilt reading or the phone platform is each enough alone, so the others are
// cleared before each is tried. Readings are limited like axes: 3 becomes 1 and NaN becomes 0.
// Setting nullopt withdraws the reading, which is not the same as a level 0.
TEST(Device, TiltMeansSomethingOnAPhoneWithASensorOrWithAPad) {
    InputState input;
    EXPECT_FALSE(input.canTilt());
    input.setPadCount(1);
    EXPECT_TRUE(input.canTilt());
    input.setPadCount(0);
    input.setTilt(3.0f);
    EXPECT_TRUE(input.canTilt());
    EXPECT_FLOAT_EQ(*input.tilt(), 1);
    input.setTilt(std::nanf(""));
    EXPECT_FLOAT_EQ(*input.tilt(), 0);
    input.setTilt(std::nullopt);
    EXPECT_FALSE(input.canTilt());
    input.setPlatform(Platform::Phone);
    EXPECT_TRUE(input.canTilt());
}

}  // namespace
}  // namespace fw
