#pragma once
// Timed inputs for headless runs, one per line, at seconds of run time:
//
//   # comments and blank lines are skipped
//   1.5 press Canvas/StartButton      (a button by object path)
//   2   key down Space                (key down / key up)
//   3   pedal hold gas                (pedal hold / pedal release)
//
// The script plays in the frame's input phase: every step due by then is applied in order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/InputState.h"
#include "scene/FrameSystem.h"

namespace fw {

class InputScript : public FrameSystem {
  public:
    struct Step {
        double at = 0;
        enum class Verb { Press, KeyDown, KeyUp, PedalHold, PedalRelease } verb;
        std::string target;
    };

    // Reads a script; on a bad line, error names the line and what was expected.
    static std::optional<InputScript> parse(std::string_view text, std::string_view label,
                                            std::string& error);
    // Reads and parses a script file; error says why when it cannot.
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    void bind(InputState& input) { input_ = &input; }
    void readInput(World& world) override;
    bool finished() const { return next_ == steps_.size(); }
    const std::vector<Step>& steps() const { return steps_; }

    // Presses the button at the object path: calls "press" on its first component that has it.
    static bool pressButton(World& world, std::string_view path);

  private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    InputState* input_ = nullptr;
};

}  // namespace fw
