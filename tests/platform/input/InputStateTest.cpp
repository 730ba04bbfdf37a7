#include <cmath>

#include <gtest/gtest.h>

#include "input/InputState.h"

namespace fw {
namespace {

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
    for (int f = 0; f < 20; ++f) input.touchDown(100 + f, {0, 0});
    EXPECT_EQ(input.pointers().size(), InputState::kMaxPointers);
}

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
    for (Platform p : {Platform::Desktop, Platform::Phone, Platform::Editor}) {
        EXPECT_EQ(parsePlatform(platformName(p)), p);
    }
    EXPECT_EQ(parsePlatform("Android"), std::nullopt);
    EXPECT_EQ(parsePlatform(""), std::nullopt);
    EXPECT_FALSE(input.quitRequested());
    input.requestQuit();
    EXPECT_TRUE(input.quitRequested());
    input.setPadAxis(PadAxis::LeftX, -3);
    input.setPadAxis(PadAxis::TriggerLeft, -0.5f);
    input.setPadAxis(PadAxis::RightY, std::nanf(""));
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::LeftX), -1);
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::TriggerLeft), 0);
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::RightY), 0);
}

}  // namespace
}  // namespace fw
