/*
 * Feeds recorded entries to an input state through two cursors that move forward independently:
 * next_ for input and marks, nextStep_ for frame steps. The length of a coming frame can therefore
 * be asked for before its input is applied. bind has to come before the frames run, because
 * readInput does nothing until it has an input state.
 */
#include "ReplayInput.h"

#include <cstdio>

#include "InputScript.h"
#include "log/Log.h"
#include "scene/World.h"

namespace fw {

void ReplayInput::bind(InputState& input) {
    input_ = &input;
    step_ = recording_.firstStep();
    const auto& entries = recording_.entries();
    while (next_ < entries.size() && entries[next_].frame == 0) {
        if (entries[next_].kind == Recording::Entry::Kind::Input) input.apply(entries[next_].input);
        ++next_;
    }
}

float ReplayInput::stepFor(long long frame) {
    const auto& entries = recording_.entries();
    // Frames must be asked for in rising order, as the cursor does not go back. With a Step entry
    // at frame 5, frames 1 to 4 get the first step and later ones the new step.
    while (nextStep_ < entries.size() && entries[nextStep_].frame <= frame) {
        if (entries[nextStep_].kind == Recording::Entry::Kind::Step)
            step_ = entries[nextStep_].step;
        ++nextStep_;
    }
    return step_;
}

bool ReplayInput::botDone(World& world) {
    if (!bot_) return true;
    bot_->readInput(world);
    if (!bot_->finished()) return false;
    bot_.reset();
    return true;
}

void ReplayInput::readInput(World& world) {
    if (!input_) return;
    input_->beginFrame();
    botDone(world);
    const long long frame = world.time().frame;
    const auto& entries = recording_.entries();
    // Entries of frames already gone (none in a sound recording) are passed over.
    while (next_ < entries.size() && entries[next_].frame <= frame) {
        const Recording::Entry& e = entries[next_++];
        if (e.frame < frame) continue;
        if (e.kind == Recording::Entry::Kind::Input)
            input_->apply(e.input);
        else if (e.kind == Recording::Entry::Kind::Mark)
            mark(world, e);
    }
}

void ReplayInput::mark(World& world, const Recording::Entry& e) {
    if (e.name == "press") {
        if (!InputScript::pressButton(world, e.value)) log("replay: no button at '", e.value, "'");
    } else if (e.name == "autoplay") {
        bot::AutoplayBot::Options options;
        // quiet_ is looked at for each line, so a kept playing that becomes the shown one starts
        // printing.
        options.print = [this](const std::string& line) {
            if (!quiet_) std::printf("%s\n", line.c_str());
        };
        bot_ = std::make_unique<bot::AutoplayBot>(options);
        // The new bot gets its first turn in the mark's own frame, not one frame later.
        botDone(world);
    } else {
        log("replay: an unknown mark '", e.name, "' passed over");
    }
}

}  // namespace fw
