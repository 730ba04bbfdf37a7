// The bindings: the actions from the game's data, the player's file (first start, read back,
// damaged), rebinding by pressing a key, conflicts and reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "input/InputBindings.h"
#include "input/InputState.h"
#include "log/Log.h"
#include "scene/World.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kActions = R"({"actions": [
    {"action": "gas", "label": "Gas", "context": "level", "keys": ["W", "Up", "PadRightTrigger"]},
    {"action": "camera", "label": "Camera", "context": "level", "keys": ["C", "PadRightStick"]},
    {"action": "boost", "label": "Boost", "context": "level", "keys": ["N"]},
    {"action": "ok", "label": "OK", "context": "dialog", "keys": ["Return", "PadA"]},
    {"action": "buy", "label": "Buy", "context": "fuel", "keys": ["B", "PadA"]}]})";

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class Bindings : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::setLogToStderr(false);
        dir_ = fs::temp_directory_path() /
               ("fw_bindings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "bindings.json";
    }
    void TearDown() override {
        fs::remove_all(dir_);
        fw::setLogToStderr(true);
    }
    static fw::InputBindings made() {
        fw::InputBindings b;
        std::string error;
        EXPECT_TRUE(b.readActions(kActions, error)) << error;
        return b;
    }
    static std::vector<std::string> keys(const fw::InputBindings& b, std::string_view action) {
        const auto k = b.keysOf(action);
        return {k.begin(), k.end()};
    }

    fs::path dir_, file_;
};

TEST_F(Bindings, TheFirstStartWritesTheDefaultsAndARebindingIsReadBack) {
    fw::InputBindings first = made();
    first.usePlayerFile(file_);
    ASSERT_TRUE(fs::exists(file_));
    EXPECT_TRUE(first.fileProblem().empty());
    EXPECT_NE(read(file_).find(R"("gas": ["W", "Up", "PadRightTrigger"])"), std::string::npos)
        << read(file_);

    // A keyboard key replaces the action's keyboard keys and leaves its pad buttons.
    first.bind("gas", "K");
    EXPECT_EQ(keys(first, "gas"), (std::vector<std::string>{"K", "PadRightTrigger"}));
    first.bind("gas", "PadLeftShoulder");
    EXPECT_EQ(keys(first, "gas"), (std::vector<std::string>{"K", "PadLeftShoulder"}));

    fw::InputBindings next = made();
    next.usePlayerFile(file_);
    EXPECT_TRUE(next.fileProblem().empty());
    EXPECT_EQ(keys(next, "gas"), (std::vector<std::string>{"K", "PadLeftShoulder"}));
    EXPECT_EQ(keys(next, "camera"), (std::vector<std::string>{"C", "PadRightStick"}));
    EXPECT_TRUE(keys(next, "nothing").empty());

    // The text a recording keeps gives the same bindings, and writes no file.
    const std::string before = read(file_);
    fw::InputBindings replayed = made();
    std::string error;
    ASSERT_TRUE(replayed.readText(next.text(), error)) << error;
    EXPECT_EQ(keys(replayed, "gas"), (std::vector<std::string>{"K", "PadLeftShoulder"}));
    EXPECT_EQ(read(file_), before);
}

TEST_F(Bindings, AFileNamingMoreOrFewerActionsKeepsTheirsAndGivesTheRestTheirDefaults) {
    write(file_, R"({"bindings": {"gas": ["J"], "winch": ["X", "PadB"]}})");
    fw::InputBindings b = made();
    b.usePlayerFile(file_);
    EXPECT_TRUE(b.fileProblem().empty());
    EXPECT_EQ(keys(b, "gas"), (std::vector<std::string>{"J"}));
    EXPECT_EQ(keys(b, "camera"), (std::vector<std::string>{"C", "PadRightStick"}));
    b.bind("camera", "V");
    // An action of another version of the game stays in the file.
    EXPECT_NE(read(file_).find(R"("winch": ["X", "PadB"])"), std::string::npos) << read(file_);
}

TEST_F(Bindings, ADamagedFileIsReportedKeptAndMovedAsideOnlyByTheFirstChange) {
    const std::string damaged[] = {
        "{\"bindings\": {\"gas\": [\"W\"",                                  // cut short
        "[1, 2, 3]",                                                        // not the file's shape
        R"({"bindings": {"gas": "W"}})",                                    // not a list
        R"({"bindings": {"gas": [7]}})",                                    // not a key name
        R"({"bindings": {"gas": [""]}})",                                   // an empty name
        R"({"bindings": {"gas": ["W","A","S","D","1","2","3","4","5"]}})",  // too many
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        fs::remove(dir_ / "bindings.json.bad");
        write(file_, text);
        fw::InputBindings b = made();
        b.usePlayerFile(file_);
        EXPECT_FALSE(b.fileProblem().empty());
        EXPECT_EQ(keys(b, "gas"), (std::vector<std::string>{"W", "Up", "PadRightTrigger"}));
        EXPECT_EQ(read(file_), text) << "left as it was";
        b.reset();  // a change: the player's file goes aside, a new one holds the controls
        EXPECT_EQ(read(dir_ / "bindings.json.bad"), text);
        EXPECT_TRUE(b.fileProblem().empty());
        fw::InputBindings next = made();
        next.usePlayerFile(file_);
        EXPECT_TRUE(next.fileProblem().empty());
    }
}

TEST_F(Bindings, AKeySharedByTwoActionsOfOneContextIsAConflictAndResetEndsIt) {
    fw::InputBindings b = made();
    // PadA is the dialog's OK and the fuel dialog's Buy: never live at once.
    EXPECT_TRUE(b.conflictsOf("ok").empty());
    b.bind("boost", "C");
    const auto conflicts = b.conflictsOf("camera");
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].key, "C");
    EXPECT_EQ(conflicts[0].action, "boost");
    EXPECT_EQ(b.conflictsOf("boost").size(), 1u);
    EXPECT_TRUE(b.conflictsOf("gas").empty());
    const unsigned revision = b.revision();
    b.reset();
    EXPECT_GT(b.revision(), revision);
    EXPECT_TRUE(b.conflictsOf("camera").empty());
    EXPECT_EQ(keys(b, "boost"), (std::vector<std::string>{"N"}));
}

// The game's own defaults: no key, mouse button or pad button presses two actions that are
// live at once, so a first start shows no red cell and every default press does one thing.
TEST_F(Bindings, TheShippedDefaultsGiveEveryLiveActionItsOwnInputs) {
    fw::InputBindings b;
    std::string error;
    ASSERT_TRUE(b.loadActions(fs::path(FW_ASSET_DIR) / "bindings.json", error)) << error;
    ASSERT_FALSE(b.actions().empty());
    for (const fw::BoundAction& action : b.actions()) {
        EXPECT_EQ(action.keys, action.defaults) << action.name;
        for (const fw::BindingConflict& c : b.conflictsOf(action.name))
            ADD_FAILURE() << c.key << " is both " << action.name << " and " << c.action << " ("
                          << action.context << ")";
    }
}

TEST_F(Bindings, ACaptureBindsTheNextKeyOfItsDeviceTakesItAndABackKeyCancels) {
    fw::World world;
    fw::InputState input;
    world.setService(&input);
    fw::InputBindings b = made();
    world.addSystem(b);
    const auto frame = [&](std::initializer_list<const char*> down) {
        input.beginFrame();
        for (const char* key : down) input.keyDown(key);
        b.readInput(world);
    };

    b.capture("gas", fw::InputDevice::Keyboard);
    frame({"PadB"});  // a pad button does not bind a keyboard key, and nothing else sees it
    EXPECT_TRUE(b.capturing());
    EXPECT_FALSE(input.keyWentDown("PadB"));
    frame({"K"});
    EXPECT_FALSE(b.capturing());
    EXPECT_FALSE(input.keyWentDown("K"));
    EXPECT_EQ(keys(b, "gas"), (std::vector<std::string>{"K", "PadRightTrigger"}));

    b.capture("gas", fw::InputDevice::Pad);
    frame({"Escape"});
    EXPECT_FALSE(b.capturing());
    EXPECT_FALSE(input.backWentDown()) << "the back key cancelled and went no further";
    EXPECT_EQ(keys(b, "gas"), (std::vector<std::string>{"K", "PadRightTrigger"}));

    b.capture("gas", fw::InputDevice::Pad);
    input.keyUp("PadB");
    frame({"PadB"});
    EXPECT_EQ(keys(b, "gas"), (std::vector<std::string>{"K", "PadB"}));
    frame({"L"});  // no capture: keys go through
    EXPECT_TRUE(input.keyWentDown("L"));
}

TEST_F(Bindings, AnActionsFileThatIsWrongIsRefusedAndTheActionsStay) {
    fw::InputBindings b = made();
    std::string error;
    for (const char* text : {"", "{}", R"({"actions": [{"label": "Gas"}]})",
                             R"({"actions": [{"action": "gas", "keys": "W"}]})"}) {
        SCOPED_TRACE(text);
        error.clear();
        EXPECT_FALSE(b.readActions(text, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(b.actions().size(), 5u);
    }
}

}  // namespace
