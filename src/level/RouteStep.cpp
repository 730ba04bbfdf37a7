/*
 * Describes one step of a route to the scene, checks it and names it in words. describe() maps
 * scene names to enum values and registers fault() as the check, where an empty string means the
 * step is valid. label() and the messages of fault() take their words from the name tables at the
 * end, which have to follow the order of the enums.
 */
#include "level/RouteStep.h"

#include <array>
#include <cmath>
#include <limits>

void RouteStep::describe(fw::DescribeStruct<RouteStep>& d) {
    d.member("kind", &RouteStep::kind,
             {{"drive", Kind::Drive},
              {"couple", Kind::Couple},
              {"press", Kind::Press},
              {"hold", Kind::Hold},
              {"release", Kind::Release},
              {"sweep", Kind::Sweep},
              {"wait", Kind::Wait},
              {"waitActive", Kind::WaitActive},
              {"waitInactive", Kind::WaitInactive}})
        .required()
        .member("target", &RouteStep::target)
        .member("pedal", &RouteStep::pedal,
                {{"gas", Pedal::Gas},
                 {"brake", Pedal::Brake},
                 {"reverse", Pedal::Reverse},
                 {"left", Pedal::Left},
                 {"right", Pedal::Right}})
        .member("point", &RouteStep::point)
        .member("from", &RouteStep::from)
        .member("to", &RouteStep::to)
        .member("radius", &RouteStep::radius)
        .range(0, 1000)
        .member("lane", &RouteStep::lane)
        .range(0, 1000)
        .member("seconds", &RouteStep::seconds)
        .range(0, 86400)
        .member("hint", &RouteStep::hint)
        .member("stage", &RouteStep::stage)
        .check([](const RouteStep& s) { return s.fault(); });
}

// NaN marks a place nobody has set; the origin could not serve, being a valid place itself.
fw::Vec3 RouteStep::unset() {
    return fw::Vec3(std::numeric_limits<float>::quiet_NaN());
}

// One coordinate that is NaN or infinite makes the whole place count as not given.
bool RouteStep::given(fw::Vec3 place) {
    return std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z);
}

std::string RouteStep::fault() const {
    // Tested before the signs, because NaN < 0 is false and a NaN would slip through the next
    // check.
    if (!std::isfinite(radius) || !std::isfinite(lane) || !std::isfinite(seconds))
        return "its numbers must be finite";
    if (radius < 0 || lane < 0 || seconds < 0) return "its numbers must not be negative";
    switch (kind) {
        case Kind::Drive:
            // Either one is enough; a target is not looked up here, only its path is required to
            // be non-empty.
            if (target.empty() && !given(point)) return "a drive step needs a target or a point";
            break;
        case Kind::Couple:
        case Kind::Press:
        case Kind::WaitActive:
        case Kind::WaitInactive:
            if (target.empty())
                return std::string("a ") + kindName(kind) + " step needs a target (an object path)";
            break;
        case Kind::Hold:
        case Kind::Release:
            if (pedal == Pedal::None)
                return std::string("a ") + kindName(kind) +
                       " step needs a pedal (gas, brake, reverse, left or right)";
            break;
        case Kind::Sweep:
            // Stricter than the general check above, which lets a lane of 0 through for the other
            // kinds.
            if (lane <= 0) return "a sweep step needs a lane width above 0";
            // Without a target both ends are needed; from alone or to alone is refused.
            if (target.empty() && !(given(from) && given(to)))
                return "a sweep step needs a target (a field object), or from and to";
            break;
        case Kind::Wait:
            break;
    }
    return "";
}

std::string RouteStep::stageName() const {
    // A stage set on the step wins over the one derived from its kind; kinds outside the two
    // groups below give an empty name.
    if (!stage.empty()) return stage;
    switch (kind) {
        case Kind::Drive:
        case Kind::Couple:
            return "driving";
        case Kind::Sweep:
            return "working";
        default:
            return "";
    }
}

// The number is printed as passed, so a caller holding a 0-based index adds 1 itself if it wants
// to count from 1. For example, label(3) on a hold step with the gas pedal and no target gives
// "step 3 (hold gas)".
std::string RouteStep::label(int number) const {
    std::string out = "step " + std::to_string(number) + " (" + kindName(kind);
    if (!target.empty()) out += std::string(" ") + target;
    // Skipping None keeps its empty name from leaving a stray space before the bracket.
    if (pedal != Pedal::None) out += std::string(" ") + pedalName(pedal);
    return out + ")";
}

namespace {

// In the order of the enums; the scene names of describe() above.
constexpr std::array<const char*, 9> kKindNames{
    "drive", "couple", "press", "hold", "release", "sweep", "wait", "waitActive", "waitInactive"};
// The empty first entry keeps the place of no pedal, so the real names start at index 1.
constexpr std::array<const char*, 6> kPedalNames{"", "gas", "brake", "reverse", "left", "right"};

template <size_t N, class E>
const char* nameOf(const std::array<const char*, N>& names, E value) {
    // As an unsigned index a negative value would become huge, so the one comparison below catches
    // both ends and yields "?" instead of reading outside the table.
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : "?";
}

}  // namespace

const char* RouteStep::kindName(Kind kind) {
    return nameOf(kKindNames, kind);
}

const char* RouteStep::pedalName(Pedal pedal) {
    return nameOf(kPedalNames, pedal);
}
