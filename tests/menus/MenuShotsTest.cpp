// Every screen of the menu and of a level in a window, in landscape (1280x720, 1920x1080,
// 800x480) and in portrait (720x1280): each is reached by its buttons, drawn and saved
// (FW_KEEP_SHOTS=1 keeps the pictures to look at), and no text shown passes its rectangle. The
// menu's screens are drawn with the banner showing, and no button, slider or text lies under its
// strip; a level's HUD and dialogs are also drawn at the largest interface scale, and none of
// their elements runs into another or past the screen's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include "GameWorld.h"
#include "InputScript.h"
#include "TypeList.h"
#include "WindowRunner.h"
#include "ads/AdNetworks.h"
#include "format/DateTime.h"
#include "format/WallClock.h"
#include "input/InputBindings.h"
#include "level/GamePlayScriptNew.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "support/WindowTest.h"
#include "ui/BindingsPanel.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"
#include "ui/UiRenderer.h"
#include "ui/UiSystem.h"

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

// Every ad fills at once and can be closed at once, so the banner shows on every screen.
void fillEveryAd(fw::World& world) {
    fw::AdSettings settings;
    settings.sandbox.fill = fw::AdFill::Always;
    settings.sandbox.latencyMin = settings.sandbox.latencyMax = 0;
    settings.sandbox.closeAfter = settings.sandbox.videoCloseAfter = 0;
    fw::AdNetworks::of(world).configure(settings);
}

fw::Rect inView(const fw::UiNode& node) {
    const glm::vec2 a = node.canvas->toView(node.rect.min);
    const glm::vec2 b = node.canvas->toView(node.rect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

bool overlaps(const fw::Rect& a, const fw::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string pathOf(const fw::SceneObject& object) {
    const fw::SceneObject* parent = object.parent();
    return parent ? pathOf(*parent) + "/" + object.name() : object.name();
}

// The banner must be showing at its edge, where the screen made room for it, not pushed up over
// the screen's middle (where the vehicle on show stands); and no button, slider or shown text of
// the game's canvases may lie under it (in view pixels, as the canvases may scale apart).
void expectNothingUnderTheBanner(const fw::UiSystem& ui, glm::ivec2 view) {
    std::optional<fw::Rect> strip;
    ui.forEachNode([&](const fw::UiNode& node) {
        if (node.canvas->object().name() == fw::AdNetworks::kBannerRoot &&
            node.object->name() == "Strip")
            strip = inView(node);
    });
    ASSERT_TRUE(strip) << "no banner shows";
    EXPECT_NEAR(strip->max.y, static_cast<float>(view.y), 1.0f) << "the banner is off its edge";
    ui.forEachNode([&](const fw::UiNode& node) {
        const std::string_view canvas = node.canvas->object().name();
        if (canvas == fw::AdNetworks::kBannerRoot || canvas == fw::AdNetworks::kOverlayRoot) return;
        const auto* label = fw::liveComponent<fw::TextLabel>(*node.object);
        const bool shown = fw::liveComponent<fw::Button>(*node.object) ||
                           fw::liveComponent<fw::Slider>(*node.object) ||
                           (label && !label->text.empty());
        if (shown && overlaps(inView(node), *strip))
            ADD_FAILURE() << pathOf(*node.object) << " lies under the banner";
    });
}

class MenuShots : public fwtest::WindowTest, public ::testing::WithParamInterface<glm::ivec2> {
  public:
    MenuShots() : WindowTest("menu") {}

  protected:
    void start() override {
        fw::registerAllTypes();
        world_->setAssetRoot(FW_ASSET_DIR);
        world_->setService(&store_);
    }
    // Opens the window at the test's size over the menu, once the test has set its world up,
    // with every ad filled; the splash it opens with (which holds the menu's time while it
    // shows) is closed.
    void openMenu() {
        fw::WindowRunner::Settings settings;
        settings.window.width = GetParam().x;
        settings.window.height = GetParam().y;
        ASSERT_NO_FATAL_FAILURE(openWindow(settings));
        fillEveryAd(*world_);
        ASSERT_TRUE(world_->loadSceneNow("MyMenu"));
        check_ = fw::UiRenderer::create();
        frames(3);
        closeAds();
    }
    void TearDown() override {
        check_.reset();  // its GL objects go before the window's context
        WindowTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner_->frame(0.1f);
    }
    bool press(const char* path) { return fw::InputScript::pressButton(*world_, path); }
    // Closes the full-screen ads a press brought up, as a player would, so the screen shows.
    void closeAds() {
        fw::AdNetworks& ads = fw::AdNetworks::of(*world_);
        for (int i = 0; i < 4 && ads.overlay(); ++i) {
            ads.closeOverlay();
            frames(1);
        }
    }
    // Saves the screen as NAME_WIDTHxHEIGHT.png, a picture and not a blank, and fails the test
    // for every text shown that passes its rectangle and for what lies under the banner.
    void shootAndCheck(const std::string& name) {
        const fs::path file = dir_ / (name + "_" + std::to_string(GetParam().x) + "x" +
                                      std::to_string(GetParam().y) + ".png");
        ASSERT_TRUE(runner_->saveScreenshot(file, 1));
        EXPECT_GT(fs::file_size(file), 20000u);
        check_->draw(runner_->ui(), runner_->window().drawableSize());
        for (const fw::TextLabel* label : check_->stats().overflowing)
            ADD_FAILURE() << "\"" << label->text << "\" passes its rectangle";
        expectNothingUnderTheBanner(runner_->ui(), runner_->window().drawableSize());
    }

    fw::PreferenceStore store_;
    fw::WallClock clock_;
    std::unique_ptr<fw::UiRenderer> check_;  // finds the texts that pass their rectangles
};

TEST_P(MenuShots, EveryScreenIsDrawnAndItsTextsFit) {
    ASSERT_NO_FATAL_FAILURE(openMenu());
    frames(30);  // the entrance moves have ended
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        for (const char* path : s.presses) {
            ASSERT_TRUE(press(path)) << path;
            frames(1);
            closeAds();
        }
        frames(6);  // slides have arrived
        ASSERT_NO_FATAL_FAILURE(shootAndCheck(s.name));
    }
}

// A player back a day later: the bonus panel over the menu, its offered card pressed and the
// coin shower falling, drawn with every text inside its rectangle.
TEST_P(MenuShots, TheDailyBonusPanelAndItsCoinShowerFit) {
    const fw::LocalDateTime now = *fw::makeLocalDateTime(2027, 1, 2, 10, 0, 0);
    store_.setInt("GDRPEnable", 1);
    store_.setString("GAME_LAST_OPENED", fw::formatDateTime(now - std::chrono::hours(24), {}));
    clock_ = fw::WallClock(now);
    world_->setService(&clock_);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    frames(25);  // the menu's entrance, under the panel
    for (const char* shot : {"offered", "shower"}) {
        SCOPED_TRACE(shot);
        frames(8);
        ASSERT_NO_FATAL_FAILURE(shootAndCheck("bonus_" + std::string(shot)));
        ASSERT_TRUE(press("BonusPanel/Box/Day1"));
    }
    EXPECT_EQ(store_.getInt("Coins", 0), 100);
}

// The controls screen opened from the settings: every action's row, then one waiting for its
// new key while another shares a key with a live action; every text inside its rectangle.
TEST_P(MenuShots, TheControlsScreenFits) {
    store_.setInt("GDRPEnable", 1);
    fw::InputBindings& bindings = fw::setUpBindings(*world_, FW_ASSET_DIR);
    ASSERT_NO_FATAL_FAILURE(openMenu());
    frames(30);
    ASSERT_TRUE(press("Canvas/MenuScene/SettingsButton"));
    frames(1);
    ASSERT_TRUE(press("Canvas/Settings/Controls"));
    for (const char* shot : {"defaults", "waiting"}) {
        SCOPED_TRACE(shot);
        frames(6);
        ASSERT_NO_FATAL_FAILURE(shootAndCheck("controls_" + std::string(shot)));
        bindings.bind("gas", "C");  // the camera's key
        ASSERT_TRUE(press("ControlsPanel/Box/Rows/Row9/Pad"));
    }
}

// A player on the keyboard, then on a pad, sees a key cap on each button of the settings and of
// the controls screen: every caption stays clear of its button's cap, so both read.
TEST_P(MenuShots, TheSettingsKeyHintsLeaveTheButtonsLabelsReadable) {
    const fwtest::WindowTestDisplay display = fwtest::WindowTestDisplay::acquire();
    if (!display.skip.empty()) GTEST_SKIP() << display.skip;
    ASSERT_TRUE(display.fail.empty()) << display.fail;
    fw::registerAllTypes();
    const glm::ivec2 size = GetParam();
    const fs::path dir = fwtest::freshShotFolder("hints");
    fw::PreferenceStore store;
    store.setInt("GDRPEnable", 1);
    {
        fw::World world;
        world.setAssetRoot(FW_ASSET_DIR);
        world.setService(&store);
        fw::setUpBindings(world, FW_ASSET_DIR);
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
        // The settings, then the controls screen opened from them.
        for (const char* screen : {"Canvas/MenuScene/SettingsButton", "Canvas/Settings/Controls"}) {
            ASSERT_TRUE(fw::InputScript::pressButton(world, screen));
            // A key and a pad button that press nothing here: the caps show the keys, then the
            // pad's buttons.
            for (const char* device : {"Left Shift", "PadGuide"}) {
                SCOPED_TRACE(std::string(screen) + ", " + device);
                runner->input().keyDown(device);
                runner->frame(0.1f);
                runner->input().keyUp(device);
                for (int i = 0; i < 6; ++i) runner->frame(0.1f);
                const fs::path file =
                    dir / (fs::path(screen).filename().string() + "_" + device + "_" +
                           std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
                ASSERT_TRUE(runner->saveScreenshot(file, 1));
                check->draw(runner->ui(), runner->window().drawableSize());
                for (const fw::TextLabel* label : check->stats().underKeyHints)
                    ADD_FAILURE() << "\"" << label->text << "\" is under its button's key cap";
            }
        }
    }
    fwtest::dropShotFolder(dir);
}

// A drawn piece of the interface, in view pixels (y down), in drawing order.
struct Piece {
    const fw::SceneObject* object;
    fw::Rect rect;
    const fw::SceneObject* block;  // the top of the element it belongs to
    size_t order;
};

std::string pathOf(const fw::SceneObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/") + path;
    return path;
}

bool under(const fw::SceneObject* o, const fw::SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// What is drawn under the given roots (every canvas when none): each element with an image, a
// text, a button or a slider, but not a fill that stretches over its parent (a face, a caption,
// a backdrop), which belongs to what it fills, nor a panel's drop shadow. An element's block is
// its topmost drawn ancestor, or itself; the children of a panel are blocks of their own.
std::vector<Piece> piecesOf(const fw::UiSystem& ui,
                            const std::vector<const fw::SceneObject*>& roots) {
    std::vector<Piece> pieces;
    ui.forEachNode([&](const fw::UiNode& n) {
        const fw::SceneObject& o = *n.object;
        if (!roots.empty() && std::none_of(roots.begin(), roots.end(),
                                           [&](const fw::SceneObject* r) { return under(&o, r); }))
            return;
        const bool drawn = fw::liveComponent<fw::Image>(o) || fw::liveComponent<fw::TextLabel>(o) ||
                           fw::liveComponent<fw::Button>(o) || fw::liveComponent<fw::Slider>(o);
        const fw::UiRect* r = o.component<fw::UiRect>();
        if (!drawn || !r || o.name() == "Shadow") return;
        if (r->anchorMin == glm::vec2(0) && r->anchorMax == glm::vec2(1)) return;
        const glm::vec2 a = n.canvas->toView(n.rect.min), b = n.canvas->toView(n.rect.max);
        const fw::SceneObject* block = &o;
        for (const Piece& p : pieces)
            if (under(&o, p.object) && p.object->name() != "Panel") block = p.block;
        pieces.push_back({&o, fw::Rect{glm::min(a, b), glm::max(a, b)}, block, pieces.size()});
    });
    return pieces;
}

// Elements of different blocks that cross each other, and pieces that pass the view's edge. One
// lying wholly on another is a layer (a dialog's buttons on its panel), and one wholly under a
// panel drawn later is covered by it (the pedals under the throttle slider's panel).
std::vector<std::string> crossings(const fw::UiSystem& ui, glm::ivec2 view,
                                   const std::vector<const fw::SceneObject*>& roots) {
    constexpr float kSlack = 0.5f;  // pixels, for rounding
    const auto inside = [](const fw::Rect& in, const fw::Rect& out) {
        return in.min.x >= out.min.x - kSlack && in.min.y >= out.min.y - kSlack &&
               in.max.x <= out.max.x + kSlack && in.max.y <= out.max.y + kSlack;
    };
    const auto cross = [](const fw::Rect& a, const fw::Rect& b) {
        return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack &&
               a.min.y < b.max.y - kSlack && b.min.y < a.max.y - kSlack;
    };
    std::vector<std::string> faults;
    const std::vector<Piece> pieces = piecesOf(ui, roots);
    const fw::Rect screen{{0, 0}, glm::vec2(view)};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& a = pieces[i];
        if (!inside(a.rect, screen))
            faults.push_back(pathOf(a.object) + " passes the screen's edge");
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& b = pieces[j];
            if (a.block == b.block || under(a.object, b.object) || under(b.object, a.object))
                continue;
            if (!cross(a.rect, b.rect) || inside(a.rect, b.rect) || inside(b.rect, a.rect))
                continue;
            const auto coveredBy = [&](const Piece& low, const Piece& high) {
                return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) {
                    return p.order > low.order && under(high.object, p.object) &&
                           inside(low.rect, p.rect);
                });
            };
            if (coveredBy(a, b) || coveredBy(b, a)) continue;
            faults.push_back(pathOf(a.object) + " runs into " + pathOf(b.object));
        }
    }
    return faults;
}

// A screen of a level: what is pressed, called, shown or hidden to reach it, how long it is run
// then, and what is checked (the objects under these paths; none: every canvas).
struct LevelScreen {
    const char* name;
    std::vector<std::string> presses;
    std::function<void(GamePlayScriptNew&)> call;
    std::vector<std::string> show;
    std::vector<std::string> check;
    std::vector<std::string> hide = {};
    int frames = 3;  // of 0.1 s
};

struct Level {
    int number;
    std::vector<std::string> gate;     // what the level's task shows at its gate
    std::vector<std::string> working;  // and while it works
    bool dialogs = false;              // the dialogs are alike in every level: drawn in one
};

// A field task's start button (with its hint) at the gate, then its panel with the progress and
// its stop button.
Level fieldLevel(int number, const std::string& owner, bool dialogs = false) {
    return {number,
            {owner + "/TaskHud/Start"},
            {owner + "/TaskHud/Panel", owner + "/TaskHud/Stop"},
            dialogs};
}

class LevelShots : public fwtest::WindowTest,
                   public ::testing::WithParamInterface<std::tuple<glm::ivec2, Level>> {
  public:
    LevelShots() : WindowTest("level") {}

  protected:
    // The level in a window of the test's size, its buttons showing their keys.
    void start() override {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        const auto& [size, level] = GetParam();
        world_->setAssetRoot(FW_ASSET_DIR);
        store_.setInt("CurrentLevel", level.number);
        world_->setService(&store_);
        fw::setUpBindings(*world_, FW_ASSET_DIR);
        fw::WindowRunner::Settings settings;
        settings.window.width = size.x;
        settings.window.height = size.y;
        ASSERT_NO_FATAL_FAILURE(openWindow(settings));
        ASSERT_TRUE(world_->loadSceneNow(level.number % 2 ? "GamePlay_City" : "GamePlay_Desert"));
        check_ = fw::UiRenderer::create();
    }
    void TearDown() override {
        check_.reset();  // its GL objects go before the window's context
        WindowTest::TearDown();
        GamePlayScriptNew::instance.reset();
    }

    fw::PreferenceStore store_;
    std::unique_ptr<fw::UiRenderer> check_;
};

TEST_P(LevelShots, TheHudAndEveryDialogAreDrawnApartAndInsideTheScreen) {
    const auto& [size, level] = GetParam();
    const std::string n = std::to_string(level.number);
    const std::string badge = "Gameplay/Levels/Level" + n + "/Label";
    const std::string dialogs = "Gameplay/Dialogs/";
    const auto dialog = [&](const char* name) {
        return std::vector<std::string>{dialogs + name, badge};
    };
    // The HUD with all a play can show at once: the detach button, the guidance hint and its
    // arrow, the auto-drive and cruise lamps, and what the task shows at the gate, then at work.
    std::vector<std::string> gate = {
        "Gameplay/Hud/ConnectButton", "Gameplay/Hud/GuideHint", "Gameplay/Hud/GuideHint/Direction",
        "Gameplay/Hud/AutoDrive/On", "Gameplay/Hud/Controls/Cruise/On"};
    for (const std::string& path : level.gate) gate.push_back("Gameplay/" + path);
    std::vector<std::string> working, gateOnly;
    for (const std::string& path : level.working) working.push_back("Gameplay/" + path);
    for (const std::string& path : level.gate) gateOnly.push_back("Gameplay/" + path);
    std::vector<LevelScreen> screens = {
        {"objective",
         {},
         {},
         {},
         {dialogs + "Objective", badge, "Gameplay/Levels/Level" + n + "/Briefing"}},
        {"gate", {dialogs + "Objective/Ok"}, {}, gate, {}},
        {"working", {}, {}, working, {}, gateOnly},
        {"throttle", {"Gameplay/Hud/Controls/SliderChoice"}, {}, {}, {}},
    };
    const std::vector<LevelScreen> dialogScreens = {
        {"pause", {"Gameplay/Hud/PauseButton"}, {}, {}, dialog("Pause")},
        {"fuel",
         {dialogs + "Pause/Resume"},
         [](GamePlayScriptNew& g) { g.ShowFuelDialogue(true); },
         {},
         dialog("Fuel")},
        {"not_enough_coins", {dialogs + "Fuel/Buy"}, {}, {}, dialog("NotEnoughMoney")},
        {"fail",
         {dialogs + "NotEnoughMoney/Ok", dialogs + "Fuel/Close"},
         [](GamePlayScriptNew& g) { g.FailLevel("The clock ran out."); },
         {},
         dialog("Fail")},
        {"complete",
         {},
         [](GamePlayScriptNew& g) {
             g.GameFailDialogue->setActive(false);
             g.ShowGameComplete();
         },
         {dialogs + "Complete/NextLevelNote"},
         dialog("Complete"),
         {},
         36},  // after 3.5 s
    };
    if (level.dialogs) screens.insert(screens.end(), dialogScreens.begin(), dialogScreens.end());
    for (int i = 0; i < 5; ++i) runner_->frame(0.1f);
    for (const LevelScreen& screen : screens) {
        SCOPED_TRACE(screen.name);
        for (const std::string& path : screen.presses) {
            ASSERT_TRUE(fw::InputScript::pressButton(*world_, path)) << path;
            runner_->frame(0.1f);
        }
        if (screen.call) screen.call(*GamePlayScriptNew::instance);
        for (const std::string& path : screen.hide) {
            ASSERT_NE(world_->findPath(path), nullptr) << path;
            world_->findPath(path)->setActive(false);
        }
        for (const std::string& path : screen.show) {
            fw::SceneObject* o = world_->findPath(path);
            ASSERT_NE(o, nullptr) << path;
            for (fw::SceneObject* up = o; up; up = up->parent()) up->setActive(true);
        }
        for (int i = 0; i < screen.frames; ++i) runner_->frame(0.1f);
        std::vector<const fw::SceneObject*> roots;
        for (const std::string& path : screen.check) {
            roots.push_back(world_->findPath(path));
            ASSERT_NE(roots.back(), nullptr) << path;
        }
        for (const float scale : {1.0f, fw::UiSystem::kMaxScale}) {
            runner_->ui().setInterfaceScale(scale);
            runner_->frame(0);
            const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y) + "_" +
                                   std::to_string(static_cast<int>(scale * 100));
            const fs::path file = dir_ / ("level" + n + "_" + screen.name + "_" + at + ".png");
            ASSERT_TRUE(runner_->saveScreenshot(file, 1));
            const glm::ivec2 view = runner_->window().drawableSize();
            check_->draw(runner_->ui(), view);
            for (const fw::TextLabel* label : check_->stats().overflowing)
                ADD_FAILURE() << at << ": \"" << label->text << "\" passes its rectangle";
            for (const std::string& fault : crossings(runner_->ui(), view, roots))
                ADD_FAILURE() << at << ": " << fault;
        }
        runner_->ui().setInterfaceScale(1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LevelShots,
    ::testing::Combine(::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280),
                                         glm::ivec2(1920, 1080), glm::ivec2(800, 480)),
                       ::testing::Values(fieldLevel(1, "Tractor/Machinary/Plough", true),
                                         fieldLevel(3, "Tractor/Machinary/Sprayer"),
                                         fieldLevel(6, "Levels/Level6"),
                                         Level{9, {"Levels/Level9/Mission/BoostHud/Boost"}, {}})));

INSTANTIATE_TEST_SUITE_P(Sizes, MenuShots,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280),
                                           glm::ivec2(1920, 1080), glm::ivec2(800, 480)));

}  // namespace
