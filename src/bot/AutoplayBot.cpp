/*
 * Plays one level, one frame per readInput call. The first frame that neither meets an ad nor is
 * already over looks up the level and its route through start; later frames check for an end,
 * print a progress line when one is due, ask the step interpreter for controls and hand them to
 * applyControls, which turns them into pedal holds and releases. Each end goes through finish, and
 * once outcome_ has left Running no further step is run. The time limit is measured in run time
 * (realTime), the progress lines in game time.
 */
#include "bot/AutoplayBot.h"

#include "bot/BotOutput.h"
#include "bot/ShownAd.h"
#include "farm/TaskStatus.h"
#include "input/InputState.h"
#include "level/FuelSystem.h"
#include "level/RouteGuide.h"
#include "log/Log.h"
#include "scene/World.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSystem.h"

namespace bot {
namespace {

constexpr double kClockMargin = 60;    // seconds past the level clock before giving up
constexpr double kNoClockLimit = 600;  // seconds, for a level without a clock

// Recurses up to the root first, so the names come out root to leaf: "Root/Mission/Route".
std::string pathOf(const fw::SceneObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

std::string orDash(const std::string& s) {
    return s.empty() ? std::string("-") : s;
}

}  // namespace

AutoplayBot::AutoplayBot() : AutoplayBot(Options{}) {}

AutoplayBot::AutoplayBot(Options options) : options_(std::move(options)) {
    if (!options_.print) options_.print = printLine;
}

int AutoplayBot::exitStatus() const {
    return exitStatusOf(outcome_);
}

void AutoplayBot::readInput(fw::World& world) {
    fw::InputState* input = world.service<fw::InputState>();
    if (!input) {
        if (!finished()) fail("no input service in this world");
        return;
    }
    // Looked at before ads, the start and the steps, so that a frame in which the player drives
    // never runs a route step.
    if (options_.giveWay && !finished()) {
        const fw::VehicleSystem* vehicles = world.service<fw::VehicleSystem>();
        if (vehicles && vehicles->playerDriving(*input)) {
            applyControls(*input, {});
            steps_.releaseRoutePedals();
            finish(Outcome::HandedBack, "autoplay: the player drives again");
            return;
        }
    }
    // Comes before the finished() check below, so an ad that appears after the end is still
    // closed. Time under an ad counts towards the limit, which is why the limit is checked here
    // too.
    if (closeAd(world, *input)) {
        // A bot handed a level with an ad up (a script's autoplay step) has no limit yet.
        if (started_ && !finished()) checkTimeLimit(world);
        return;
    }
    if (finished()) {
        if (options_.quitWhenDone && world.time().realTime - endedAt_ >= options_.lingerSeconds)
            input->requestQuit();
        return;
    }
    // A failed start has already called fail, so the next frame stops at finished() and start is
    // not tried again.
    if (!started_ && !start(world)) {
        applyControls(*input, {});
        return;
    }
    // The level's own end is looked at first: checkTimeLimit does nothing once finished, so a
    // level that completes in the very frame the limit runs out still counts as complete.
    checkEnd(world);
    checkTimeLimit(world);
    if (!finished() && world.time().gameTime >= nextReport_) {
        report(world);
        // Steps on from the planned time, not from now, so a late frame does not shift the rhythm:
        // begun at 2 s with a gap of 5, lines fall due at 7, 12 and 17.
        nextReport_ += options_.reportEvery;
    }
    // Once the level is complete the bot stops working and waits for the dialog, as a player
    // would: driving on would count more objects and pay the level again.
    const bool completing = status_ && status_->stage() == LevelStatus::Stage::Completing;
    Controls wanted = completing ? steps_.standStill() : Controls{};
    if (!finished() && !completing) {
        wanted = steps_.run(world);
        if (!steps_.fault().empty()) fail(steps_.fault());
    }
    // Catches an end from any of the checks above or from a step's fault. The route's pedals must
    // go before applyControls, which would otherwise keep them held whatever `wanted` says.
    if (finished()) {
        wanted = {};
        steps_.releaseRoutePedals();
    }
    applyControls(*input, wanted);
}

// An ad on screen: a player lets go of the controls and closes it once it can be closed.
bool AutoplayBot::closeAd(fw::World& world, fw::InputState& input) {
    if (!closeShownAd(world)) return false;
    applyControls(input, {});
    return true;
}

// Finds the level and the route, loads the steps and sets the limit and the first report time.
// Each failure ends the bot with a message that says what was missing.
bool AutoplayBot::start(fw::World& world) {
    started_ = true;
    status_ = world.findComponent<LevelStatus>();
    if (!status_) {
        fail("no level controller (no LevelStatus) in scene '" + world.sceneName() + "'");
        return false;
    }
    level_ = status_->level();
    AutoplayRoute* route = world.findComponent<AutoplayRoute>();
    if (!route) {
        fail("no route: level " + std::to_string(level_) +
             "'s mission object carries no AutoplayRoute, nor does any active object");
        return false;
    }
    route_ = route;
    const std::string where = "route on '" + pathOf(route->object()) + "': ";
    // load hands back an error text; an empty one means the steps are ready.
    if (std::string error = steps_.load(world, *route); !error.empty()) {
        fail(where + error);
        return false;
    }
    // Steps back from a Press to the Drive just before it: with nextStep 4 a Press and step 3 a
    // Drive, the bot begins at 3. Without a guide it begins at 0, and the at > 0 test keeps the
    // index from wrapping below zero.
    if (options_.resume) {
        const RouteGuide* guide = world.findComponent<RouteGuide>();
        size_t at = guide ? guide->nextStep() : 0;
        const auto& steps = route->steps;
        if (at < steps.size() && at > 0 && steps[at].kind == RouteStep::Kind::Press &&
            steps[at - 1].kind == RouteStep::Kind::Drive)
            --at;
        steps_.skipTo(at);
    }
    // The bot's own option wins, then the route's limit, then the level clock plus the margin: a
    // 120 s clock gives 180 s, no clock gives 660 s.
    if (options_.timeLimit > 0)
        limit_ = options_.timeLimit;
    else if (route->timeLimit > 0)
        limit_ = route->timeLimit;
    else
        limit_ =
            (status_->clockSeconds() > 0 ? status_->clockSeconds() : kNoClockLimit) + kClockMargin;
    startTime_ = world.time().realTime;
    nextReport_ = world.time().gameTime + options_.reportEvery;
    options_.print("autoplay: level " + std::to_string(level_) + ", " + where +
                   std::to_string(steps_.count()) + " steps, time limit " + fixed(limit_, 0) +
                   " s");
    return true;
}

// status_ is tested anew on each call because the level controller can go away after start found
// it.
void AutoplayBot::checkEnd(fw::World& world) {
    if (!status_) {
        fail("the level controller is gone");
        return;
    }
    const std::string at = " at t=" + fixed(world.time().gameTime, 1) + " s; ";
    const std::string level = "autoplay: level " + std::to_string(level_);
    switch (status_->stage()) {
        case LevelStatus::Stage::Complete:
            finish(Outcome::Complete, level + " complete" + at + progressLine(world));
            break;
        case LevelStatus::Stage::Failed:
            finish(Outcome::Fail, level + " failed" + at + progressLine(world));
            break;
        default:
            break;
    }
}

void AutoplayBot::checkTimeLimit(fw::World& world) {
    if (finished() || world.time().realTime - startTime_ <= limit_) return;
    fail("the level did not end within the time limit of " + fixed(limit_, 0) + " s, in " +
         (steps_.done() ? "the wait after the last step" : steps_.currentLabel()));
}

// Does not look for an earlier end, so callers must check finished() first; a second call would
// replace the outcome and print another last line.
void AutoplayBot::finish(Outcome outcome, std::string message) {
    outcome_ = outcome;
    message_ = outcome == Outcome::Error ? "autoplay: error: " + message : std::move(message);
    if (outcome == Outcome::Error) fw::log(message_);
    options_.print(message_);
}

void AutoplayBot::report(fw::World& world) {
    std::string line =
        "autoplay t=" + fixed(world.time().gameTime, 0) + " s  " + progressLine(world);
    // There is no current step to name in some frames, for example after the last one; the step
    // part is then left out.
    if (const RouteStep* step = steps_.current())
        line += "  step " + std::to_string(steps_.stepNumber()) + "/" +
                std::to_string(steps_.count()) + " " + RouteStep::kindName(step->kind);
    if (const std::string stage = steps_.currentStage(); !stage.empty()) line += "  " + stage;
    options_.print(line);
}

// Reads everything afresh and puts "-" for what is absent, so it also works with no driven
// machine, no fuel system or no task text.
std::string AutoplayBot::progressLine(fw::World& world) const {
    const fw::TextLabel* task = progressText(world);
    const fw::VehicleController* v = drivenMachine(world);
    const FuelSystem* fuel = v ? v->object().component<FuelSystem>() : nullptr;
    const LevelStatus* level = status_.get();
    return "level " + std::to_string(level_) + "  task " + orDash(task ? task->getText() : "") +
           "  coins " + (level ? std::to_string(level->coins()) : "-") + "  fuel " +
           (fuel ? fixed(fuel->startFuel, 0) + " %" : "-") + "  clock " +
           orDash(level ? level->clockText() : "");
}

const fw::TextLabel* AutoplayBot::progressText(fw::World& world) const {
    if (route_ && route_->progressText) return route_->progressText.get();
    for (const TaskStatus* t : world.findComponents<TaskStatus>())
        if (t->isLive() && t->progressText()) return t->progressText();
    return nullptr;
}

// Holds and lets go of the InputState's pedals where they differ from what is held now.
void AutoplayBot::applyControls(fw::InputState& input, const Controls& mine) {
    // Entries line up by index with kPedals, so both must keep the same order. The third has no
    // counterpart in Controls and is held only when the route's pedals ask for it.
    const std::array<bool, kPedals.size()> own{mine.gas, mine.brake, false, mine.left, mine.right};
    for (size_t p = 0; p < kPedals.size(); ++p) {
        const bool want = own[p] || steps_.routePedals()[p];
        // held_ records what this bot last sent, not what the InputState holds; a pedal changed
        // elsewhere is not noticed here.
        if (want == held_[p]) continue;
        want ? input.holdPedal(kPedals[p]) : input.releasePedal(kPedals[p]);
        held_[p] = want;
    }
}

}  // namespace bot
