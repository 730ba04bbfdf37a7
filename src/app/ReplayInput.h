#pragma once
// Plays a Recording's input (replay/Recording.h) into the InputState, frame by frame, as the
// first input source: each frame starts the input state's frame, then makes the changes
// recorded for it in their order; the program's marks are carried out in their place ("press
// PATH" presses the button there, as a script does; "autoplay" starts the autoplay bot, as a
// script's autoplay step does, which then plays each frame before the frame's other input).
// The frame step of each frame is the recorded one (stepFor).
//
//   ReplayInput replay(recording);
//   replay.bind(input);          // applies what the run had before its first frame
//   world.addInputSource(replay);
//   while (world.time().frame < recording.lastFrame())
//       world.runFrame(replay.stepFor(world.time().frame + 1));

#include <memory>
#include <optional>

#include "bot/AutoplayBot.h"
#include "input/InputState.h"
#include "replay/Recording.h"
#include "scene/FrameSystem.h"

namespace fw {

class ReplayInput : public FrameSystem {
  public:
    explicit ReplayInput(const Recording& recording) : recording_(recording) {}

    void bind(InputState& input);
    void readInput(World& world) override;
    // The recorded frame step of this frame (counted from 1).
    float stepFor(long long frame);
    // A quiet replay's bot prints nothing (a run kept aside to seek from).
    void setQuiet(bool on) { quiet_ = on; }

  private:
    void mark(World& world, const Recording::Entry& e);
    bool botDone(World& world);

    const Recording& recording_;
    InputState* input_ = nullptr;
    size_t next_ = 0;      // the next entry to apply
    size_t nextStep_ = 0;  // the next entry to look at for the frame step
    float step_ = 0;
    bool quiet_ = false;
    std::unique_ptr<bot::AutoplayBot> bot_;
};

}  // namespace fw
