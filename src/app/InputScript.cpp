#include "InputScript.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "HeadlessRunner.h"
#include "NumberOption.h"
#include "input/SdlInput.h"
#include "log/Log.h"
#include "scene/World.h"
#include "vehicle/VehicleSystem.h"

namespace fw {
namespace {

// A step's time: from the start of the run to the end of the longest run.
constexpr NumberBounds kTimes{0, HeadlessRunner::kMaxSeconds};

// Why a key or pedal step names nothing the game knows, or "" when it names something. A
// misspelt name would otherwise be held without any effect.
std::string targetProblem(InputScript::Step::Verb verb, const std::string& target) {
    using Verb = InputScript::Step::Verb;
    if (verb == Verb::KeyDown || verb == Verb::KeyUp) {
        const std::string known = SdlInput::knownKeyName(target);
        if (known == target) return {};
        return "unknown key '" + target + "'" +
               (known.empty() ? std::string() : "; the key is called '" + known + "'");
    }
    if ((verb == Verb::PedalHold || verb == Verb::PedalRelease) &&
        !VehicleSystem::controlNamed(target))
        return "unknown pedal '" + target + "'; expected gas, brake, reverse, left or right";
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view label,
                                              std::string& error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    double last = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string at, verb, what, target;
        if (!(words >> at)) continue;
        auto fail = [&](const std::string& why) {
            error = std::string(label) + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        Step step;
        const std::optional<double> time = parseFiniteNumber(at);
        if (!time || !kTimes.contains(*time))
            return fail("expected a time in seconds " + kTimes.describe() + ", got '" + at + "'");
        step.at = *time;
        if (step.at < last) return fail("steps must be in time order");
        last = step.at;
        words >> verb;
        if (verb == "press") {
            step.verb = Step::Verb::Press;
        } else if (verb == "key" || verb == "pedal") {
            words >> what;
            if (verb == "key" && what == "down")
                step.verb = Step::Verb::KeyDown;
            else if (verb == "key" && what == "up")
                step.verb = Step::Verb::KeyUp;
            else if (verb == "pedal" && what == "hold")
                step.verb = Step::Verb::PedalHold;
            else if (verb == "pedal" && what == "release")
                step.verb = Step::Verb::PedalRelease;
            else
                return fail("expected 'key down|up NAME' or 'pedal hold|release NAME'");
        } else {
            return fail("expected press, key or pedal, got '" + verb + "'");
        }
        std::getline(words >> std::ws, target);
        while (!target.empty() && std::isspace(static_cast<unsigned char>(target.back())))
            target.pop_back();
        if (target.empty()) return fail("expected what to " + verb);
        if (std::string problem = targetProblem(step.verb, target); !problem.empty())
            return fail(problem);
        step.target = target;
        script.steps_.push_back(std::move(step));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

void InputScript::readInput(World& world) {
    if (input_) input_->beginFrame();
    const double now = world.time().realTime;
    for (; next_ < steps_.size() && steps_[next_].at <= now; ++next_) {
        const Step& s = steps_[next_];
        switch (s.verb) {
            case Step::Verb::Press:
                if (!pressButton(world, s.target)) log("script: no button at '", s.target, "'");
                break;
            case Step::Verb::KeyDown:
                if (input_) input_->keyDown(s.target);
                break;
            case Step::Verb::KeyUp:
                if (input_) input_->keyUp(s.target);
                break;
            case Step::Verb::PedalHold:
                if (input_) input_->holdPedal(s.target);
                break;
            case Step::Verb::PedalRelease:
                if (input_) input_->releasePedal(s.target);
                break;
        }
    }
}

bool InputScript::pressButton(World& world, std::string_view path) {
    SceneObject* o = world.findPath(path);
    if (!o || !o->activeInScene()) return false;
    for (const auto& c : o->components()) {
        const MethodInfo* press = c->type().method("press");
        if (press && press->arg == ArgKind::None && c->isLive()) {
            press->call(*c, {});
            return true;
        }
    }
    return false;
}

}  // namespace fw
