// The screenshot tool in a real window: a right click saves "0.png" at six times the window's
// size into the data folder's screenshots, with the world and the interface drawn in it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "TypeList.h"
#include "WindowRunner.h"
#include "monetisation/TakingScreenShots.h"
#include "scene/World.h"
#include "support/Shot.h"
#include "support/ShotFolder.h"
#include "support/WindowTestDisplay.h"

namespace {

namespace fs = std::filesystem;

TEST(TakingScreenShotsWindow, ARightClickSavesAPictureSixTimesTheWindow) {
    fw::registerAllTypes();
    fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    const fs::path dir = fwtest::freshShotFolder("dev_tools");
    {
        fw::World world;
        world.setAssetRoot(FW_ASSET_DIR);
        fw::WindowRunner::Settings settings;
        settings.dataDir = dir;
        settings.window.vsync = false;
        settings.window.width = 320;
        settings.window.height = 180;
        auto runner = fw::WindowRunner::open(world, settings);
        ASSERT_NE(runner, nullptr);
        ASSERT_TRUE(world.loadSceneNow("UITest"));
        world.createObject("Dev").addComponent<TakingScreenShots>();
        runner->frame(1.0f / 60);
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_RIGHT;
        click.button.windowID = SDL_GetWindowID(runner->window().sdlWindow());
        SDL_PushEvent(&click);
        runner->frame(1.0f / 60);
    }
    const fwtest::Shot shot = fwtest::Shot::load(dir / "screenshots" / "0.png");
    EXPECT_EQ(shot.width, 320 * 6);
    EXPECT_EQ(shot.height, 180 * 6);
    fwtest::dropShotFolder(dir);
}

}  // namespace
