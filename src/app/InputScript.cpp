/*
 * Turns a text script into timed steps and plays them into the game's input. parse checks each
 * line and stops at the first bad one; readInput then walks the steps with next_, applying those
 * that are due. Autoplay steps cut the script into parts: parse numbers them, and part_ and
 * partStart_ follow as each bot run ends. Key, pedal, pointer and touch steps go to the bound
 * InputState and do nothing without one, while presses and the bot work on the World directly.
 */
#include "InputScript.h"

#include <algorithm>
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
    // A name is accepted when it comes back unchanged. Another non-empty answer becomes the
    // spelling suggested in the message.
    if (verb == Verb::KeyDown || verb == Verb::KeyUp) {
        const std::string known = SdlInput::knownKeyName(target);
        if (known == target) return {};
        return "unknown key '" + target + "'" +
               (known.empty() ? std::string() : "; the key is called '" + known + "'");
    }
    if ((verb == Verb::PedalHold || verb == Verb::PedalRelease) &&
        !VehicleSystem::controlNamed(target))
        return "unknown pedal '" + target + "'; expected gas, brake, reverse, left or right";
    // A press target passes unchecked: its object is looked up in the World when the step runs.
    return {};
}

// The rest of a pointer or touch line: "down|move|up [FINGER] [X Y]"; "" or what is wrong.
std::string parsePointer(std::istringstream& words, bool touch, InputScript::Step& step) {
    using Verb = InputScript::Step::Verb;
    const std::string usage =
        touch ? "'touch down|move|up FINGER X Y'" : "'pointer down|move|up X Y'";
    std::string what;
    words >> what;
    if (what == "down")
        step.verb = touch ? Verb::TouchDown : Verb::PointerDown;
    else if (what == "move")
        step.verb = touch ? Verb::TouchMove : Verb::PointerMove;
    else if (what == "up")
        step.verb = touch ? Verb::TouchUp : Verb::PointerUp;
    else
        return "expected " + usage;
    std::string word;
    if (touch) {
        // With no word left, the finger is none and the message shows an empty ''. The range is
        // tested before the cast to int, so the cast cannot overflow; 1.5 passes the range but
        // differs from int(1.5) = 1 and is refused.
        const std::optional<double> finger =
            (words >> word) ? parseFiniteNumber(word) : std::nullopt;
        if (!finger || *finger < 0 || *finger >= InputScript::kFingers || *finger != int(*finger))
            return "expected a finger from 0 to " + std::to_string(InputScript::kFingers - 1) +
                   " in " + usage + ", got '" + word + "'";
        step.finger = static_cast<int>(*finger);
    }
    std::vector<double> place;
    while (words >> word) {
        // Once two numbers are held, any further word is an error, even a valid fraction.
        const std::optional<double> v = parseFiniteNumber(word);
        if (!v || *v < 0 || *v > 1 || place.size() == 2)
            return "expected a place of two fractions of the view from 0 to 1 in " + usage +
                   ", got '" + word + "'";
        place.push_back(*v);
    }
    // An up step may leave out its place, as it can end where the pointer last was. A single
    // number is wrong for every verb.
    const bool up = step.verb == Verb::PointerUp || step.verb == Verb::TouchUp;
    if (place.size() == 1 || (place.empty() && !up))
        return "expected a place of two fractions of the view (X Y) in " + usage;
    if (place.size() == 2)
        step.place = glm::vec2(static_cast<float>(place[0]), static_cast<float>(place[1]));
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view label,
                                              std::string& error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    double last = 0;
    int part = 0;
    // Blank and comment lines are counted too, so the number in an error is the line's number in
    // the text.
    for (int number = 1; std::getline(in, line); ++number) {
        // A '#' cuts the line wherever it stands, so a target cannot contain one.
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
        // Equal times are allowed, and such steps play in the order they are written.
        if (step.at < last) return fail("steps must be in time order");
        last = step.at;
        step.part = part;
        words >> verb;
        if (verb == "autoplay") {
            step.verb = Step::Verb::Autoplay;
            if (words >> what) return fail("autoplay takes nothing after it, got '" + what + "'");
            script.steps_.push_back(std::move(step));
            // For "20 autoplay" followed by "2 press B", the autoplay step belongs to part 0 and
            // the press to part 1. Without the reset of last below, the 2 would be refused as
            // earlier than 20.
            ++part;
            last = 0;  // the next steps count from the bot's end
            continue;
        }
        if (verb == "pointer" || verb == "touch") {
            if (std::string problem = parsePointer(words, verb == "touch", step); !problem.empty())
                return fail(problem);
            script.steps_.push_back(std::move(step));
            continue;
        }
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
            return fail("expected press, key, pedal, pointer, touch or autoplay, got '" + verb +
                        "'");
        }
        // The target is the rest of the line, so a name with spaces inside stays whole. The trim
        // below also drops the carriage return of a line that ends in CR LF.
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
    // Binary mode hands the bytes to parse unchanged; it treats a carriage return at a line's end
    // as white space.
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
    // This runs in every frame, also while the bot plays and the script's own steps wait.
    if (input_) input_->beginFrame();
    if (!botDone(world)) return;
    const double now = world.time().realTime;
    // Stops at the first step that belongs to a later part or is not due yet. With partStart_ at
    // 31.5, a step at 2 plays in the first frame whose realTime reaches 33.5. next_ moves on
    // before the step is applied, so no step plays twice.
    while (next_ < steps_.size() && steps_[next_].part == part_ &&
           partStart_ + steps_[next_].at <= now) {
        apply(world, steps_[next_++]);
        // bot_ is empty here if the bot ended within its first frame; part_ has then moved on and
        // the loop may continue with the next part.
        if (bot_) return;  // the bot took over from this frame on
    }
}

bool InputScript::botDone(World& world) {
    if (!bot_) return true;
    bot_->readInput(world);
    if (!bot_->finished()) return false;
    // The outcome must be read before the bot is released. Raising part_ below matches the ++part
    // in parse: both count one per autoplay step, and if they differed the steps after the bot
    // would never come due.
    botOutcome_ = bot_->outcome();
    bot_.reset();
    partStart_ = world.time().realTime;
    ++part_;
    return true;
}

void InputScript::apply(World& world, const Step& s) {
    // The step's own input is the player's and is recorded; what a press or the bot does with
    // the input comes again in a replay of the press or the bot's start.
    const bool input = s.verb != Step::Verb::Press && s.verb != Step::Verb::Autoplay;
    // The writer is attached for this one step and taken off after it, so input_ does not hold it
    // between steps. With no recording, writer_ is null and so is the journal.
    if (input_ && input) input_->setJournal(writer_);
    applyStep(world, s);
    if (input_) input_->setJournal(nullptr);
}

void InputScript::applyStep(World& world, const Step& s) {
    switch (s.verb) {
        case Step::Verb::Press:
            // The mark is written before the button is looked up, so a press that finds no button
            // is recorded as well.
            if (writer_) writer_->mark("press", s.target);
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
        case Step::Verb::Autoplay:
            if (writer_) writer_->mark("autoplay", "");
            bot_ = std::make_shared<bot::AutoplayBot>();
            // The bot plays its first frame at once, in the frame of its own step. The result is
            // not needed here, because readInput looks at bot_ afterwards.
            botDone(world);
            break;
        default:
            playPointer(s);
            break;
    }
}

// Relies on the order of Verb: PointerDown and everything after it use a pointer or finger. A new
// verb of another kind has to go before PointerDown.
bool InputScript::usesPointers() const {
    return std::any_of(steps_.begin(), steps_.end(),
                       [](const Step& s) { return s.verb >= Step::Verb::PointerDown; });
}

void InputScript::playPointer(const Step& s) {
    if (!input_) return;
    // Only pointer and touch verbs arrive here, so up to PointerUp means the mouse. Its last
    // position is in slot kFingers (10), after the fingers' slots 0 to 9.
    const bool mouse = s.verb <= Step::Verb::PointerUp;
    glm::vec2& last = last_[mouse ? kFingers : static_cast<size_t>(s.finger)];
    // On a view of 1280 by 720, the place 0.5 0.75 becomes 640, 540. Without a place, last keeps
    // the position of the step before.
    if (s.place) last = *s.place * glm::vec2(input_->viewSize());
    switch (s.verb) {
        case Step::Verb::PointerDown:
            // The mouse is moved first, so that the button goes down at the new place.
            input_->mouseMove(last);
            input_->mouseButtonDown(MouseButton::Primary);
            break;
        case Step::Verb::PointerMove:
            input_->mouseMove(last);
            break;
        case Step::Verb::PointerUp:
            input_->mouseMove(last);
            input_->mouseButtonUp(MouseButton::Primary);
            break;
        case Step::Verb::TouchDown:
            input_->touchDown(s.finger, last);
            break;
        case Step::Verb::TouchMove:
            input_->touchMove(s.finger, last);
            break;
        case Step::Verb::TouchUp:
            input_->touchUp(s.finger, last);
            break;
        default:
            break;
    }
}

bool InputScript::pressButton(World& world, std::string_view path) {
    SceneObject* o = world.findPath(path);
    if (!o || !o->activeInScene()) return false;
    for (const auto& c : o->components()) {
        const MethodInfo* press = c->type().method("press");
        // A component that is not live, or whose "press" takes an argument, is passed over for the
        // next one. The method returns right after the call, so the component list is not walked
        // further once a press may have changed it.
        if (press && press->arg == ArgKind::None && c->isLive()) {
            press->call(*c, {});
            return true;
        }
    }
    return false;
}

}  // namespace fw
