/*
 * Feeds hand-built SDL events to SdlInput and checks what arrives in InputState. The handle method
 * translates one event at a time and returns whether it was an input event, so window events such
 * as gaining focus are left to others. Positions are converted to view pixels, pad buttons become
 * named keys, and sticks and triggers become axes. Two static helpers are tested without events:
 * loading controller mappings from a file and turning accelerometer readings into a steering tilt.
 */
#include <unistd.h>

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "input/SdlInput.h"

namespace fw {
namespace {

// A nonzero repeat marks the key-downs that the system generates while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlInput, KeysByNameWithoutRepeats) {
    SdlInput sdl;
    InputState input;
    EXPECT_TRUE(sdl.handle(key(SDL_KEYDOWN, SDLK_SPACE), input));
    EXPECT_TRUE(input.keyWentDown("Space"));
    input.beginFrame();
    // Sent after beginFrame has cleared the first press, so a repeat wrongly taken as a new press
    // would show up here.
    sdl.handle(key(SDL_KEYDOWN, SDLK_SPACE, 1), input);
    EXPECT_FALSE(input.keyWentDown("Space"));
    sdl.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), input);
    EXPECT_TRUE(input.backWentDown());
    sdl.handle(key(SDL_KEYUP, SDLK_SPACE), input);
    EXPECT_TRUE(input.keyWentUp("Space"));
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(sdl.handle(other, input));
}

// The window losing the focus, or the app going to the background, is noted for one frame;
// other window events are not input's.
TEST(SdlInput, LosingTheFocusIsNotedForTheFrame) {
    SdlInput sdl;
    InputState input;
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_FALSE(sdl.handle(focus, input));
    EXPECT_FALSE(input.focusLost());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(sdl.handle(focus, input));
    EXPECT_TRUE(input.focusLost());
    input.beginFrame();
    EXPECT_FALSE(input.focusLost());
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_TRUE(sdl.handle(background, input));
    EXPECT_TRUE(input.focusLost());
}

// A mapping in the player's file reaches SDL: a pad of that GUID opens with those buttons.
TEST(SdlInput, ControllerMappingsComeFromTheFile) {
    // The mapping calls further down belong to SDL's game controller subsystem, so it has to be
    // running first; the matching quit is at the end of the test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The process id keeps test runs going on at the same time from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fw_pads_" + std::to_string(::getpid()) + ".txt");
    const char* guid = "03000000f1e1d0000000000000000000";
    {
        // The inner scope closes the stream, so the text is on disk before the file is read back.
        std::ofstream out(file);
        // SDL skips mappings meant for another platform, so the line names the running one. Of the
        // three lines written, the comment and the malformed one add nothing, hence the expected
        // count of 1.
        out << "# pads of the player's own\n"
            << guid << ",Fieldwork Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:"
            << SDL_GetPlatform() << ",\n"
            << "not a mapping\n";
    }
    EXPECT_EQ(SdlInput::addControllerMappings(file), 1);
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Fieldwork Test Pad,a:b0,b:b1"), std::string::npos)
        << mapping;
    // SDL allocates the mapping string and hands it to the caller, who must release it with
    // SDL_free.
    SDL_free(mapping);
    EXPECT_EQ(SdlInput::addControllerMappings(file.string() + ".missing"), 0);
    std::filesystem::remove(file);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A window of 640 x 360 points drawn at 1280 x 720 pixels (a high-density screen).
TEST(SdlInput, MouseAndTouchLandInViewPixels) {
    SdlInput sdl;
    // The scale is 1280 / 640 = 2, so a click at (100, 50) lands at (200, 100). Finger positions
    // come as fractions of the window instead: 0.25 * 1280 = 320 and 0.5 * 720 = 360.
    sdl.setView({640, 360}, {1280, 720});
    InputState input;
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), input);
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.pointers()[0].position, glm::vec2(200, 100));
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50), input);
    EXPECT_TRUE(input.mouseWentDown(MouseButton::Secondary));
    // Clicks SDL made up from touches are left to the touch events.
    SDL_Event fromTouch = mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0);
    // SDL marks mouse events it makes from touches with this id. Taking them as well would count
    // one touch twice; here the button-up must be ignored, so the primary button stays held.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    sdl.handle(fromTouch, input);
    EXPECT_TRUE(input.mouseHeld(MouseButton::Primary));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    sdl.handle(finger, input);
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.pointers()[1].id, 42);
    EXPECT_EQ(input.pointers()[1].position, glm::vec2(320, 360));
}

TEST(SdlInput, GamepadButtonsAreKeysAndSticksAreAxes) {
    SdlInput sdl;
    InputState input;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    sdl.handle(button, input);
    EXPECT_TRUE(input.keyWentDown("PadA"));
    button.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    sdl.handle(button, input);
    EXPECT_TRUE(input.backWentDown());
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The largest value SDL reports for an axis, which must map to exactly 1. A button number that
    // SDL does not define gets an empty name below.
    axis.caxis.value = 32767;
    sdl.handle(axis, input);
    EXPECT_FLOAT_EQ(input.padAxis(PadAxis::TriggerRight), 1);
    EXPECT_EQ(SdlInput::padKeyName(SDL_CONTROLLER_BUTTON_DPAD_UP), "PadDpUp");
    EXPECT_EQ(SdlInput::padKeyName(99), "");
}

// Turning the device as a steering wheel, upright or on either side: clockwise steers right.
TEST(SdlInput, TheAccelerometerGivesTheSteeringTilt) {
    constexpr float g = 9.81f;
    // 0.2618 radians is 15 degrees, so these are the parts of gravity along the device's axes
    // after such a turn.
    const float s15 = g * std::sin(0.2618f), c15 = g * std::cos(0.2618f);
    struct Case {
        const char* name;
        float x, y, tilt;
    };
    // Tilt is about twice the turn in radians: 2 * 0.2618 = 0.52. The far left row is turned some
    // 37 degrees, or 0.64 radians, which doubles to 1.29 and is limited to -1. Lying flat, x and y
    // hold almost none of gravity, so their direction is noise; without a check, 0.1 and 0.2 would
    // read as a hard turn instead of 0.
    for (const Case& c : {Case{"upright, level", 0, g, 0},
                          Case{"upright, turned right 15 degrees", -s15, c15, 0.52f},
                          Case{"on its left side, turned right", c15, s15, 0.52f},
                          Case{"on its right side, turned right", -c15, -s15, 0.52f},
                          Case{"on its left side, turned far left", g * 0.8f, -g * 0.6f, -1},
                          Case{"lying flat", 0.1f, 0.2f, 0}}) {
        EXPECT_NEAR(SdlInput::tiltFromAcceleration(c.x, c.y), c.tilt, 0.01f) << c.name;
    }
}

}  // namespace
}  // namespace fw
