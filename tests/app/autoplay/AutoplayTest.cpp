// The autoplay bot on a small ploughing level (data/scenes/AutoplayLevel.json: a drivable
// tractor, a free plough, the field's gate and start button, 160 crops, the level controller):
// it drives to the plough, couples, passes the gate, starts the task, sweeps the field in lanes
// and ends on the level's dialog. Also the route's checks and the program's --autoplay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "Autoplay.h"
#include "Harness.h"
#include "TypeList.h"
#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "farm/VehicleCameraController.h"
#include "level/AutoplayRoute.h"
#include "level/FuelSystem.h"
#include "level/GamePlayScriptNew.h"

namespace {

using Kind = RouteStep::Kind;
constexpr int kCrops = 160;

class Autoplay : public ::testing::Test {
  public:
    void SetUp() override {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        FuelSystem::instance.reset();
        VehicleCameraController::instance.reset();
        h = std::make_unique<fwtest::Harness>(FW_TEST_DATA_DIR);
        ASSERT_TRUE(h->load("AutoplayLevel"));
    }

    AutoplayRoute& route() { return *h->find("Level1/Mission")->component<AutoplayRoute>(); }
    GamePlayScriptNew& level() { return *GamePlayScriptNew::instance; }

    // Runs the bot until it ends (at most `seconds` of frames); its exit status.
    int play(double seconds = 600) {
        if (!bot) startBot();
        for (int i = 0; i < seconds * 60 && !bot->finished(); ++i) h->runFrames(1);
        EXPECT_TRUE(bot->finished()) << "the bot was still playing after " << seconds << " s";
        return bot->exitStatus();
    }
    void startBot() {
        bot::AutoplayBot::Options o;
        o.print = [this](const std::string& line) { lines.push_back(line); };
        bot = std::make_unique<bot::AutoplayBot>(o);
        h->world.addInputSource(*bot);
    }
    bool shown(const char* path) { return h->find(path)->activeInScene(); }
    bool anyPedalHeld() {
        for (const char* p : {"gas", "brake", "reverse", "left", "right"})
            if (h->input.pedalHeld(p)) return true;
        return false;
    }

    std::unique_ptr<fwtest::Harness> h;
    std::unique_ptr<bot::AutoplayBot> bot;  // after the harness: it goes first
    std::vector<std::string> lines;
};

TEST_F(Autoplay, DrivesToThePloughCouplesStartsAtTheGateAndSweepsTheFieldToTheEnd) {
    EXPECT_EQ(play(), 0) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(bot->outcome(), bot::AutoplayBot::Outcome::Complete);
    EXPECT_TRUE(shown("Hud/Complete"));
    EXPECT_FALSE(shown("Hud/Fail"));
    EXPECT_TRUE(shown("Tractor/Plough"));  // coupled
    EXPECT_FALSE(shown("Plough"));

    // Paid by the rules for what was counted: 2 coins an object, and 500 once for the level,
    // however many entries found the field at its end threshold or below.
    const int counted = kCrops - static_cast<int>(h->world.countWithTag("Flower"));
    EXPECT_GE(counted, kCrops - 20);
    EXPECT_EQ(h->prefs.getInt("Coins", 0), 2 * counted);
    EXPECT_EQ(h->prefs.getInt("UserCash", 0), 500);
    EXPECT_EQ(h->prefs.getInt("totalLocks", 1), 2);
    EXPECT_FALSE(anyPedalHeld());  // it lets go of everything at the end

    // A progress line every 5 s of game time, and the outcome last.
    ASSERT_GE(lines.size(), 5u);
    const std::string& progress = lines[lines.size() / 2];
    for (const char* part : {"level 1", "task ", "%", "coins ", "fuel ", "clock 0"})
        EXPECT_NE(progress.find(part), std::string::npos) << part << " in: " << progress;
    EXPECT_NE(lines.back().find("level 1 complete"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("task 100%"), std::string::npos) << lines.back();
}

TEST_F(Autoplay, AnAdOnScreenIsWaitedOutHandsOffAndClosedAndTheLevelStillCompletes) {
    fw::AdNetworks& ads = fw::AdNetworks::of(h->world);
    fw::AdSettings settings;
    settings.sandbox = {.fill = fw::AdFill::Always,
                        .latencyMin = 0.5f,
                        .latencyMax = 0.5f,
                        .closeAfter = 4,
                        .videoSeconds = 6,
                        .videoCloseAfter = 2};
    ads.configure(settings);
    ads.cached().cacheInterstitial("Pause");
    ads.request().loadRewardedVideo({}, "rewarded");
    startBot();
    h->runSeconds(8);
    // Time each overlay stays up while the bot plays on.
    const auto shownFor = [&](auto show) {
        show();
        EXPECT_TRUE(ads.overlay());
        int frames = 0;
        while (ads.overlay() && frames < 60 * 20) {
            h->runFrames(1);
            ++frames;
            if (ads.overlay()) {
                EXPECT_FALSE(anyPedalHeld()) << "hands off under an ad";
            }
        }
        return frames / 60.0;
    };
    EXPECT_NEAR(shownFor([&] { ads.cached().showInterstitial("Pause"); }), 4, 0.05);
    EXPECT_NEAR(shownFor([&] { ads.request().showRewardedVideo(); }), 6, 0.05)
        << "a rewarded video is watched to its end";
    EXPECT_EQ(play(), 0) << (lines.empty() ? "" : lines.back());
}

TEST_F(Autoplay, ARouteThatCannotFinishBeforeTheClockEndsOnTheFailDialog) {
    level().Timer = 25;
    EXPECT_EQ(play(), 1) << (lines.empty() ? "" : lines.back());
    EXPECT_TRUE(shown("Hud/Fail"));
    EXPECT_FALSE(shown("Hud/Complete"));
    EXPECT_NE(lines.back().find("level 1 failed"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("clock 00:00"), std::string::npos) << lines.back();
    EXPECT_FALSE(anyPedalHeld());
}

// Each fault ends the play at once or at its own limit with status 2 and one line naming it.
TEST_F(Autoplay, FaultsEndWithStatusTwoAndALineThatNamesThem) {
    struct Case {
        const char* name;
        std::function<void(Autoplay&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"no route", [](Autoplay& t) { t.h->find("Level1/Mission")->setActive(false); },
         "no route: level 1's mission object carries no AutoplayRoute"},
        {"no level controller", [](Autoplay& t) { t.h->find("Controller")->setActive(false); },
         "no level controller"},
        {"a step naming nothing",
         [](Autoplay& t) { t.route().steps[3].target = "Hud/NoSuchButton"; },
         "step 4 (press Hud/NoSuchButton) names nothing: no object at 'Hud/NoSuchButton'"},
        // A route changed in code is checked as a scene's is when it loads.
        {"a step lacking what its kind needs", [](Autoplay& t) { t.route().steps[1].target = ""; },
         "step 2 (couple): a couple step needs a target"},
        {"nothing to drive", [](Autoplay& t) { t.h->find("Tractor")->setActive(false); },
         "step 2 (couple Plough): nothing to drive"},
        {"a button that never shows",
         [](Autoplay& t) {
             t.route().steps = {{.kind = Kind::Press, .target = "Hud/PlowBtn", .seconds = 1}};
         },
         "step 1 (press Hud/PlowBtn): the button did not show within 1 s"},
        {"the time limit, with the clock never started",
         [](Autoplay& t) {
             t.route().steps = {{.kind = Kind::Wait, .seconds = 1000}};
             t.route().timeLimit = 5;
         },
         "did not end within the time limit of 5 s, in step 1 (wait)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        lines.clear();
        c.spoil(*this);
        EXPECT_EQ(play(30), 2);
        EXPECT_EQ(bot->outcome(), bot::AutoplayBot::Outcome::Error);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(std::string("autoplay: error: ")), std::string::npos);
        EXPECT_NE(lines.back().find(c.says), std::string::npos) << lines.back();
        EXPECT_FALSE(anyPedalHeld());
        bot.reset();
        h.reset();
    }
}

// A route's steps are checked with the scene: a step of no known kind, or one that lacks what
// its kind needs, refuses the scene with an error naming the file and the step's JSON path.
TEST(AutoplayRouteScene, AStepThatLacksWhatItsKindNeedsRefusesTheScene) {
    struct Case {
        const char* steps;
        const char* at;    // the JSON path the error names
        const char* says;  // and part of what it says
    };
    const Case cases[] = {
        {R"([{"kind": "wait", "seconds": 1}, {"kind": "jump"}])", "/steps/1/kind", "jump"},
        {R"([{"target": "Ok"}])", "/steps/0", "kind"},
        {R"([{"kind": "press"}])", "/steps/0", "a press step needs a target"},
        {R"([{"kind": "hold", "pedal": "throttle"}])", "/steps/0/pedal", "throttle"},
        {R"([{"kind": "release"}])", "/steps/0", "a release step needs a pedal"},
        {R"([{"kind": "sweep", "target": "Field"}])", "/steps/0", "lane width above 0"},
        {R"([{"kind": "sweep", "lane": 3, "from": [0, 0, 0]}])", "/steps/0",
         "a target (a field object), or from and to"},
        {R"([{"kind": "drive", "radius": 3}])", "/steps/0", "a target or a point"},
        {R"([{"kind": "wait", "seconds": -1}])", "/steps/0/seconds", ""},
        {R"([{"kind": "drive", "point": [0, 0, 1], "speed": 3}])", "/steps/0/speed", "speed"},
    };
    fw::registerAllTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        fwtest::Harness h;
        h.addScene("Route", std::string(R"({"objects": [{"name": "Route", "components": [)") +
                                R"({"type": "AutoplayRoute", "fields": {"steps": )" + c.steps +
                                "}}]}]}");
        EXPECT_FALSE(h.world.loadSceneNow("Route"));
        const std::vector<std::string>& errors = h.world.lastLoadErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Route"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.at), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
    // Every kind with what it needs loads; a place at the origin counts as given.
    fwtest::Harness h;
    h.addScene("Route", R"({"objects": [{"name": "Route", "components": [{"type": "AutoplayRoute",
        "fields": {"steps": [
          {"kind": "press", "target": "Hud/Ok"}, {"kind": "hold", "pedal": "gas"},
          {"kind": "wait", "seconds": 2}, {"kind": "release", "pedal": "gas"},
          {"kind": "drive", "point": [0, 0, 0]}, {"kind": "couple", "target": "Plough"},
          {"kind": "sweep", "lane": 3, "from": [0, 0, 0], "to": [10, 0, 30]},
          {"kind": "waitActive", "target": "Hud/Done"},
          {"kind": "waitInactive", "target": "Hud/Done", "seconds": 5}]}}]}]})");
    ASSERT_TRUE(h.world.loadSceneNow("Route"));
    AutoplayRoute& route = *h.find("Route")->component<AutoplayRoute>();
    EXPECT_EQ(route.fault(), "");
    ASSERT_EQ(route.steps.size(), 9u);
    EXPECT_EQ(route.steps[1].pedal, RouteStep::Pedal::Gas);
    EXPECT_EQ(route.steps[4].point, fw::Vec3(0));
    EXPECT_EQ(route.steps[6].to, fw::Vec3(10, 0, 30));
    route.cruiseSpeed = 0;  // changed in code: the bot's own check finds it
    EXPECT_NE(route.fault().find("cruiseSpeed"), std::string::npos);
    route.steps.clear();
    EXPECT_EQ(route.fault(), "the route has no steps");
}

// The program's --autoplay: the level plays headless to its end; a scene that does not load
// is an error.
TEST(AutoplayCommand, PlaysHeadlessAndExitsWithTheOutcome) {
    const std::string data = ::testing::TempDir() + "/fw_autoplay_" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    auto run = [&](const std::string& scene, std::string& last) {
        const std::string cmd = std::string(FW_FIELDWORK_EXE) + " --autoplay --headless --assets " +
                                FW_TEST_DATA_DIR + " --scene " + scene + " --data-dir " + data +
                                " 2>/dev/null";
        FILE* out = popen(cmd.c_str(), "r");
        char line[512];
        while (out && std::fgets(line, sizeof line, out)) last = line;
        const int raw = out ? pclose(out) : -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    std::string last;
    EXPECT_EQ(run("AutoplayLevel", last), 0);
    EXPECT_NE(last.find("level 1 complete"), std::string::npos) << last;
    EXPECT_EQ(run("NoSuchScene", last), 2);
    EXPECT_NE(last.find("error: scene 'NoSuchScene' did not load"), std::string::npos) << last;
    std::filesystem::remove_all(data);
}

}  // namespace
