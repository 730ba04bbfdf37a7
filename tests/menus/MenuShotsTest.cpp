// Every screen of the menu in a window, in landscape (1280x720, 1920x1080, 800x480) and in
// portrait (720x1280): each is reached by its buttons, drawn and saved (FW_KEEP_SHOTS=1 keeps the
// pictures to look at), and no text shown passes its rectangle.
#include <gtest/gtest.h>

#include <memory>

#include "GameWorld.h"
#include "InputScript.h"
#include "TypeList.h"
#include "WindowRunner.h"
#include "format/DateTime.h"
#include "format/WallClock.h"
#include "input/InputBindings.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "support/ShotFolder.h"
#include "support/WindowTestDisplay.h"
#include "ui/BindingsPanel.h"
#include "ui/UiRenderer.h"

namespace {

namespace fs = std::filesystem;

// A screen: what is pressed to reach it from the one before (empty: nothing).
struct Screen {
    const char* name;
    std::vector<const char*> presses;
};

const Screen kScreens[] = {
    {"consent", {}},
    {"consent_accepted", {"Canvas/GDPRPopup/Box/Accept"}},
    {"main_menu", {"Canvas/GDPRPopup/Box/Ok"}},
    {"exit_dialog", {"Canvas/MenuScene/ExitButton"}},
    {"settings", {"Canvas/ExitDialogue/Box/No", "Canvas/MenuScene/SettingsButton"}},
    {"withdraw", {"Canvas/Settings/Privacy/Withdraw"}},
    {"vehicle_1",
     {"Canvas/SettingsPopup/Box/No", "Canvas/Settings/Back", "Canvas/MenuScene/PlayButton"}},
    {"vehicle_2_locked", {"Canvas/VehicleSelection/Next"}},
    {"mode", {"Canvas/VehicleSelection/Previous", "Canvas/VehicleSelection/SelectButton"}},
    {"environment", {"Canvas/ModeSelection/FreeFarming"}},
    {"time_of_day", {"Canvas/EnvironmentSelection/Choice1"}},
    {"traffic", {"Canvas/TimeSelection/Choice1"}},
    {"level_selection",
     {"Canvas/TrafficSelection/Back", "Canvas/TimeSelection/Back",
      "Canvas/EnvironmentSelection/Back", "Canvas/ModeSelection/Career"}},
    {"showroom", {"Canvas/LevelSelection/Back", "Canvas/MenuScene/ShowroomButton"}},
    {"showroom_for_sale", {"ShowroomPanel/Next"}},
};

class MenuShots : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(MenuShots, EveryScreenIsDrawnAndItsTextsFit) {
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    fw::registerAllTypes();
    const glm::ivec2 size = GetParam();
    const fs::path dir = fwtest::freshShotFolder("menu");
    fw::PreferenceStore store;
    {
        fw::World world;
        world.setAssetRoot(FW_ASSET_DIR);
        world.setService(&store);
        fw::WindowRunner::Settings settings;
        settings.dataDir = dir;
        settings.window.vsync = false;
        settings.window.width = size.x;
        settings.window.height = size.y;
        auto runner = fw::WindowRunner::open(world, settings);
        ASSERT_NE(runner, nullptr);
        ASSERT_TRUE(world.loadSceneNow("MyMenu"));
        const std::unique_ptr<fw::UiRenderer> check = fw::UiRenderer::create();
        for (int i = 0; i < 30; ++i) runner->frame(0.1f);  // the entrance moves have ended
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(s.name);
            for (const char* path : s.presses) {
                ASSERT_TRUE(fw::InputScript::pressButton(world, path)) << path;
                runner->frame(0.1f);
            }
            for (int i = 0; i < 6; ++i) runner->frame(0.1f);  // slides have arrived
            const fs::path file = dir / (std::string(s.name) + "_" + std::to_string(size.x) + "x" +
                                         std::to_string(size.y) + ".png");
            ASSERT_TRUE(runner->saveScreenshot(file, 1));
            EXPECT_GT(fs::file_size(file), 20000u);  // a picture, not a blank
            check->draw(runner->ui(), runner->window().drawableSize());
            for (const fw::TextLabel* label : check->stats().overflowing)
                ADD_FAILURE() << "\"" << label->text << "\" passes its rectangle";
        }
    }
    fwtest::dropShotFolder(dir);
}

// A player back a day later: the bonus panel over the menu, its offered card pressed and the
// coin shower falling, drawn with every text inside its rectangle.
TEST_P(MenuShots, TheDailyBonusPanelAndItsCoinShowerFit) {
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    fw::registerAllTypes();
    const glm::ivec2 size = GetParam();
    const fs::path dir = fwtest::freshShotFolder("bonus");
    const fw::LocalDateTime now = *fw::makeLocalDateTime(2027, 1, 2, 10, 0, 0);
    fw::PreferenceStore store;
    store.setInt("GDRPEnable", 1);
    store.setString("GAME_LAST_OPENED", fw::formatDateTime(now - std::chrono::hours(24), {}));
    fw::WallClock clock(now);
    {
        fw::World world;
        world.setAssetRoot(FW_ASSET_DIR);
        world.setService(&store);
        world.setService(&clock);
        fw::WindowRunner::Settings settings;
        settings.dataDir = dir;
        settings.window.vsync = false;
        settings.window.width = size.x;
        settings.window.height = size.y;
        auto runner = fw::WindowRunner::open(world, settings);
        ASSERT_NE(runner, nullptr);
        ASSERT_TRUE(world.loadSceneNow("MyMenu"));
        const std::unique_ptr<fw::UiRenderer> check = fw::UiRenderer::create();
        for (const char* shot : {"offered", "shower"}) {
            SCOPED_TRACE(shot);
            for (int i = 0; i < 8; ++i) runner->frame(0.1f);
            const fs::path file =
                dir / ("bonus_" + std::string(shot) + "_" + std::to_string(size.x) + "x" +
                       std::to_string(size.y) + ".png");
            ASSERT_TRUE(runner->saveScreenshot(file, 1));
            check->draw(runner->ui(), runner->window().drawableSize());
            for (const fw::TextLabel* label : check->stats().overflowing)
                ADD_FAILURE() << "\"" << label->text << "\" passes its rectangle";
            ASSERT_TRUE(fw::InputScript::pressButton(world, "BonusPanel/Box/Day1"));
        }
        EXPECT_EQ(store.getInt("Coins", 0), 100);
    }
    fwtest::dropShotFolder(dir);
}

// The controls screen opened from the settings: every action's row, then one waiting for its
// new key while another shares a key with a live action; every text inside its rectangle.
TEST_P(MenuShots, TheControlsScreenFits) {
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    fw::registerAllTypes();
    const glm::ivec2 size = GetParam();
    const fs::path dir = fwtest::freshShotFolder("controls");
    fw::PreferenceStore store;
    store.setInt("GDRPEnable", 1);
    {
        fw::World world;
        world.setAssetRoot(FW_ASSET_DIR);
        world.setService(&store);
        fw::InputBindings& bindings = fw::setUpBindings(world, FW_ASSET_DIR);
        fw::WindowRunner::Settings settings;
        settings.dataDir = dir;
        settings.window.vsync = false;
        settings.window.width = size.x;
        settings.window.height = size.y;
        auto runner = fw::WindowRunner::open(world, settings);
        ASSERT_NE(runner, nullptr);
        ASSERT_TRUE(world.loadSceneNow("MyMenu"));
        const std::unique_ptr<fw::UiRenderer> check = fw::UiRenderer::create();
        for (int i = 0; i < 30; ++i) runner->frame(0.1f);
        ASSERT_TRUE(fw::InputScript::pressButton(world, "Canvas/MenuScene/SettingsButton"));
        runner->frame(0.1f);
        ASSERT_TRUE(fw::InputScript::pressButton(world, "Canvas/Settings/Controls"));
        for (const char* shot : {"defaults", "waiting"}) {
            SCOPED_TRACE(shot);
            for (int i = 0; i < 6; ++i) runner->frame(0.1f);
            const fs::path file =
                dir / ("controls_" + std::string(shot) + "_" + std::to_string(size.x) + "x" +
                       std::to_string(size.y) + ".png");
            ASSERT_TRUE(runner->saveScreenshot(file, 1));
            check->draw(runner->ui(), runner->window().drawableSize());
            for (const fw::TextLabel* label : check->stats().overflowing)
                ADD_FAILURE() << "\"" << label->text << "\" passes its rectangle";
            bindings.bind("gas", "C");  // the camera's key
            ASSERT_TRUE(fw::InputScript::pressButton(world, "ControlsPanel/Box/Rows/Row9/Pad"));
        }
    }
    fwtest::dropShotFolder(dir);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuShots,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280),
                                           glm::ivec2(1920, 1080), glm::ivec2(800, 480)));

}  // namespace
