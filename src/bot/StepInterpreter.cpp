/*
 * Plays a route as a small state machine: load() resolves the objects the steps name, and run()
 * then works on the step at index_ each frame, moving on for as long as steps report Done. Driving
 * steps turn the machine's pose and a goal into controls_ through the steering code, while the
 * others stand on the brake and press buttons, set pedals or wait. state_ belongs to the running
 * step and is wiped between steps, whereas routePedals_ and passing_ outlive them. The first fault
 * stops progress with index_ still on the failing step, so its label can be reported.
 */
#include "bot/StepInterpreter.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "bot/TrafficWatch.h"
#include "farm/VehicleCameraController.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "vehicle/VehicleController.h"

namespace bot {
namespace {

using fw::SceneObject;
using fw::Vec2;
using fw::Vec3;
using Kind = RouteStep::Kind;

constexpr float kArrival = 2;          // metres, a drive step's default
constexpr double kPressWait = 10;      // seconds a press waits for its button to show
constexpr double kNoMachineGrace = 2;  // seconds a driving step waits for a machine

Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}

// A direction on the ground; a machine never points straight up or down.
Vec2 groundDirection(Vec3 v) {
    const Vec2 d = flat(v);
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : Vec2(0, 1);
}

// Whole seconds for the fault messages: 10.0 gives "10".
std::string seconds(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

MachinePose poseOf(const fw::VehicleController& v) {
    const SceneObject& o = v.object();
    return {.position = flat(o.position()),
            .ahead = groundDirection(o.forward()),
            .side = groundDirection(o.right()),
            .wheelBase = v.wheelBase,
            .maxSteerAngle = v.maxSteerAngle,
            .steerAngle = v.steerAngle(),
            .speedKmh = v.forwardSpeedKmh()};
}

// The ground rectangle round the shown descendants of `field`, `margin` wider on every side.
std::optional<std::pair<Vec2, Vec2>> fieldBounds(const SceneObject& field, float margin) {
    // The bounds start inside out, so the first position found replaces both corners.
    Vec2 lo(1e30f), hi(-1e30f);
    bool any = false;
    std::vector<const SceneObject*> open{&field};
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        // The field's own position does not count, and a hidden child takes its whole subtree out,
        // because it is never put on the open list.
        for (size_t i = 0; i < o->childCount(); ++i) {
            const SceneObject* c = o->child(i);
            if (!c->activeInScene()) continue;
            lo = glm::min(lo, flat(c->position()));
            hi = glm::max(hi, flat(c->position()));
            any = true;
            open.push_back(c);
        }
    }
    if (!any) return std::nullopt;
    return std::pair{lo - Vec2(margin), hi + Vec2(margin)};
}

// Presses the first live button on the object at `path`; false when there is none shown.
bool pressButtonAt(fw::World& world, const std::string& path) {
    SceneObject* o = world.findPath(path);
    if (!o || !o->activeInScene()) return false;
    for (const auto& c : o->components()) {
        if (auto* button = dynamic_cast<fw::Button*>(c.get()); button && button->isLive()) {
            button->press();
            return true;
        }
    }
    return false;
}

}  // namespace

fw::VehicleController* drivenMachine(fw::World& world) {
    // The camera's vehicle must pass this test too; one that cannot be controlled just now falls
    // through to the search below.
    auto drivable = [](fw::VehicleController* v) { return v && v->canControl && v->isLive(); };
    if (VehicleCameraController* cam = VehicleCameraController::instance.get())
        if (cam->CurrentVehicle)
            if (auto* v = cam->CurrentVehicle->component<fw::VehicleController>(); drivable(v))
                return v;
    for (fw::VehicleController* v : world.findComponents<fw::VehicleController>())
        if (drivable(v)) return v;
    return nullptr;
}

std::string StepInterpreter::load(fw::World& world, const AutoplayRoute& route) {
    *this = {};
    if (std::string error = route.fault(); !error.empty()) return error;
    for (size_t i = 0; i < route.steps.size(); ++i) {
        const RouteStep& s = route.steps[i];
        SceneObject* o = s.namesObject() ? world.findPath(s.target) : nullptr;
        if (s.namesObject() && !o)
            return s.label(static_cast<int>(i) + 1) + " names nothing: no object at '" + s.target +
                   "'";
        // Steps that name no object get an empty entry, which keeps objects_ in line with steps_
        // so that index_ serves both.
        objects_.emplace_back(o);
    }
    // The steps are stored only after all of them have resolved. A failed load therefore leaves
    // steps_ empty and done() true, and the error is told by the returned text, not by fault().
    steps_ = route.steps;
    speeds_ = {.cruiseKmh = route.cruiseSpeed, .turnKmh = route.turnSpeed};
    headland_ = route.headland;
    turnMargin_ = route.turnMargin;
    return "";
}

Controls StepInterpreter::run(fw::World& world) {
    // Nothing is carried over from the last frame: a button stays held only if the step asks for
    // it again. After a fault the loop is skipped and all controls come back released.
    controls_ = {};
    // Two presses followed by a drive can all begin in one frame, the loop stopping at the drive.
    // The bound of 32 limits how many steps one frame may finish; the rest go on in the next.
    for (int n = 0; fault_.empty() && !done() && n < 32; ++n) {
        if (runStep(world) == Result::Going) break;
        ++index_;
        state_ = {};
    }
    if (done()) controls_ = standStill();
    return controls_;
}

std::string StepInterpreter::currentLabel() const {
    return done() ? "" : steps_[index_].label(stepNumber());
}

std::string StepInterpreter::currentStage() const {
    // Walks backwards from the running step: at index_ 2 of 5, i starts at 3 and the body looks at
    // steps 2, 1 and 0. When done, the min starts it at the last step.
    for (size_t i = std::min(index_ + 1, steps_.size()); i-- > 0;)
        if (std::string stage = steps_[i].stageName(); !stage.empty()) return stage;
    return "";
}

Controls StepInterpreter::standStill() const {
    return {.brake =
                std::none_of(routePedals_.begin(), routePedals_.end(), [](bool b) { return b; })};
}

// Keeps the first message and answers Going, so run() leaves its loop without advancing index_.
StepInterpreter::Result StepInterpreter::faulted(std::string why) {
    if (fault_.empty()) fault_ = std::move(why);
    return Result::Going;
}

StepInterpreter::Result StepInterpreter::runStep(fw::World& world) {
    const RouteStep& s = steps_[index_];
    // The clocks start when the step first runs, not when it is reached by skipTo(), so its time
    // limits count from here.
    if (!state_.started) {
        state_.started = true;
        state_.realStart = world.time().realTime;
        state_.gameStart = world.time().gameTime;
    }
    const bool drives = s.kind == Kind::Drive || s.kind == Kind::Couple || s.kind == Kind::Sweep;
    // Driving steps start from released controls instead, and keep them so while no machine is
    // found.
    if (!drives) controls_ = standStill();
    switch (s.kind) {
        case Kind::Drive:
            return drive(world, s);
        case Kind::Couple:
            return couple(world);
        case Kind::Press:
            return press(world, s);
        case Kind::Hold:
        case Kind::Release:
            return holdPedal(s);
        case Kind::Sweep:
            return sweep(world, s);
        // A wait is measured in game time, while the limits on presses and on objects showing or
        // hiding use run time.
        case Kind::Wait:
            return world.time().gameTime - state_.gameStart >= s.seconds ? Result::Done
                                                                         : Result::Going;
        case Kind::WaitActive:
            return waitFor(world, s, true);
        case Kind::WaitInactive:
            return waitFor(world, s, false);
    }
    return Result::Done;
}

const fw::VehicleController* StepInterpreter::machineFor(fw::World& world) {
    const fw::VehicleController* v = drivenMachine(world);
    const double now = world.time().realTime;
    if (v) {
        // A machine seen again resets the grace. One missing from run time 10 on faults after 12,
        // and until then the callers just get nullptr and stay Going.
        state_.noMachineSince = -1;
        return v;
    }
    if (state_.noMachineSince < 0) state_.noMachineSince = now;
    if (now - state_.noMachineSince > kNoMachineGrace)
        faulted(currentLabel() + ": nothing to drive (no controllable VehicleController)");
    return nullptr;
}

StepInterpreter::Result StepInterpreter::drive(fw::World& world, const RouteStep& s) {
    const fw::VehicleController* v = machineFor(world);
    if (!v) return Result::Going;
    const SceneObject* target = objects_[index_].get();
    if (s.namesObject() && !target) return faulted(currentLabel() + ": its object is gone");
    const MachinePose pose = poseOf(*v);
    // The target's position is read anew each frame, so a moving object is followed.
    const Vec2 goal = flat(target ? target->position() : s.point);
    // The radius also sets how far behind a missed point may lie: with the default of 2 m, a point
    // behind the machine and less than 4 m away counts as reached.
    const float radius = s.radius > 0 ? s.radius : kArrival;
    const Vec2 to = goal - pose.position;
    // Passing beside the point counts as reaching it, rather than circling back for it.
    const bool passed = glm::dot(to, pose.ahead) < 0 && glm::length(to) < 2 * radius;
    if (glm::length(to) <= radius || passed) return Result::Done;
    controls_ =
        steerTowards(pose, aimPastTraffic(world, pose, goal, target), speeds_.cruiseKmh, speeds_);
    // Looked up again after the aim, as that may have just chosen the car in passing_. A blocker
    // replaces the controls altogether, dropping gas and steering along with setting the brake.
    if (trafficAhead(world, pose, target, passing_.get()).blocker) controls_ = {.brake = true};
    return Result::Going;
}

// A slow car in the way is overtaken a lane to the left when that lane is clear; the machine
// pulls back in once the car is well behind it.
Vec2 StepInterpreter::aimPastTraffic(fw::World& world, const MachinePose& pose, Vec2 goal,
                                     const SceneObject* target) {
    // The car is let go once it is hidden or far enough behind; the search below may then pick
    // another in the same frame.
    if (const SceneObject* car = passing_.get()) {
        const Vec2 to = flat(car->position()) - pose.position;
        if (!car->activeInScene() || glm::dot(to, pose.ahead) < -kPassedBehind) passing_ = nullptr;
    }
    if (!passing_) {
        const Traffic t = trafficAhead(world, pose, target);
        if (!t.blocker || !t.canPass) return goal;
        passing_ = t.blocker;
    }
    const Vec2 way = goal - pose.position;
    const float length = glm::length(way);
    if (length < 1e-3f) return goal;
    // For a way of (0, 10), straight along z, this gives (-1, 0), opposite to a right side of (1,
    // 0). The length check above keeps the division from zero.
    const Vec2 left = Vec2(-way.y, way.x) / length;
    return goal + left * kPassingShift;
}

StepInterpreter::Result StepInterpreter::couple(fw::World& world) {
    const SceneObject* implement = objects_[index_].get();
    // Coupling is recognised by the implement being hidden or gone, not by distance, so the
    // machine keeps steering at it until then.
    if (!implement || !implement->activeInScene()) return Result::Done;
    const fw::VehicleController* v = machineFor(world);
    if (!v) return Result::Going;
    const MachinePose pose = poseOf(*v);
    const Vec2 goal = flat(implement->position());
    const bool near = glm::length(goal - pose.position) < 8;
    controls_ = steerTowards(pose, goal, near ? speeds_.turnKmh : speeds_.cruiseKmh, speeds_);
    return Result::Going;
}

StepInterpreter::Result StepInterpreter::press(fw::World& world, const RouteStep& s) {
    // The path is looked up afresh here, then the object found at load decides what a miss means:
    // shown without a live button is a fault at once, hidden is waited for.
    if (pressButtonAt(world, s.target)) return Result::Done;
    const SceneObject* button = objects_[index_].get();
    if (button && button->activeInScene())
        return faulted(currentLabel() + ": the object at '" + s.target +
                       "' has no enabled button to press");
    const double wait = s.seconds > 0 ? s.seconds : kPressWait;
    if (world.time().realTime - state_.realStart > wait)
        return faulted(currentLabel() + ": the button did not show within " + seconds(wait) + " s");
    return Result::Going;
}

StepInterpreter::Result StepInterpreter::holdPedal(const RouteStep& s) {
    const std::string_view name = RouteStep::pedalName(s.pedal);
    // Only the flag changes, and it stays set across later steps until a release step or
    // releaseRoutePedals() clears it. While one is set, standStill() leaves the brake off.
    for (size_t p = 0; p < kPedals.size(); ++p)
        if (name == kPedals[p]) routePedals_[p] = s.kind == Kind::Hold;
    return Result::Done;
}

StepInterpreter::Result StepInterpreter::waitFor(fw::World& world, const RouteStep& s,
                                                 bool active) {
    const SceneObject* o = objects_[index_].get();
    // An object that is gone counts as inactive. With no seconds given, the wait has no limit.
    if ((o && o->activeInScene()) == active) return Result::Done;
    if (s.seconds > 0 && world.time().realTime - state_.realStart > s.seconds)
        return faulted(currentLabel() + ": still " + (active ? "inactive" : "active") + " after " +
                       seconds(s.seconds) + " s");
    return Result::Going;
}

StepInterpreter::Result StepInterpreter::sweep(fw::World& world, const RouteStep& s) {
    const fw::VehicleController* v = machineFor(world);
    if (!v) return Result::Going;
    const MachinePose pose = poseOf(*v);
    // The path is planned once, from the pose at that moment, and kept in state_; objects of the
    // field that vanish during the sweep do not alter it.
    if (state_.path.empty()) {
        const SceneObject* field = objects_[index_].get();
        if (s.namesObject() && !field) return faulted(currentLabel() + ": its object is gone");
        Vec2 from = flat(s.from), to = flat(s.to);
        // A rectangle given is the route's own way over the field; the field's objects then
        // only tell the player's guidance where the next one lies.
        if (field && !(RouteStep::given(s.from) && RouteStep::given(s.to))) {
            const auto bounds = fieldBounds(*field, s.lane / 6);
            if (!bounds)
                return faulted(currentLabel() + ": the field has no shown objects to sweep");
            // From the corner nearest the machine to the one across.
            const auto [lo, hi] = *bounds;
            const Vec2 at = pose.position;
            // With bounds (0, 0) to (40, 20) and the machine at (35, 2), from is (40, 0) and to
            // becomes (0, 20).
            from = {at.x < (lo.x + hi.x) / 2 ? lo.x : hi.x, at.y < (lo.y + hi.y) / 2 ? lo.y : hi.y};
            to = lo + hi - from;
        }
        // A wheelbase of 2.6 m at 35 degrees of lock turns in about 3.7 m; a margin of 1.3 makes
        // that 4.8 m for the planner.
        GroundPath path = planSweep(from, to, s.lane, headland_, tightestTurn(pose) * turnMargin_);
        // The path begins at the machine, so the way to the first lane is followed too. Both lists
        // must grow together, as they share an index, and the true makes this approach run at
        // turning speed.
        path.points.insert(path.points.begin(), pose.position);
        path.turning.insert(path.turning.begin(), true);
        state_.path = PathFollower(std::move(path));
    }
    const std::optional<Controls> c = state_.path.follow(pose, speeds_);
    if (!c) return Result::Done;
    controls_ = *c;
    return Result::Going;
}

}  // namespace bot
