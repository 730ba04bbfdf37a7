#include "level/RouteGuide.h"

#include <cmath>
#include <limits>

#include "level/FuelSystem.h"
#include "level/GameCompleteScript.h"
#include "physics/Collider.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSystem.h"

FW_DEFINE_BEHAVIOUR(RouteGuide)
void RouteGuide::describe(fw::Describe<RouteGuide>& d) {
    d.field("map", &RouteGuide::map)
        .field("marker", &RouteGuide::marker)
        .field("arrow", &RouteGuide::arrow)
        .field("hint", &RouteGuide::hint)
        .field("direction", &RouteGuide::direction)
        .field("fuelPump", &RouteGuide::fuelPump)
        .field("fuelHint", &RouteGuide::fuelHint)
        .field("finishHint", &RouteGuide::finishHint)
        .field("turnHint", &RouteGuide::turnHint)
        .field("blockedHint", &RouteGuide::blockedHint)
        .field("lowFuel", &RouteGuide::lowFuel)
        .range(0, 1)
        .field("arrowHeight", &RouteGuide::arrowHeight)
        .range(0, 100)
        .field("arrowHideNear", &RouteGuide::arrowHideNear)
        .range(0, 1000)
        .field("blockedAfter", &RouteGuide::blockedAfter)
        .range(0, 60);
}

namespace {

using Kind = RouteStep::Kind;
using fw::SceneObject;
using fw::Vec3;

constexpr float kMinArrival = 4;    // metres: a player need not hit the bot's exact point
constexpr float kRefilled = 0.95f;  // a share of the tank that ends the run to the pump
constexpr float kBehindCost = 12;   // metres added to a field object behind the machine
constexpr float kSidewaysCost = 6;  // metres added for one turned fully to the side
constexpr float kBehind = 135;      // degrees off the heading from which a place lies behind
constexpr float kStanding = 1;      // km/h: slower than this the machine stands
// Ahead, then clockwise: the arrow for each eighth of the turn from the heading.
constexpr const char* kArrows[8] = {"\u2191", "\u2197", "\u2192", "\u2198",
                                    "\u2193", "\u2199", "\u2190", "\u2196"};

float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

bool shown(const SceneObject* o) {
    return o && o->activeInScene();
}

bool timingOnly(Kind k) {
    return k == Kind::Hold || k == Kind::Release || k == Kind::Wait;
}

}  // namespace

bool RouteGuide::findRoute() {
    AutoplayRoute* route = world().findComponent<AutoplayRoute>();
    if (route == route_.get()) return route != nullptr;
    route_ = route;
    objects_.clear();
    seen_.clear();
    next_ = 0;
    if (!route) return false;
    for (const RouteStep& s : route->steps)
        objects_.emplace_back(s.namesObject() ? world().findPath(s.target) : nullptr);
    seen_.assign(route->steps.size(), false);
    presses_.assign(route->steps.size(), 0);  // the scene's buttons count from its load
    return true;
}

// A step already passed whose state went back (an implement dropped, a start button shown
// again) is the next thing to do once more.
void RouteGuide::goBack() {
    for (size_t i = 0; i < next_ && i < objects_.size(); ++i) {
        const Kind k = route_->steps[i].kind;
        if ((k == Kind::Couple && shown(objects_[i].get())) ||
            (k == Kind::Press && pressShown(i) && !effectShows(i + 1))) {
            next_ = i;
            // The presses after it are to be seen anew before they count as pressed.
            for (size_t j = i + 1; j < seen_.size(); ++j) seen_[j] = false;
            return;
        }
    }
}

// Whether step i's button has been pressed since the last look.
bool RouteGuide::pressed(size_t i) {
    const SceneObject* o = objects_[i].get();
    const fw::Button* button = o ? o->component<fw::Button>() : nullptr;
    if (route_->steps[i].kind != Kind::Press || !button || button->presses() == presses_[i])
        return false;
    presses_[i] = button->presses();
    return true;
}

bool RouteGuide::pressShown(size_t i) const {
    const SceneObject* button = objects_[i].get();
    return route_->steps[i].kind == Kind::Press && shown(button);
}

bool RouteGuide::stepDone(size_t i, Vec3 at, Vec3 ahead) {
    const RouteStep& s = route_->steps[i];
    const SceneObject* o = objects_[i].get();
    if (timingOnly(s.kind)) return true;
    switch (s.kind) {
        case Kind::Press:
            return (seen_[i] && !shown(o)) || effectShows(i + 1);
        case Kind::Couple:
            return !shown(o);
        case Kind::Drive:
            return driveRunDone(i, at);
        case Kind::Sweep: {
            Vec3 unused;
            return place(i, at, ahead, unused).empty();
        }
        case Kind::WaitActive:
            return shown(o);
        case Kind::WaitInactive:
            return !shown(o);
        default:
            return true;
    }
}

// Whether step i waits for what the press before it does (a button that stays on screen, as
// the machine switch) and that has come about.
bool RouteGuide::effectShows(size_t i) const {
    if (i >= route_->steps.size()) return false;
    const Kind k = route_->steps[i].kind;
    if (k != Kind::WaitActive && k != Kind::WaitInactive) return false;
    return shown(objects_[i].get()) == (k == Kind::WaitActive);
}

// The drive steps from i on, up to the next step of another kind: one of them reached, or
// the press that follows them showing its button, passes all before it.
bool RouteGuide::driveRunDone(size_t i, Vec3 at) {
    const auto& steps = route_->steps;
    for (size_t j = i; j < steps.size(); ++j) {
        const RouteStep& s = steps[j];
        if (s.kind == Kind::Press) return pressShown(j);
        if (s.kind != Kind::Drive) return false;
        const SceneObject* o = objects_[j].get();
        if (s.namesObject() && !o) continue;
        const Vec3 goal = o ? o->position() : s.point;
        if (flatDistance(goal, at) <= std::max(s.radius, kMinArrival)) return true;
    }
    return false;
}

// Where step i points, in `out`; "" when it points nowhere (a press, a field all done).
std::string RouteGuide::place(size_t i, Vec3 at, Vec3 ahead, Vec3& out) const {
    const RouteStep& s = route_->steps[i];
    const SceneObject* o = objects_[i].get();
    switch (s.kind) {
        case Kind::Couple:
            if (!shown(o)) return "";
            out = o->position();
            return "at";
        case Kind::Drive:
            if (s.namesObject() && !o) return "";
            out = o ? o->position() : s.point;
            return "at";
        case Kind::Sweep: {
            if (!o) return "";
            float best = std::numeric_limits<float>::max();
            for (size_t c = 0; c < o->childCount(); ++c) {
                const SceneObject* crop = o->child(c);
                if (!shown(crop)) continue;
                const Vec3 to = crop->position() - at;
                const float d = std::hypot(to.x, to.z);
                const float along = d > 1e-3f ? (to.x * ahead.x + to.z * ahead.z) / d : 1;
                const float cost = d + kSidewaysCost * (1 - along) + (along < 0 ? kBehindCost : 0);
                if (cost < best) {
                    best = cost;
                    out = crop->position();
                }
            }
            return best < std::numeric_limits<float>::max() ? "at" : "";
        }
        default:
            return "";
    }
}

bool RouteGuide::lowOnFuel(const SceneObject& machine) {
    const FuelSystem* fuel = machine.component<FuelSystem>();
    if (!fuel || !fuelPump || fuel->maxFuel <= 0) {
        fuelRun_ = false;
        return false;
    }
    const float share = fuel->startFuel / fuel->maxFuel;
    if (share < lowFuel) fuelRun_ = true;
    if (share >= kRefilled) fuelRun_ = false;
    return fuelRun_;
}

// The gas held, neither brake nor reverse, and the machine standing: long enough, and
// something is in its way.
void RouteGuide::noteBlocked(const SceneObject* machine, float dt) {
    const fw::VehicleSystem* pedals = world().service<fw::VehicleSystem>();
    const auto* vehicle = machine ? machine->component<fw::VehicleController>() : nullptr;
    const bool pushing = pedals && vehicle && vehicle->canControl &&
                         pedals->held(fw::Control::Gas) && !pedals->held(fw::Control::Brake) &&
                         !pedals->held(fw::Control::Reverse) && vehicle->speedKmh() < kStanding;
    pushing_ = pushing ? pushing_ + dt : 0.0f;
    blocked_ = pushing && pushing_ >= blockedAfter;
}

void RouteGuide::onFrame(const fw::FrameTime& t) {
    hasTarget_ = false;
    pressNow_ = nullptr;
    hintText_.clear();
    const SceneObject* machine = map ? map->player.get() : nullptr;
    if (findRoute()) {
        // Every press shown is noted at once: a button pressed soon after it shows (the
        // objective's OK, before any machine is chosen) counts as pressed.
        for (size_t i = 0; i < seen_.size(); ++i) {
            const bool pressedNow = pressed(i);  // looked at every frame, to keep its count
            seen_[i] = seen_[i] || pressShown(i) || pressedNow;
        }
        const Vec3 at = machine ? machine->position() : Vec3(0);
        const Vec3 ahead = machine ? machine->forward() : Vec3(0, 0, 1);
        goBack();
        advance(machine != nullptr, at, ahead);
        if (next_ < route_->steps.size()) point(machine != nullptr, at, ahead);
    } else if (machine) {
        hasTarget_ = finish(target_);
        if (hasTarget_) hintText_ = finishHint;
    }
    if (machine && lowOnFuel(*machine)) {
        target_ = fuelPump->position();
        hasTarget_ = true;
        pressNow_ = nullptr;
        hintText_ = fuelHint;
    }
    noteBlocked(machine, t.dt);
    if (blocked_) hintText_ = blockedHint;
    show(machine);
}

// A level with no route is played to its finish: the level-complete trigger shown (the
// complete dialog carries the same component, for its buttons, but no trigger volume).
bool RouteGuide::finish(Vec3& out) const {
    for (GameCompleteScript* c : world().findComponents<GameCompleteScript>()) {
        const auto* volume = c->object().component<fw::Collider>();
        if (!volume || !volume->isTrigger) continue;
        out = c->object().position();
        return true;
    }
    return false;
}

// Past the steps done; without a machine, not past a step that needs one to be done.
void RouteGuide::advance(bool haveMachine, Vec3 at, Vec3 ahead) {
    const auto& steps = route_->steps;
    while (next_ < steps.size()) {
        const Kind k = steps[next_].kind;
        if (!haveMachine && (k == Kind::Drive || k == Kind::Sweep)) return;
        if (!stepDone(next_, at, ahead)) return;
        ++next_;
    }
}

// The next step's button, or its place; a press not yet shown waits at the place before it
// (the gate).
void RouteGuide::point(bool haveMachine, Vec3 at, Vec3 ahead) {
    const RouteStep& s = route_->steps[next_];
    hintText_ = s.hint;
    if (s.kind == Kind::Press && shown(objects_[next_].get())) {
        pressNow_ = objects_[next_].get();
        return;
    }
    if (!haveMachine) return;
    for (size_t j = next_ + 1; !hasTarget_ && j-- > 0;)
        hasTarget_ = !place(j, at, ahead, target_).empty();
}

// Degrees from the machine's heading to the place, positive to the right.
float RouteGuide::bearing(const SceneObject& machine) const {
    const Vec3 to = target_ - machine.position();
    const Vec3 f = machine.forward(), r = machine.right();
    return glm::degrees(std::atan2(to.x * r.x + to.z * r.z, to.x * f.x + to.z * f.z));
}

void RouteGuide::show(const SceneObject* machine) {
    const bool behind = hasTarget_ && machine && std::abs(bearing(*machine)) > kBehind;
    if (behind && !pressNow_ && !blocked_) hintText_ = turnHint;
    showDirection(machine);
    if (marker) {
        if (marker->switchedOn() != hasTarget_) marker->setActive(hasTarget_);
        if (hasTarget_) marker->setPosition({target_.x, 0, target_.z});
    }
    if (arrow) {
        const bool far = hasTarget_ && machine && !behind &&
                         flatDistance(machine->position(), target_) > arrowHideNear;
        if (arrow->switchedOn() != far) arrow->setActive(far);
        if (far) {
            const Vec3 at = machine->position();
            const float yaw = glm::degrees(std::atan2(target_.x - at.x, target_.z - at.z));
            arrow->setPosition(at + Vec3(0, arrowHeight, 0));
            arrow->setRotation(fw::quatFromEulerDegrees({0, yaw, 0}));
        }
    }
    if (hint && hint->text != hintText_) hint->text = hintText_;
    if (hint) {
        SceneObject& line = hint->object();
        if (line.switchedOn() == hintText_.empty()) line.setActive(!hintText_.empty());
    }
}

void RouteGuide::showDirection(const SceneObject* machine) {
    if (!direction) return;
    const bool shows = hasTarget_ && machine && !pressNow_;
    SceneObject& glyph = direction->object();
    if (glyph.switchedOn() != shows) glyph.setActive(shows);
    if (!shows) return;
    const int eighth = static_cast<int>(std::lround(bearing(*machine) / 45.0f));
    const char* arrow = kArrows[((eighth % 8) + 8) % 8];
    if (direction->text != arrow) direction->text = arrow;
}
