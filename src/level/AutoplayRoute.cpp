#include "level/AutoplayRoute.h"

#include <array>
#include <cmath>
#include <string_view>

FW_DEFINE_BEHAVIOUR(AutoplayRoute)
void AutoplayRoute::describe(fw::Describe<AutoplayRoute>& d) {
    d.field("steps", &AutoplayRoute::steps)
        .field("targets", &AutoplayRoute::targets)
        .field("points", &AutoplayRoute::points)
        .field("corners", &AutoplayRoute::corners)
        .field("values", &AutoplayRoute::values)
        .field("cruiseSpeed", &AutoplayRoute::cruiseSpeed)
        .field("turnSpeed", &AutoplayRoute::turnSpeed)
        .field("headland", &AutoplayRoute::headland)
        .field("timeLimit", &AutoplayRoute::timeLimit)
        .field("progressText", &AutoplayRoute::progressText);
}

namespace {

using Kind = AutoplayRoute::Step::Kind;

struct KindInfo {
    std::string_view name;
    Kind kind;
};
constexpr std::array<KindInfo, 9> kKinds{{{"drive", Kind::Drive},
                                          {"couple", Kind::Couple},
                                          {"press", Kind::Press},
                                          {"hold", Kind::Hold},
                                          {"release", Kind::Release},
                                          {"sweep", Kind::Sweep},
                                          {"wait", Kind::Wait},
                                          {"waitActive", Kind::WaitActive},
                                          {"waitInactive", Kind::WaitInactive}}};
constexpr std::array<std::string_view, 5> kPedals{"gas", "brake", "reverse", "left", "right"};

template <class T>
T at(const std::vector<T>& list, size_t i) {
    return i < list.size() ? list[i] : T{};
}

bool finite(fw::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What is wrong with a step, or "" when nothing is.
std::string fault(const AutoplayRoute::Step& s, bool hasPoint, bool hasCorner) {
    if (!std::isfinite(s.value) || !finite(s.point) || !finite(s.corner))
        return "its numbers must be finite";
    switch (s.kind) {
        case Kind::Drive:
            if (s.target.empty() && !hasPoint)
                return "needs an object in targets or a point in points";
            break;
        case Kind::Couple:
        case Kind::Press:
        case Kind::WaitActive:
        case Kind::WaitInactive:
            if (s.target.empty()) return "needs an object path in targets";
            break;
        case Kind::Hold:
        case Kind::Release:
            for (std::string_view p : kPedals)
                if (s.target == p) return "";
            return "needs a pedal in targets (gas, brake, reverse, left or right), not '" +
                   s.target + "'";
        case Kind::Sweep:
            if (s.value <= 0) return "needs a lane width above 0 in values";
            if (s.target.empty() && !(hasPoint && hasCorner))
                return "needs a field object in targets, or a rectangle in points and corners";
            break;
        case Kind::Wait:
            break;
    }
    if (s.value < 0) return "values must not be negative";
    return "";
}

}  // namespace

const char* AutoplayRoute::kindName(Step::Kind kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k.name.data();
    return "?";
}

std::string AutoplayRoute::Step::label() const {
    std::string out = "step " + std::to_string(index) + " (" + kindName(kind);
    if (!target.empty()) out += " " + target;
    return out + ")";
}

bool AutoplayRoute::Step::namesObject() const {
    return !target.empty() && kind != Kind::Hold && kind != Kind::Release;
}

std::optional<std::vector<AutoplayRoute::Step>> AutoplayRoute::plan(std::string& error) const {
    if (steps.empty()) {
        error = "the route has no steps";
        return std::nullopt;
    }
    const bool speeds =
        std::isfinite(cruiseSpeed) && std::isfinite(turnSpeed) && cruiseSpeed > 0 && turnSpeed > 0;
    if (!speeds || !std::isfinite(headland) || headland < 0 || !std::isfinite(timeLimit) ||
        timeLimit < 0) {
        error =
            "the route's cruiseSpeed and turnSpeed must be above 0, headland and timeLimit "
            "0 or more";
        return std::nullopt;
    }
    std::vector<Step> out;
    for (size_t i = 0; i < steps.size(); ++i) {
        Step s;
        s.index = static_cast<int>(i) + 1;
        const KindInfo* known = nullptr;
        for (const KindInfo& k : kKinds)
            if (k.name == steps[i]) known = &k;
        if (!known) {
            error = "step " + std::to_string(s.index) + ": unknown kind '" + steps[i] +
                    "' (drive, couple, press, hold, release, sweep, wait, waitActive, "
                    "waitInactive)";
            return std::nullopt;
        }
        s.kind = known->kind;
        s.target = at(targets, i);
        s.point = at(points, i);
        s.corner = at(corners, i);
        s.value = at(values, i);
        if (std::string why = fault(s, i < points.size(), i < corners.size()); !why.empty()) {
            error = s.label() + ": " + why;
            return std::nullopt;
        }
        out.push_back(std::move(s));
    }
    return out;
}
