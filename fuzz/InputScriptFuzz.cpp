// Fuzz target for the input script reader: any bytes as a script give its steps or one error
// that names the line, never a crash or a hang. The steps read are ones a run can play: times
// finite, in order within each part (an autoplay step starts the next) and within the longest
// run, every step with a target (autoplay without one), or, for a pointer or
// touch step, a place on the view (fractions from 0 to 1; an up step may have none) and a
// finger from 0 to 9.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "HeadlessRunner.h"
#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<fw::InputScript> script = fw::InputScript::parse(text, "fuzz", error);
    if (!script) {
        if (error.rfind("fuzz:", 0) != 0) std::abort();
        return 0;
    }
    using Verb = fw::InputScript::Step::Verb;
    double last = 0;
    int part = 0;
    for (const fw::InputScript::Step& step : script->steps()) {
        // An autoplay step starts a new part, whose times count from the bot's end.
        if (step.part != part) {
            if (step.part != part + 1) std::abort();
            part = step.part;
            last = 0;
        }
        if (!std::isfinite(step.at) || step.at < last || step.at > fw::HeadlessRunner::kMaxSeconds)
            std::abort();
        last = step.at;
        if (step.verb < Verb::PointerDown) {
            if (step.target.empty() != (step.verb == Verb::Autoplay)) std::abort();
            continue;
        }
        const bool up = step.verb == Verb::PointerUp || step.verb == Verb::TouchUp;
        if (!step.place && !up) std::abort();
        if (step.place &&
            !(step.place->x >= 0 && step.place->x <= 1 && step.place->y >= 0 && step.place->y <= 1))
            std::abort();
        if (step.finger < 0 || step.finger >= fw::InputScript::kFingers) std::abort();
    }
    return 0;
}
