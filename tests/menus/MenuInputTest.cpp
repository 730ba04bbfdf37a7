// The menus played with the keyboard alone and with the mouse alone, on the shipped scene with
// the interface laid out on a 1280x720 view: every button a player can reach on a screen has
// a key of its own there, no key or pad button presses two of them, and each path through the
// menus gets where its buttons say.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "MenuHarness.h"
#include "input/InputState.h"
#include "ui/Canvas.h"
#include "ui/UiSystem.h"

namespace {

using fwtest::kCanvas;
using fwtest::kConsent;
using fwtest::kMain;
using fwtest::kVehicles;

constexpr glm::ivec2 kView{1280, 720};

class MenuInput : public ::testing::Test, public fwtest::MenuHarness {
  public:
    MenuInput() {
        input.setViewSize(kView);
        world.setService(&ui);
        world.addSystem(ui);
    }
    ~MenuInput() override { world.setService<fw::UiSystem>(nullptr); }

    // A key goes down and up, then the slides and tweens of what it opened end.
    void type(const char* name) {
        key(name, true);
        runFrames(1);
        key(name, false);
        runFrames(60);
    }
    // The mouse clicks at the middle of what the path names, as drawn now.
    void clickOn(const std::string& path) {
        fw::SceneObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        const fw::Canvas* canvas = find("Canvas")->component<fw::Canvas>();
        input.mouseMove(canvas->toView(fw::canvasRectOf(*o).centre()));
        click(fw::MouseButton::Primary);
        runFrames(60);
    }

    // Every button a click could reach now, by its path, with its first keyboard key ("" for
    // none); a key or pad button two of them share fails the test.
    std::map<std::string, std::string> reachableKeys() {
        std::map<std::string, std::string> out;
        std::map<std::string, std::string> owner;
        ui.forEachNode([&](const fw::UiNode& node) {
            const auto* button = fw::liveComponent<fw::Button>(*node.object);
            if (!button || !button->interactable) return;
            if (ui.targetAt(node.canvas->toView(node.rect.centre())) != button) return;
            const std::string path = pathOf(*node.object);
            std::string first;
            button->forEachKey([&](const std::string& k) {
                if (first.empty() && !fw::InputState::isPadKey(k)) first = k;
                const auto [at, fresh] = owner.emplace(k, path);
                EXPECT_TRUE(fresh) << "'" << k << "' presses " << at->second << " and " << path;
            });
            out[path] = first;
        });
        return out;
    }
    // Every button a player can reach on this screen has a key.
    void expectEveryButtonHasAKey(const char* screen) {
        SCOPED_TRACE(screen);
        const auto keys = reachableKeys();
        EXPECT_FALSE(keys.empty());
        for (const auto& [path, k] : keys) EXPECT_FALSE(k.empty()) << path << " has no key";
    }

    // The settings panel hands its keys to one row at a time: walking its rows with Down (one
    // more than it has, so it comes round) gives every button on it a key at some point.
    void expectEveryButtonHasAKeyOnItsRow(const char* screen, int rows) {
        SCOPED_TRACE(screen);
        std::set<std::string> keyed;
        for (int i = 0; i <= rows; ++i) {
            for (const auto& [path, k] : reachableKeys())
                if (!k.empty()) keyed.insert(path);
            type("Down");
        }
        const auto keys = reachableKeys();
        EXPECT_FALSE(keys.empty());
        for (const auto& [path, k] : keys)
            EXPECT_TRUE(keyed.count(path)) << path << " never has a key";
    }

    fw::UiSystem ui;

  private:
    static std::string pathOf(const fw::SceneObject& o) {
        return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
    }
};

TEST_F(MenuInput, TheKeyboardAloneReachesEveryScreenAndStartsLevelOne) {
    start();
    runFrames(180);  // the entrance moves end
    expectEveryButtonHasAKey("consent");
    type("Space");
    EXPECT_TRUE(shown(kConsent + "/Box/Ok"));
    expectEveryButtonHasAKey("consent accepted");
    type("Return");  // OK alone: the menu's PLAY under the popup shares the key
    EXPECT_FALSE(shown(kConsent));
    EXPECT_TRUE(shown(kCanvas + "MenuScene"));
    EXPECT_EQ(prefs.getInt("GDRPEnable", 0), 1);
    expectEveryButtonHasAKey("main menu");

    type("Q");
    EXPECT_TRUE(shown(kCanvas + "ExitDialogue"));
    expectEveryButtonHasAKey("exit dialog");
    type("N");
    EXPECT_FALSE(shown(kCanvas + "ExitDialogue"));
    type("S");
    expectEveryButtonHasAKeyOnItsRow("settings", 9);
    // The walk came round to the second row, the engine's sound.
    type("Left");
    EXPECT_EQ(prefs.getInt("EngineVolume", 0), 90);
    type("M");
    EXPECT_EQ(prefs.getInt("EngineMuted", 0), 1);
    type("Up");
    type("Left");
    EXPECT_EQ(prefs.getInt("EffectsVolume", 0), 90);
    type("W");
    EXPECT_TRUE(shown(kCanvas + "SettingsPopup"));
    expectEveryButtonHasAKey("withdraw");
    type("N");
    type("Backspace");
    EXPECT_TRUE(shown(kCanvas + "MenuScene"));

    type("Return");
    EXPECT_TRUE(shown(kCanvas + "VehicleSelection"));
    expectEveryButtonHasAKey("vehicle 1");
    type("Right");
    EXPECT_TRUE(shown(kVehicles + "Lock"));
    expectEveryButtonHasAKey("vehicle 2 locked");
    type("Left");
    type("Return");
    EXPECT_TRUE(shown(kCanvas + "ModeSelection"));
    expectEveryButtonHasAKey("mode");
    type("1");
    EXPECT_TRUE(shown(kCanvas + "LevelSelection"));
    expectEveryButtonHasAKey("levels");
    type("2");  // locked: its key does nothing
    EXPECT_EQ(world.sceneName(), "MyMenu");
    type("1");
    EXPECT_EQ(prefs.getInt("CurrentLevel", 0), 1);
    EXPECT_EQ(world.sceneName(), "GamePlay_City");
}

TEST_F(MenuInput, TheKeyboardAloneSetsUpAFreeGame) {
    prefs.setInt("GDRPEnable", 1);
    start();
    runFrames(180);
    for (const char* k : {"Return", "Return", "2"}) type(k);
    expectEveryButtonHasAKey("environment");
    type("2");
    expectEveryButtonHasAKey("time of day");
    type("3");
    expectEveryButtonHasAKey("traffic");
    type("2");
    EXPECT_EQ(prefs.getInt("Mode", -1), 1);
    EXPECT_EQ(prefs.getInt("Environment", -1), 1);
    EXPECT_EQ(prefs.getInt("DayTime", -1), 2);
    EXPECT_EQ(prefs.getInt("Traffic", -1), 1);
    EXPECT_EQ(world.sceneName(), "Gameplay");
}

TEST_F(MenuInput, TheMouseAloneGoesFromTheConsentToLevelOne) {
    start();
    runFrames(180);
    clickOn(kMain + "PlayButton");  // under the popup: nothing
    EXPECT_TRUE(shown(kCanvas + "MenuScene"));
    for (const char* path : {"GDPRPopup/Box/Accept", "GDPRPopup/Box/Ok", "MenuScene/PlayButton",
                             "VehicleSelection/Next", "VehicleSelection/Previous",
                             "VehicleSelection/SelectButton", "ModeSelection/Career"})
        clickOn(kCanvas + path);
    EXPECT_TRUE(shown(kCanvas + "LevelSelection"));
    clickOn(kCanvas + "LevelSelection/Back");
    for (const char* path : {"MenuScene/SettingsButton", "Settings/Right/InterfaceScale/Next",
                             "Settings/Right/FrameCap/Next", "Settings/Left/Effects/Mute"})
        clickOn(kCanvas + path);
    EXPECT_EQ(prefs.getInt("InterfaceScale", 0), 110);
    EXPECT_EQ(prefs.getInt("FrameCap", -1), 30);
    EXPECT_EQ(prefs.getInt("EffectsMuted", 0), 1);
    for (const char* path : {"Settings/Back", "MenuScene/PlayButton",
                             "VehicleSelection/SelectButton", "ModeSelection/Career"})
        clickOn(kCanvas + path);
    EXPECT_TRUE(shown(kCanvas + "LevelSelection"));
    clickOn(fwtest::kLevels + "Level1");
    EXPECT_EQ(world.sceneName(), "GamePlay_City");
}

}  // namespace
