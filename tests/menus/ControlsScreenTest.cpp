// The controls screen in the shipped menu, played with keys as a player would: reached from the
// settings, a row rebound by pressing the new key, a conflict shown, reset; and the level's
// key hints following the rebinding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MenuHarness.h"
#include "input/InputBindings.h"
#include "ui/BindingsPanel.h"
#include "ui/Button.h"
#include "ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 kView{1280, 720};
const std::string kPanel = "ControlsPanel";

class ControlsScreen : public ::testing::Test, public fwtest::MenuHarness {
  public:
    ControlsScreen() {
        input.setViewSize(kView);
        world.setService(&ui);
        world.addSystem(ui);
        file_ = fs::path(::testing::TempDir()) /
                ("fw_controls_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 ".json");
        fs::remove(file_);
        bindings.usePlayerFile(file_);
    }
    ~ControlsScreen() override {
        world.setService<fw::UiSystem>(nullptr);
        fs::remove(file_);
    }

    void type(const char* name) {
        key(name, true);
        runFrames(1);
        key(name, false);
        runFrames(20);
    }
    fw::BindingsPanel& panelOf(const std::string& path) {
        return *find(path)->component<fw::BindingsPanel>();
    }
    fw::BindingsPanel& panel() { return panelOf(kPanel); }
    std::string file() {
        std::ifstream in(file_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The panel opened from the settings, by keys alone.
    void open() {
        start();
        tap(fwtest::kConsent + "/Box/Accept");
        tap(fwtest::kConsent + "/Box/Ok");
        runFrames(60);
        type("S");  // the menu's SETTINGS
        type("C");  // the settings' CONTROLS
        ASSERT_TRUE(shown(kPanel));
    }

    fw::UiSystem ui;
    fs::path file_;
};

TEST_F(ControlsScreen, AKeyPressRebindsTheSelectedRowAndTheFileHoldsIt) {
    open();
    EXPECT_EQ(panel().cellText(0, false), "W  ↑");
    EXPECT_EQ(panel().cellText(0, true), "RT  RB");
    // The menu under the screen answers no key: S would open the settings again, C the panel.
    type("Down");  // the second row: the brake
    EXPECT_EQ(panel().selectedRow(), 1);
    type("Return");
    EXPECT_EQ(panel().cellText(1, false), "press a key");
    EXPECT_NE(panel().noticeText().find("Press the key for Brake"), std::string::npos);
    type("J");
    EXPECT_EQ(panel().cellText(1, false), "J");
    EXPECT_EQ(panel().cellText(1, true), "LT  LB") << "the pad's buttons stay";
    EXPECT_NE(file().find(R"("brake": ["J", "PadLeftTrigger", "PadLeftShoulder"])"),
              std::string::npos)
        << file();
    // A pad button waits for a pad button; Escape cancels and leaves the row as it was.
    type("PadA");
    EXPECT_EQ(panel().cellText(1, true), "press a button");
    type("Escape");
    EXPECT_EQ(panel().cellText(1, true), "LT  LB");
    EXPECT_TRUE(shown(kPanel)) << "the cancelling Escape went no further";
    // Back closes the screen onto the settings.
    type("Backspace");
    EXPECT_FALSE(shown(kPanel));
    EXPECT_TRUE(shown(fwtest::kCanvas + "Settings"));
}

TEST_F(ControlsScreen, AKeyTwoLiveActionsShareIsShownAndResetEndsIt) {
    open();
    // The shipped defaults share nothing: no cell starts red.
    const auto rows = static_cast<int32_t>(bindings.actions().size());
    for (int32_t row = 0; row < rows; ++row)
        for (const bool pad : {false, true})
            EXPECT_FALSE(panel().cellInConflict(row, pad)) << "row " << row << (pad ? " pad" : "");
    ASSERT_TRUE(press(kPanel + "/Box/Rows/Row1/Keys"));  // a click on the gas's keys
    runFrames(1);
    type("C");  // the camera's key
    EXPECT_TRUE(panel().cellInConflict(0, false));
    EXPECT_TRUE(panel().cellInConflict(7, false));
    EXPECT_NE(panel().noticeText().find("C is both Gas and Camera"), std::string::npos)
        << panel().noticeText();
    // The dialog's OK and the fuel dialog's Buy share A, but are never shown together.
    EXPECT_FALSE(panel().cellInConflict(16, true));
    type("Delete");  // RESET
    EXPECT_EQ(panel().cellText(0, false), "W  ↑");
    EXPECT_FALSE(panel().cellInConflict(0, false));
    EXPECT_NE(file().find(R"("gas": ["W", "Up", "PadRightTrigger", "PadRightShoulder"])"),
              std::string::npos)
        << file();
}

// In a level: the rebound key presses the pause button, the old one no longer does, and the
// button's key cap shows the new key.
TEST_F(ControlsScreen, TheLevelsButtonsAnswerAndShowTheReboundKey) {
    bindings.bind("pause", "K");
    prefs.setInt("CurrentLevel", 1);
    ASSERT_TRUE(load("GamePlay_City"));
    runSeconds(1);
    type("Return");  // the objective's OK
    const std::string pauseDialog = "Gameplay/Dialogs/Pause";
    ASSERT_FALSE(shown(pauseDialog));
    const fw::Button& pause = *find("Gameplay/Hud/PauseButton")->component<fw::Button>();
    EXPECT_EQ(pause.hintText(), "K");
    type("P");
    EXPECT_FALSE(shown(pauseDialog));
    // A pad player sees the pad button, which the rebinding left as it was.
    type("PadB");
    EXPECT_EQ(pause.hintText(), "Start");
    type("K");
    EXPECT_TRUE(shown(pauseDialog));
    // The pause dialog's SETTINGS, then the settings' CONTROLS: the screen shows over both.
    type("S");
    type("C");
    EXPECT_TRUE(shown("Gameplay/Controls"));
    EXPECT_EQ(panelOf("Gameplay/Controls").cellText(9, false), "K");
}

}  // namespace
