// The player's settings, each changed on the settings panel of the main menu as a player would
// press it: the change applies in the frame it is made, and the next start (a fresh store on
// the same file, a fresh World and window) comes up with it. The window's place and size are
// kept the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "GameWorld.h"
#include "InputScript.h"
#include "Settings.h"
#include "WindowRunner.h"
#include "audio/AudioSystem.h"
#include "core/PlayerSettings.h"
#include "format/Culture.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "support/ShotFolder.h"
#include "support/WindowTestDisplay.h"
#include "ui/Canvas.h"
#include "ui/UiSystem.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// One start of the game on the store in `data`, in a window, in the main menu.
struct Start {
    explicit Start(const fs::path& data) : store(data / kPreferenceFileName) {
        store.setInt("GDRPEnable", 1);
        setUpGameWorld(world, settings, store, culture);
        world.setAssetRoot(FW_ASSET_DIR);
        AudioSystem::of(world);
        WindowRunner::Settings s;
        s.dataDir = data;
        s.window = WindowRunner::rememberedWindow(&store);
        runner = WindowRunner::open(world, s);
        if (runner && world.loadSceneNow("MyMenu")) frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner->frame(1.0f / 30);
    }
    bool press(const std::string& path) {
        const bool pressed = InputScript::pressButton(world, path);
        frames(1);
        return pressed;
    }
    float canvasScale() {
        const Canvas* canvas = world.findPath("Canvas")->component<Canvas>();
        return canvas->scale() / canvas->scaleFor(runner->window().drawableSize());
    }

    PreferenceStore store;
    Settings settings;
    Culture culture;
    World world;
    std::unique_ptr<WindowRunner> runner;  // goes first, while the World is there
};

struct Case {
    const char* press;  // under the panel
    std::function<bool(Start&)> applied;
};

bool near(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

// From the defaults, one press each; no two change the same thing.
const Case kCases[] = {
    {"Left/Effects/Mute",
     [](Start& s) { return AudioSystem::of(s.world).groupVolume(SoundGroup::Effects) == 0; }},
    {"Left/Engine/Previous",
     [](Start& s) { return near(AudioSystem::of(s.world).groupVolume(SoundGroup::Engine), 0.9f); }},
    {"Left/Culture/Previous", [](Start& s) { return s.culture.name() == "ja-JP"; }},
    {"Left/PauseOnFocusLoss/Next",
     [](Start& s) {
         return PlayerSettings::read(&s.store, PlayerSettings::of(Setting::PauseOnFocusLoss)) == 0;
     }},
    {"Right/Window/Next", [](Start& s) { return s.runner->window().fullscreen(); }},
    // A driver may refuse vsync outright: what was asked for is in the store.
    {"Right/Vsync/Next",
     [](Start& s) {
         return !s.runner->window().vsync() &&
                PlayerSettings::read(&s.store, PlayerSettings::of(Setting::Vsync)) == 0;
     }},
    {"Right/FrameCap/Next", [](Start& s) { return s.runner->frameCap() == 30; }},
    {"Right/InterfaceScale/Next",
     [](Start& s) {
         return near(s.runner->ui().interfaceScale(), 1.1f) && near(s.canvasScale(), 1.1f);
     }},
    {"Right/FrameTimes/Next", [](Start& s) { return s.runner->frameTimes().shown(); }},
};

class PlayerSettingsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        display_ = fwtest::WindowTestDisplay::acquire();
        if (!display_.skip.empty()) GTEST_SKIP() << display_.skip;
        ASSERT_TRUE(display_.fail.empty()) << display_.fail;
        data_ = fwtest::freshShotFolder("settings");
    }
    void TearDown() override { fwtest::dropShotFolder(data_); }

    fwtest::WindowTestDisplay display_;
    fs::path data_;
};

TEST_F(PlayerSettingsWindow, EverySettingAppliesAtOnceAndSurvivesARestart) {
    {
        Start first(data_);
        ASSERT_NE(first.runner, nullptr);
        for (const Case& c : kCases) EXPECT_FALSE(c.applied(first)) << c.press << " before";
        ASSERT_TRUE(first.press("Canvas/MenuScene/SettingsButton"));
        for (const Case& c : kCases) {
            ASSERT_TRUE(first.press(std::string("Canvas/Settings/") + c.press)) << c.press;
            EXPECT_TRUE(c.applied(first)) << c.press << " is not applied at once";
        }
    }
    Start next(data_);
    ASSERT_NE(next.runner, nullptr);
    for (const Case& c : kCases) EXPECT_TRUE(c.applied(next)) << c.press << " after a restart";
}

TEST_F(PlayerSettingsWindow, TheWindowOpensWhereAndAsLargeAsItWasLeft) {
    const glm::ivec2 place{40, 30}, size{960, 600};
    {
        Start first(data_);
        ASSERT_NE(first.runner, nullptr);
        SDL_SetWindowSize(first.runner->window().sdlWindow(), size.x, size.y);
        SDL_SetWindowPosition(first.runner->window().sdlWindow(), place.x, place.y);
        first.frames(3);
        EXPECT_EQ(first.store.getInt("WindowWidth", 0), size.x);
    }
    Start next(data_);
    ASSERT_NE(next.runner, nullptr);
    const Window::Placement p = next.runner->window().placement();
    EXPECT_EQ(p.size, size);
    EXPECT_EQ(p.position, place);
}

}  // namespace
}  // namespace fw
