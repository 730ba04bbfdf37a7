/*
 * Plays a level by working through a route's steps and holding pedals as a player would. Each
 * frame readInput checks for the end and the time limit, lets runStep advance the current step,
 * and sends the resulting pedals. The first frame's start call finds the level controller and
 * route and resolves every step's object. Driving steps end in steerTowards, which sets gas_,
 * brake_, left_ and right_; applyPedals merges these with the pedals the route itself holds.
 * Sweeps first get a path of lanes and turns from planSweep, which followPath then tracks.
 */
#include "AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "InputScript.h"
#include "WindowRunner.h"
#include "core/PrefKeys.h"
#include "farm/BundleMakerMachine.h"
#include "farm/FieldSprayHandler.h"
#include "farm/GreenFieldCuttingHandler.h"
#include "farm/PloughingHandler.h"
#include "farm/VehicleCameraController.h"
#include "input/InputState.h"
#include "level/FuelSystem.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "ui/TextLabel.h"
#include "vehicle/VehicleController.h"

namespace fw {
namespace {

using Kind = AutoplayRoute::Step::Kind;

// routePedals_, held_ and the array in applyPedals are indexed in this order, so they have to
// change together.
constexpr std::array<const char*, 5> kPedals{"gas", "brake", "reverse", "left", "right"};

constexpr float kKmh = 3.6f;
constexpr float kArrival = 2;           // metres, a drive step's default
constexpr double kPressWait = 10;       // seconds a press waits for its button to show
constexpr double kNoMachineGrace = 2;   // seconds a driving step waits for a machine
constexpr double kClockMargin = 60;     // seconds past the level clock before giving up
constexpr double kNoClockLimit = 600;   // seconds, for a level without a clock
constexpr float kTurnMargin = 1.3f;     // planned turns are this much wider than the tightest
constexpr float kSteerBand = 0.04f;     // share of full lock the steering may be off by
constexpr float kLaneLookahead = 4.5f;  // metres ahead on the path the machine steers at
constexpr float kTurnLookahead = 3;
constexpr float kSlowAhead = 6;  // metres before a turn the machine slows down
constexpr float kArcStep = 1;    // metres between the points of a planned turn
constexpr float kPi = 3.14159265f;

Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}
// A direction on the ground; a machine never points straight up or down.
Vec2 groundDirection(Vec3 v) {
    const Vec2 d = flat(v);
    const float len = glm::length(d);
    // A vector with almost no ground length gives +z instead of a division by nearly zero.
    return len > 1e-6f ? d / len : Vec2(0, 1);
}
float sign(float v) {
    // Zero counts as positive, so a direction built from this is never a zero vector.
    return v < 0 ? -1.0f : 1.0f;
}

std::string pathOf(const SceneObject& o) {
    // Recursion puts the root first: a child of "Field" named "Row" gives "Field/Row".
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

std::string fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The points of an arc round `centre` from angle a0 to a1 (radians), a0 itself left out.
void addArc(AutoplayPath& p, Vec2 origin, Vec2 across, Vec2 ahead, Vec2 centre, float radius,
            float a0, float a1) {
    // The segment count follows the arc's length: a quarter circle of radius 6 is 9.42 m and gets
    // 10 segments. Even a tiny arc gets two.
    const int n = std::max(2, static_cast<int>(std::ceil(std::abs(a1 - a0) * radius / kArcStep)));
    for (int i = 1; i <= n; ++i) {
        // Dividing by n makes i = n land on a1, so the next arc or lane starts where this one
        // ends.
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        const Vec2 local = centre + radius * Vec2(std::cos(a), std::sin(a));
        p.points.push_back(origin + across * local.x + ahead * local.y);
        p.turning.push_back(true);
    }
}

// A turn from the lane end `exit`, heading `ahead`, into the lane `gap` metres to the side
// `across`, heading back. Worked out with the exit at (0, 0) heading +y and the next lane at
// x = gap: two quarter circles when the gap allows, otherwise a loop that first swings away.
void addTurn(AutoplayPath& p, Vec2 exit, Vec2 ahead, Vec2 across, float gap, float r) {
    // With r = 5 and gap = 12, the first quarter runs from (0, 0) to (5, 5) and the second from
    // (7, 5) to (12, 0), with a short straight between them.
    if (gap >= 2 * r) {
        addArc(p, exit, across, ahead, {r, 0}, r, kPi, kPi / 2);
        addArc(p, exit, across, ahead, {gap - r, 0}, r, kPi / 2, 0);
    } else {
        const float reach = gap / 2 + r;
        // The middle circle must touch both outer ones, so its centre lies 2r from each of theirs.
        // For gap = 4 and r = 5, reach is 7, y0 is sqrt(100 - 49) = 7.14 and a is about 45.6
        // degrees. The max only catches rounding when gap is just under 2r.
        const float y0 = std::sqrt(std::max(0.0f, 4 * r * r - reach * reach));
        const float a = std::atan2(y0, reach);
        // Swings away from the next lane on the first circle, goes round the middle circle the
        // other way, then straightens on the third to arrive at (gap, 0) heading back. Each arc
        // starts at the touching point where the one before ended.
        addArc(p, exit, across, ahead, {-r, 0}, r, 0, a);
        addArc(p, exit, across, ahead, {gap / 2, y0}, r, a + kPi, -a);
        addArc(p, exit, across, ahead, {gap + r, 0}, r, kPi - a, kPi);
    }
    p.turning.back() = false;  // the last point starts the next lane
}

}  // namespace

// Covers the rectangle between two opposite corners with parallel lanes along its longer side,
// which keeps the number of turns down. Both ends of each lane reach `headland` metres past the
// rectangle, so turns start outside the field. `laneWidth` must be above 0, as the width is
// divided by it.
AutoplayPath planSweep(Vec2 start, Vec2 far, float laneWidth, float headland, float turnRadius) {
    const Vec2 d = far - start;
    const bool alongZ = std::abs(d.y) >= std::abs(d.x);
    const Vec2 ahead = alongZ ? Vec2(0, sign(d.y)) : Vec2(sign(d.x), 0);
    const Vec2 across = alongZ ? Vec2(sign(d.x), 0) : Vec2(0, sign(d.y));
    const float length = alongZ ? std::abs(d.y) : std::abs(d.x);
    const float width = alongZ ? std::abs(d.x) : std::abs(d.y);
    // Rounds up so that no strip is left out: width 10 with lanes of 3 gives 4 lanes. The small
    // subtraction stops rounding from adding a lane to an exact fit such as 9 by 3.
    const int lanes = std::max(1, static_cast<int>(std::ceil(width / laneWidth - 1e-4f)));
    auto offset = [&](int lane) {
        // A single lane runs down the middle, which also avoids dividing by lanes - 1 = 0 below.
        if (lanes == 1) return width / 2;
        // The outer lanes sit half a lane inside the edges and the rest are spread evenly,
        // overlapping if need be. Width 10 with 4 lanes of 3 gives 1.5, 3.83, 6.17 and 8.5.
        return laneWidth / 2 + static_cast<float>(lane) * (width - laneWidth) / float(lanes - 1);
    };
    std::vector<int> order;
    // Alternates between the two halves of the field so that most turns span several lanes and
    // need no loop. Five lanes are driven as 0, 3, 1, 4, 2: three lanes over, then two back.
    const int half = (lanes + 1) / 2;
    for (int i = 0; i < half; ++i) {
        order.push_back(i);
        // With an odd count the first half is one longer, and its last lane has no partner.
        if (i + half < lanes) order.push_back(i + half);
    }
    AutoplayPath p;
    for (size_t k = 0; k < order.size(); ++k) {
        const bool forward = k % 2 == 0;
        const Vec2 base = start + across * offset(order[k]);
        const Vec2 from = base + ahead * (forward ? -headland : length + headland);
        const Vec2 to = base + ahead * (forward ? length + headland : -headland);
        // Only the first lane adds its own start; every later one starts at the last point of the
        // turn before it.
        if (k == 0) {
            p.points.push_back(from);
            p.turning.push_back(false);
        }
        p.points.push_back(to);
        // A flag describes the stretch that begins at its point, so the end of a lane carries the
        // flag of the turn after it.
        p.turning.push_back(true);
        if (k + 1 == order.size()) break;
        // Negative when the order steps back towards the start. addTurn wants a positive gap, so
        // the sign goes into the sideways direction instead.
        const float side = offset(order[k + 1]) - offset(order[k]);
        addTurn(p, to, forward ? ahead : -ahead, across * sign(side), std::abs(side), turnRadius);
    }
    // No turn follows the last lane, so its end must not stay marked as one.
    p.turning.back() = false;
    return p;
}

const char* autoplaySceneFor(int level) {
    return level % 2 == 0 ? "GamePlay_Desert" : "GamePlay_City";
}

// The loop has no cap of its own. The bot ends it from readInput, so it must be an input source of
// this world.
int runAutoplayHeadless(World& world, AutoplayBot& bot, float frameStep) {
    while (!bot.finished()) world.runFrame(frameStep);
    return bot.exitStatus();
}

// Tries a window first unless headless; a status from it ends the run here, while an empty result
// goes on to the headless loop with the same bot. A missing preference store means level 1.
int runAutoplay(const AutoplayRun& run, World& world) {
    const PreferenceStore* prefs = world.service<PreferenceStore>();
    const int level =
        prefs ? prefs->getInt(PrefKeys::CurrentLevel.name, PrefKeys::CurrentLevel.fallback) : 1;
    const std::string scene = run.scene.empty() ? autoplaySceneFor(level) : run.scene;
    AutoplayBot::Options options;
    options.timeLimit = run.timeLimit;
    if (!run.headless) {
        options.lingerSeconds = 3;  // the end dialog stays on screen a moment
        options.quitWhenDone = true;
    }
    AutoplayBot bot(options);
    world.addInputSource(bot);
    if (!run.headless) {
        WindowRunOptions w;
        w.scene = scene;
        w.dataDir = run.dataDir;
        w.platform = run.platform;
        if (const std::optional<int> status = runWindowed(w, world)) {
            if (bot.finished()) return bot.exitStatus();
            // The window has closed with the bot unfinished; the scene name tells a closed window
            // from a scene that never came up.
            std::printf("autoplay: %s\n", world.sceneName() == scene
                                              ? "stopped: the window was closed"
                                              : "error: the scene did not load");
            return 2;
        }
        log("no window could be opened: the bot plays headless");
    }
    InputState input;
    input.setPlatform(run.platform);
    world.setService(&input);
    // Stays 2 when the scene does not load.
    int status = 2;
    if (world.loadSceneNow(scene))
        status = runAutoplayHeadless(world, bot, run.frameStep);
    else
        std::printf("autoplay: error: scene '%s' did not load\n", scene.c_str());
    // `input` is a local, so the world must let go of it before this returns.
    world.setService<InputState>(nullptr);
    return status;
}

AutoplayBot::AutoplayBot() : AutoplayBot(Options{}) {}

AutoplayBot::AutoplayBot(Options options) : options_(std::move(options)) {
    if (!options_.print)
        options_.print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            // Flushed line by line, so progress shows at once even when the output goes to a pipe.
            std::fflush(stdout);
        };
}

int AutoplayBot::exitStatus() const {
    switch (outcome_) {
        case Outcome::Complete:
            return 0;
        case Outcome::Fail:
            return 1;
        // An error and a play that has not ended both give 2.
        default:
            return 2;
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void AutoplayBot::readInput(World& world) {
    InputState* input = world.service<InputState>();
    if (!input) {
        // The finished() check keeps the error from being reported again each frame.
        if (!finished()) fail("no input service in this world");
        return;
    }
    if (finished()) {
        // `endedAt_` was taken from the same real clock. Once the wait is over, the request is
        // repeated on every frame that still comes.
        if (options_.quitWhenDone && world.time().realTime - endedAt_ >= options_.lingerSeconds)
            input->requestQuit();
        return;
    }
    // These four are decided afresh each frame, so a pedal stays down only while a step keeps
    // asking for it. routePedals_ is not cleared here and lasts across steps.
    gas_ = brake_ = left_ = right_ = false;
    if (!started_ && !start(world)) {
        applyPedals(*input);
        return;
    }
    // Comes before the time limit, so a level that ends on the very frame the limit passes still
    // counts by its dialog.
    checkEnd(world);
    if (!finished() && world.time().realTime - startTime_ > limit_) {
        fail("the level did not end within the time limit of " + fixed(limit_, 0) + " s, in " +
             (step_ < steps_.size() ? steps_[step_].label() : "the wait after the last step"));
    }
    if (!finished() && world.time().gameTime >= nextReport_) {
        report(world, "autoplay ");
        // Advances by the interval rather than from the current time, so one late report does not
        // shift the later ones.
        nextReport_ += options_.reportEvery;
    }
    // Once the level is complete the bot stops working and waits for the dialog, as a player
    // would: driving on would count more objects and pay the level again.
    const bool completing = controller_ && controller_->isCallPending("GameCompleteAD");
    // Steps that take no time (presses, pedals) follow each other in one frame.
    for (int n = 0; !finished() && !completing && step_ < steps_.size() && n < 32; ++n) {
        // A step that fails also answers Going, which leaves step_ on it. The cap of 32 spreads
        // long runs of instant steps: 40 of them take two frames.
        if (runStep(world) == Result::Going) break;
        ++step_;
        // Makes runStep reset its clocks and path for the next step.
        stepStarted_ = false;
    }
    if (step_ >= steps_.size() || completing) stop();
    if (finished()) {
        endedAt_ = world.time().realTime;
        // Has to follow stop(), which may set the brake. With the route's pedals cleared too,
        // applyPedals releases everything still held.
        gas_ = brake_ = left_ = right_ = false;
        std::fill(routePedals_.begin(), routePedals_.end(), false);
    }
    applyPedals(*input);
}

bool AutoplayBot::start(World& world) {
    // Set before anything can go wrong, so a failed start is not tried again.
    started_ = true;
    controller_ = GamePlayScriptNew::instance;
    if (!controller_) {
        fail("no level controller (GamePlayScriptNew) in scene '" + world.sceneName() + "'");
        return false;
    }
    if (const PreferenceStore* prefs = world.service<PreferenceStore>())
        level_ = prefs->getInt(PrefKeys::CurrentLevel.name, PrefKeys::CurrentLevel.fallback);
    const int missions = static_cast<int>(controller_->Missions.size());
    // The level is clamped to the list: with 5 missions, level 7 uses the fifth and level 0 the
    // first. An empty list gives none.
    SceneObject* mission =
        missions > 0 ? controller_->Missions[std::clamp(level_, 1, missions) - 1].get() : nullptr;
    // An active mission's own route wins over one found elsewhere in the world, which is only the
    // fallback.
    AutoplayRoute* route = mission && mission->activeInScene()
                               ? mission->componentInChildren<AutoplayRoute>()
                               : nullptr;
    if (!route) route = world.findComponent<AutoplayRoute>();
    if (!route) {
        fail("no route: level " + std::to_string(level_) +
             "'s mission object carries no AutoplayRoute, nor does any active object");
        return false;
    }
    route_ = route;
    const std::string where = "route on '" + pathOf(route->object()) + "': ";
    std::string error;
    std::optional<std::vector<AutoplayRoute::Step>> steps = route->plan(error);
    if (!steps) {
        fail(where + error);
        return false;
    }
    steps_ = std::move(*steps);
    for (const AutoplayRoute::Step& s : steps_) {
        // Every path is looked up before play begins, so a misspelt target fails here and not
        // minutes into the level.
        SceneObject* o = s.namesObject() ? world.findPath(s.target) : nullptr;
        if (s.namesObject() && !o) {
            fail(where + s.label() + " names nothing: no object at '" + s.target + "'");
            return false;
        }
        // Steps without an object add an empty entry, which keeps stepObjects_ and steps_ matched
        // by index.
        stepObjects_.emplace_back(o);
    }
    // The caller's limit wins, then the route's, then the level clock plus a margin: a Timer of
    // 180 gives 240 s, and no clock gives 660 s.
    if (options_.timeLimit > 0)
        limit_ = options_.timeLimit;
    else if (route->timeLimit > 0)
        limit_ = route->timeLimit;
    else
        limit_ = (controller_->Timer > 0 ? controller_->Timer : kNoClockLimit) + kClockMargin;
    startTime_ = world.time().realTime;
    nextReport_ = world.time().gameTime + options_.reportEvery;
    options_.print("autoplay: level " + std::to_string(level_) + ", " + where +
                   std::to_string(steps_.size()) + " steps, time limit " + fixed(limit_, 0) + " s");
    return true;
}

void AutoplayBot::checkEnd(World& world) {
    GamePlayScriptNew* level = controller_.get();
    // Without the controller neither end dialog can be read, so the play cannot go on.
    if (!level) {
        fail("the level controller is gone");
        return;
    }
    auto shown = [](const Ref<SceneObject>& o) { return o && o->activeInScene(); };
    const std::string at = " at t=" + fixed(world.time().gameTime, 1) + " s; ";
    // Completion is tested first, so it wins if both dialogs are showing.
    if (shown(level->GameCompleteDialogue)) {
        finish(Outcome::Complete, "autoplay: level " + std::to_string(level_) + " complete" + at +
                                      progressLine(world));
    } else if (shown(level->GameFailDialogue)) {
        finish(Outcome::Fail,
               "autoplay: level " + std::to_string(level_) + " failed" + at + progressLine(world));
    }
}

void AutoplayBot::finish(Outcome outcome, std::string message) {
    outcome_ = outcome;
    message_ = outcome == Outcome::Error ? "autoplay: error: " + message : std::move(message);
    // Errors go to the log as well as to the print callback; the other outcomes are only printed.
    if (outcome == Outcome::Error) log(message_);
    options_.print(message_);
}

void AutoplayBot::report(World& world, const char* prefix) {
    std::string line =
        prefix + std::string("t=") + fixed(world.time().gameTime, 0) + " s  " + progressLine(world);
    // step_ is past the end while the bot waits for the dialog, so there may be no step to name.
    if (step_ < steps_.size())
        line += "  step " + std::to_string(stepNumber()) + "/" + std::to_string(steps_.size()) +
                " " + AutoplayRoute::kindName(steps_[step_].kind);
    options_.print(line);
}

std::string AutoplayBot::progressLine(World& world) {
    auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    const TextLabel* task = progressText(world);
    const VehicleController* v = machine(world);
    const FuelSystem* fuel = v ? v->object().component<FuelSystem>() : nullptr;
    GamePlayScriptNew* level = controller_.get();
    // Whatever is missing shows as a dash, so this works without a machine, label or controller:
    // "level 3  task -  coins 120  fuel 85 %  clock -".
    return "level " + std::to_string(level_) + "  task " + orDash(task ? task->getText() : "") +
           "  coins " + (level ? std::to_string(level->Coins()) : "-") + "  fuel " +
           (fuel ? fixed(fuel->startFuel, 0) + " %" : "-") + "  clock " +
           orDash(level && level->TimeText ? level->TimeText->getText() : "");
}

namespace {

// Gives the label of the first live handler that has one set, or null. `Task` needs isLive() and a
// TaskProgress reference.
template <class Task>
TextLabel* workingTaskText(World& world) {
    for (Task* t : world.findComponents<Task>())
        if (t->isLive() && t->TaskProgress) return t->TaskProgress.get();
    return nullptr;
}

}  // namespace

TextLabel* AutoplayBot::progressText(World& world) const {
    // The route's own label takes precedence; after it the handler types are tried in a fixed
    // order and the first live one with a label wins.
    if (route_ && route_->progressText) return route_->progressText.get();
    if (TextLabel* t = workingTaskText<PloughingHandler>(world)) return t;
    if (TextLabel* t = workingTaskText<FieldSprayHandler>(world)) return t;
    if (TextLabel* t = workingTaskText<GreenFieldCuttingHandler>(world)) return t;
    return workingTaskText<BundleMakerMachine>(world);
}

// ---------------------------------------------------------------------------------------------
// Steps

AutoplayBot::Result AutoplayBot::runStep(World& world) {
    const AutoplayRoute::Step& s = steps_[step_];
    // Runs on a step's first frame only. Both clocks are kept because Wait counts game time and
    // the other waits count real time. The emptied path makes a sweep plan anew, and -1 means that
    // no machine is being missed.
    if (!stepStarted_) {
        stepStarted_ = true;
        stepStart_ = world.time().realTime;
        gameStepStart_ = world.time().gameTime;
        noMachineSince_ = -1;
        path_.points.clear();
    }
    const bool drives = s.kind == Kind::Drive || s.kind == Kind::Couple || s.kind == Kind::Sweep;
    // Steps that do not drive bring the machine to a halt, unless the route is holding a pedal.
    if (!drives) stop();
    switch (s.kind) {
        case Kind::Drive:
            return drive(world, s);
        case Kind::Couple:
            return couple(world, s);
        case Kind::Press:
            return press(world, s);
        case Kind::Hold:
        case Kind::Release:
            for (size_t p = 0; p < kPedals.size(); ++p)
                if (s.target == kPedals[p]) routePedals_[p] = s.kind == Kind::Hold;
            return Result::Done;
        case Kind::Sweep:
            return sweep(world, s);
        case Kind::Wait:
            return world.time().gameTime - gameStepStart_ >= s.value ? Result::Done : Result::Going;
        case Kind::WaitActive:
            return waitFor(world, s, true);
        case Kind::WaitInactive:
            return waitFor(world, s, false);
    }
    return Result::Done;
}

VehicleController* AutoplayBot::machine(World& world) {
    // Prefers the vehicle the camera follows, provided it can be controlled and is live. Otherwise
    // the first such vehicle in the world is taken, and null means there is none.
    if (VehicleCameraController* cam = VehicleCameraController::instance.get())
        if (cam->CurrentVehicle)
            if (auto* v = cam->CurrentVehicle->component<VehicleController>();
                v && v->canControl && v->isLive())
                return v;
    for (VehicleController* v : world.findComponents<VehicleController>())
        if (v->canControl && v->isLive()) return v;
    return nullptr;
}

AutoplayBot::Result AutoplayBot::drive(World& world, const AutoplayRoute::Step& s) {
    const VehicleController* v = machine(world);
    if (!v) {
        // Notes when the machine was first missed, so a short gap without a controllable one does
        // not fail the step.
        if (noMachineSince_ < 0) noMachineSince_ = world.time().realTime;
        if (world.time().realTime - noMachineSince_ > kNoMachineGrace)
            fail(s.label() + ": nothing to drive (no controllable VehicleController)");
        return Result::Going;
    }
    noMachineSince_ = -1;
    const SceneObject* target = stepObjects_[step_].get();
    if (s.namesObject() && !target) {
        fail(s.label() + ": its object is gone");
        return Result::Going;
    }
    const Vec2 goal = flat(target ? target->position() : s.point);
    const Vec2 at = flat(v->object().position());
    const float radius = s.value > 0 ? s.value : kArrival;
    const Vec2 ahead = groundDirection(v->object().forward());
    const Vec2 to = goal - at;
    // Passing beside the point counts as reaching it, rather than circling back for it.
    const bool passed = glm::dot(to, ahead) < 0 && glm::length(to) < 2 * radius;
    if (glm::length(to) <= radius || passed) return Result::Done;
    steerTowards(*v, goal, route_->cruiseSpeed);
    return Result::Going;
}

AutoplayBot::Result AutoplayBot::couple(World& world, const AutoplayRoute::Step& s) {
    const SceneObject* implement = stepObjects_[step_].get();
    // The implement going away or inactive is what ends this step; being close to it is not
    // enough.
    if (!implement || !implement->activeInScene()) return Result::Done;
    const VehicleController* v = machine(world);
    if (!v) return drive(world, s);  // reports the missing machine
    const Vec2 goal = flat(implement->position());
    // Within 8 m the approach drops to turning speed.
    const bool near = glm::length(goal - flat(v->object().position())) < 8;
    steerTowards(*v, goal, near ? route_->turnSpeed : route_->cruiseSpeed);
    return Result::Going;
}

AutoplayBot::Result AutoplayBot::press(World& world, const AutoplayRoute::Step& s) {
    // Tried on every frame, so the step ends as soon as the button can be pressed.
    if (InputScript::pressButton(world, s.target)) return Result::Done;
    const SceneObject* button = stepObjects_[step_].get();
    // An object that is shown but cannot be pressed fails at once; only a hidden one is worth
    // waiting for.
    if (button && button->activeInScene()) {
        fail(s.label() + ": the object at '" + s.target + "' has no enabled button to press");
        return Result::Going;
    }
    const double wait = s.value > 0 ? s.value : kPressWait;
    if (world.time().realTime - stepStart_ > wait)
        fail(s.label() + ": the button did not show within " + fixed(wait, 0) + " s");
    return Result::Going;
}

AutoplayBot::Result AutoplayBot::waitFor(World& world, const AutoplayRoute::Step& s, bool active) {
    const SceneObject* o = stepObjects_[step_].get();
    // A destroyed object counts as inactive, so it satisfies WaitInactive and keeps WaitActive
    // waiting.
    if ((o && o->activeInScene()) == active) return Result::Done;
    // With a value of 0 the step has no limit of its own, and only the limit for the whole play
    // ends it.
    if (s.value > 0 && world.time().realTime - stepStart_ > s.value)
        fail(s.label() + ": still " + (active ? "inactive" : "active") + " after " +
             fixed(s.value, 0) + " s");
    return Result::Going;
}

std::optional<std::pair<Vec2, Vec2>> AutoplayBot::fieldBounds(const SceneObject& field,
                                                              float margin) const {
    // Starts inside out, so the first object found sets both corners.
    Vec2 lo(1e30f), hi(-1e30f);
    bool any = false;
    std::vector<const SceneObject*> open{&field};
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        for (size_t i = 0; i < o->childCount(); ++i) {
            const SceneObject* c = o->child(i);
            // Skips the whole subtree, since its children are not pushed either.
            if (!c->activeInScene()) continue;
            lo = glm::min(lo, flat(c->position()));
            hi = glm::max(hi, flat(c->position()));
            any = true;
            open.push_back(c);
        }
    }
    if (!any) return std::nullopt;
    // The bounds come from positions, not sizes, hence the margin: objects at x = 0 and x = 10
    // with margin 0.5 give -0.5 to 10.5. The field object's own position is not counted.
    return std::pair{lo - Vec2(margin), hi + Vec2(margin)};
}

AutoplayBot::Result AutoplayBot::sweep(World& world, const AutoplayRoute::Step& s) {
    const VehicleController* v = machine(world);
    if (!v) return drive(world, s);  // reports the missing machine
    // Planned once, on the step's first frame with a machine; later changes in the field do not
    // move the path.
    if (path_.points.empty()) {
        const Vec2 at = flat(v->object().position());
        Vec2 from = flat(s.point), to = flat(s.corner);
        if (const SceneObject* field = stepObjects_[step_].get()) {
            // A lane width of 3 widens the field by 0.5 m on each side.
            const auto bounds = fieldBounds(*field, s.value / 6);
            if (!bounds) {
                fail(s.label() + ": the field has no shown objects to sweep");
                return Result::Going;
            }
            // From the corner nearest the machine to the one across.
            const auto [lo, hi] = *bounds;
            from = {at.x < (lo.x + hi.x) / 2 ? lo.x : hi.x, at.y < (lo.y + hi.y) / 2 ? lo.y : hi.y};
            // Mirrors `from` through the centre: for bounds (0, 0) to (10, 20) and a machine at
            // (1, 9), from is (0, 0) and this is (10, 20).
            to = lo + hi - from;
        }
        // Radius of the circle driven at full lock: a wheelbase of 2.5 m at 40 degrees gives 2.98
        // m, planned as 3.87 m with the margin. The clamp keeps the tangent away from 0 and from
        // 90 degrees.
        const float tightest =
            v->wheelBase / std::tan(glm::radians(std::clamp(v->maxSteerAngle, 5.0f, 80.0f)));
        path_ = planSweep(from, to, s.value, route_->headland, tightest * kTurnMargin);
        path_.points.insert(path_.points.begin(), at);
        // The way to the first lane counts as a turn, so it is driven slowly and with the short
        // lookahead. Both lists must grow together.
        path_.turning.insert(path_.turning.begin(), true);
        pathAt_ = 0;
    }
    return followPath(*v) ? Result::Done : Result::Going;
}

// ---------------------------------------------------------------------------------------------
// Driving

// Steers for the point `aim` the way a driver tapping the left and right buttons would: the
// wheels' angle that would carry the rear axle on a circle through the point, reached by
// holding the button towards it until the wheels are there. The gas and brake keep the speed.
void AutoplayBot::steerTowards(const VehicleController& v, Vec2 aim, float speedKmh) {
    const SceneObject& o = v.object();
    const Vec2 ahead = groundDirection(o.forward());
    const Vec2 side = groundDirection(o.right());
    // Takes the object's position as midway between the axles.
    const Vec2 rear = flat(o.position()) - ahead * (v.wheelBase / 2);
    const Vec2 to = aim - rear;
    const float x = glm::dot(to, side), z = glm::dot(to, ahead);
    const float maxSteer = std::max(v.maxSteerAngle, 1.0f);
    // Used as it is when the point is not ahead: full lock towards its side, or to the right when
    // it is straight behind.
    float want = sign(x);
    if (z > 0) {
        // The floor keeps the curvature bounded when the point is almost at the axle.
        const float distance = std::max(glm::length(to), 0.5f);
        const float alpha = std::atan2(x, z);
        // Curvature of the circle that leaves the rear axle straight ahead and passes through the
        // point. With x = 3, z = 4 and a wheelbase of 2.5, distance is 5, curvature 0.24 and the
        // wheel angle 31 degrees, which is 0.77 of a 40 degree lock.
        const float curvature = 2 * std::sin(alpha) / distance;
        want = std::clamp(glm::degrees(std::atan(curvature * v.wheelBase)) / maxSteer, -1.0f, 1.0f);
    }
    const float now = v.steerAngle() / maxSteer;
    // Near full lock the button is simply held: the band test below would let go at 0.97 when 1 is
    // wanted. Elsewhere neither button is pressed while the wheels are within the band.
    if (std::abs(want) > 1 - kSteerBand) {
        (want > 0 ? right_ : left_) = true;
    } else if (want > now + kSteerBand) {
        right_ = true;
    } else if (want < now - kSteerBand) {
        left_ = true;
    }
    const float heading = std::abs(std::atan2(x, z));
    // A point more than 30 degrees off the heading caps the speed; the min never raises it.
    if (heading > glm::radians(30.0f)) speedKmh = std::min(speedKmh, route_->turnSpeed);
    const float speed = v.forwardSpeedKmh();
    // The gap between the two tests stops gas and brake from alternating: for a target of 20 km/h
    // it gives gas below 19.5, brakes above 23 and coasts between.
    gas_ = speed < speedKmh - 0.5f;
    brake_ = speed > speedKmh + 3;
}

void AutoplayBot::stop() {
    gas_ = left_ = right_ = false;
    // Brakes only when the route holds no pedal, so a Hold of the gas is not fought by the brake.
    brake_ = std::none_of(routePedals_.begin(), routePedals_.end(), [](bool b) { return b; });
}

// Follows path_ from the stretch nearest the rear axle: steers at a point a little ahead on
// it, slower in turns and just before them. True once the end is reached.
bool AutoplayBot::followPath(const VehicleController& v) {
    const std::vector<Vec2>& pts = path_.points;
    const SceneObject& o = v.object();
    const Vec2 ahead = groundDirection(o.forward());
    const Vec2 rear = flat(o.position()) - ahead * (v.wheelBase / 2);
    const size_t last = pts.size() - 1;
    if (last == 0) return true;
    // The nearest stretch among the next few, so that a path passing near itself is not skipped.
    float best = 1e30f, bestT = 0;
    size_t bestAt = pathAt_;
    // Looks at no more than six stretches, starting from the current one, so progress along the
    // path never goes backwards.
    for (size_t k = pathAt_; k < std::min(last, pathAt_ + 6); ++k) {
        const Vec2 seg = pts[k + 1] - pts[k];
        const float len2 = glm::dot(seg, seg);
        // How far along the stretch the axle's nearest point lies, from 0 to 1. A stretch of no
        // length counts as done, which avoids dividing by zero.
        const float t = len2 > 0 ? std::clamp(glm::dot(rear - pts[k], seg) / len2, 0.0f, 1.0f) : 1;
        const float d = glm::length(pts[k] + seg * t - rear);
        // Asks for a clear gain, so at a point shared by two stretches the earlier one is kept.
        if (d < best - 1e-3f) best = d, bestT = t, bestAt = k;
    }
    pathAt_ = bestAt;
    if (pathAt_ + 1 == last && bestT >= 0.999f) return true;
    // Ends a little early rather than circling for the last point. Only the last three stretches
    // qualify, so a lane that passes near the end sooner does not finish the path.
    if (glm::length(pts[last] - flat(o.position())) < 1.5f && pathAt_ + 3 >= last) return true;
    // The point to steer at, a lookahead along the path; and whether a turn comes up soon.
    const float lookahead = path_.turning[pathAt_] ? kTurnLookahead : kLaneLookahead;
    Vec2 from = pts[pathAt_] + (pts[pathAt_ + 1] - pts[pathAt_]) * bestT;
    // Stays the aim when less than the lookahead is left of the path.
    Vec2 aim = pts[last];
    bool aimed = false;
    bool turnSoon = path_.turning[pathAt_];
    float walked = 0;
    // Goes on after the aim is found until a turn turns up or 6 m have been walked, since the aim
    // alone does not settle the speed.
    for (size_t k = pathAt_; k < last && (!aimed || (!turnSoon && walked < kSlowAhead)); ++k) {
        if (k > pathAt_ && path_.turning[k] && walked < kSlowAhead) turnSoon = true;
        const float len = glm::length(pts[k + 1] - from);
        if (!aimed && walked + len >= lookahead) {
            // With 2 m left of this stretch, a lookahead of 4.5 puts the aim 2.5 m into the next
            // one, if that is long enough.
            aim = from + (pts[k + 1] - from) * ((lookahead - walked) / std::max(len, 1e-6f));
            aimed = true;
        }
        walked += len;
        from = pts[k + 1];
    }
    steerTowards(v, aim, turnSoon ? route_->turnSpeed : route_->cruiseSpeed);
    return false;
}

void AutoplayBot::applyPedals(InputState& input) {
    // The bot's own driving never asks for reverse; only a route's Hold step can.
    const std::array<bool, 5> mine{gas_, brake_, false, left_, right_};
    for (size_t p = 0; p < kPedals.size(); ++p) {
        const bool want = mine[p] || routePedals_[p];
        // Only changes are sent, so a pedal is pressed once and released once however many frames
        // it is held.
        if (want == held_[p]) continue;
        want ? input.holdPedal(kPedals[p]) : input.releasePedal(kPedals[p]);
        held_[p] = want;
    }
}

}  // namespace fw
