// The autoplay bot on a small ploughing level (data/scenes/AutoplayLevel.json: a drivable
// tractor, a free plough, the field's gate and start button, 160 crops, the level controller):
// it drives to the plough, couples, passes the gate, starts the task, sweeps the field in lanes
// and ends on the level's dialog. Also the route's checks and the program's --autoplay.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "Autoplay.h"
#include "Harness.h"
#include "TypeList.h"
#include "farm/VehicleCameraController.h"
#include "level/AutoplayRoute.h"
#include "level/FuelSystem.h"
#include "level/GamePlayScriptNew.h"

namespace {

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
        bot::AutoplayBot::Options o;
        o.print = [this](const std::string& line) { lines.push_back(line); };
        bot = std::make_unique<bot::AutoplayBot>(o);
        h->world.addInputSource(*bot);
        for (int i = 0; i < seconds * 60 && !bot->finished(); ++i) h->runFrames(1);
        EXPECT_TRUE(bot->finished()) << "the bot was still playing after " << seconds << " s";
        return bot->exitStatus();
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

    // Paid by the rules for what was counted: 2 coins an object, 500 for each entry that
    // found the field at its end threshold or below.
    const int counted = kCrops - static_cast<int>(h->world.countWithTag("Flower"));
    EXPECT_GE(counted, kCrops - 20);
    EXPECT_EQ(h->prefs.getInt("Coins", 0), 2 * counted);
    const int completions = counted - (kCrops - 20);  // from the 141st entry on, which finds 20
    EXPECT_EQ(h->prefs.getInt("UserCash", 0), 500 * completions);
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
        {"a step naming nothing", [](Autoplay& t) { t.route().targets[3] = "Hud/NoSuchButton"; },
         "step 4 (press Hud/NoSuchButton) names nothing: no object at 'Hud/NoSuchButton'"},
        {"a bad step", [](Autoplay& t) { t.route().steps[1] = "teleport"; },
         "step 2: unknown kind 'teleport'"},
        {"nothing to drive", [](Autoplay& t) { t.h->find("Tractor")->setActive(false); },
         "step 2 (couple Plough): nothing to drive"},
        {"a button that never shows",
         [](Autoplay& t) {
             t.route().steps = {"press"};
             t.route().targets = {"Hud/PlowBtn"};
             t.route().values = {1};
         },
         "step 1 (press Hud/PlowBtn): the button did not show within 1 s"},
        {"the time limit, with the clock never started",
         [](Autoplay& t) {
             t.route().steps = {"wait"};
             t.route().targets = {};
             t.route().values = {1000};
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

TEST(AutoplayRouteTest, PlanChecksEveryStepAndNamesTheFirstFault) {
    struct Case {
        std::vector<std::string> steps, targets;
        std::vector<float> values;
        const char* error;  // "" for a good route
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {{"press", "hold", "wait", "release", "sweep", "drive", "waitActive"},
         {"Hud/Ok", "gas", "", "gas", "Field", "Gate", "Hud/Done"},
         {0, 0, 2, 0, 3},
         ""},
        {{}, {}, {}, "the route has no steps"},
        {{"wait", "jump"}, {}, {}, "step 2: unknown kind 'jump'"},
        {{"press"}, {}, {}, "step 1 (press): needs an object path in targets"},
        {{"hold"}, {"throttle"}, {}, "step 1 (hold throttle): needs a pedal in targets"},
        {{"sweep"}, {"Field"}, {}, "step 1 (sweep Field): needs a lane width above 0"},
        {{"sweep"}, {}, {3}, "needs a field object in targets, or a rectangle"},
        {{"drive"}, {}, {}, "step 1 (drive): needs an object in targets or a point in points"},
        {{"wait"}, {}, {-1}, "step 1 (wait): values must not be negative"},
        {{"wait"}, {}, {nan}, "step 1 (wait): its numbers must be finite"},
    };
    for (const Case& c : cases) {
        AutoplayRoute r;
        r.steps = c.steps;
        r.targets = c.targets;
        r.values = c.values;
        std::string error;
        const auto plan = r.plan(error);
        SCOPED_TRACE(c.error);
        EXPECT_EQ(plan.has_value(), std::string(c.error).empty()) << error;
        if (!plan) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    AutoplayRoute r;
    r.steps = {"drive", "sweep"};
    r.points = {{4, 0, 5}, {0, 0, 0}};
    r.corners = {{0, 0, 0}, {10, 0, 30}};
    r.values = {0, 3};
    std::string error;
    ASSERT_TRUE(r.plan(error)) << error;  // points and corners stand in for targets
    r.cruiseSpeed = 0;
    EXPECT_FALSE(r.plan(error));
}

// The program's --autoplay: the level plays headless to its end; a scene that does not load
// is an error.
TEST(AutoplayCommand, PlaysHeadlessAndExitsWithTheOutcome) {
    const std::string data = ::testing::TempDir() + "/fw_autoplay";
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
}

}  // namespace
