#pragma once
// Timed inputs for headless runs, one per line, at seconds of run time:
//
//   # comments and blank lines are skipped
//   1.5 press Canvas/StartButton      (a button by object path)
//   2   key down Space                (key down / key up)
//   3   pedal hold gas                (pedal hold / pedal release)
//   4   pointer down 0.5 0.76         (the mouse at a place on the view and its button down)
//   4.1 pointer move 0.6 0.76         (moves the mouse: a drag while its button is down)
//   4.2 pointer up                    (lets go where it is, or at the place given)
//   5   touch down 1 0.07 0.87        (finger 1 of 0..9 goes down; touch move, touch up)
//   20  autoplay                      (the autoplay bot plays the level shown now)
//   2   press Gameplay/Dialogs/Complete/Home
//
// A place is two fractions of the view, across from its left and down from its top, 0 to 1,
// so that a script plays alike in a window of any size. The script plays in the frame's input
// phase: every step due by then is applied in order. While the bot plays, the steps after its
// line wait; their times count from the moment the bot ended (the level's complete or fail
// dialog showed), so a script can go on from a level's end whenever that comes.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bot/AutoplayBot.h"
#include "input/InputState.h"
#include "replay/ReplayWriter.h"
#include "scene/FrameSystem.h"

namespace fw {

class InputScript : public FrameSystem {
  public:
    struct Step {
        double at = 0;
        enum class Verb {
            Press,
            KeyDown,
            KeyUp,
            PedalHold,
            PedalRelease,
            Autoplay,
            PointerDown,
            PointerMove,
            PointerUp,
            TouchDown,
            TouchMove,
            TouchUp
        } verb;
        std::string target;
        // Pointer and touch steps: the place (fractions of the view), unless an up step gave
        // none; the finger of a touch step.
        std::optional<glm::vec2> place;
        int finger = 0;
        int part = 0;  // the number of autoplay steps before this one: its times count from
                       // the end of the last of them
    };
    static constexpr int kFingers = 10;

    // Reads a script; on a bad line, error names the line and what was expected.
    static std::optional<InputScript> parse(std::string_view text, std::string_view label,
                                            std::string& error);
    // Reads and parses a script file; error says why when it cannot.
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    void bind(InputState& input) { input_ = &input; }
    // Records what the steps do (their input, their presses and bot starts) from now on.
    void record(ReplayWriter* writer) { writer_ = writer; }
    void readInput(World& world) override;
    bool finished() const { return next_ == steps_.size() && !bot_; }
    // Whether a step plays a pointer or a finger, which needs an interface laid out on a view.
    bool usesPointers() const;
    // The outcome of the last bot run, if the script ran one.
    std::optional<bot::AutoplayBot::Outcome> botOutcome() const { return botOutcome_; }
    const std::vector<Step>& steps() const { return steps_; }

    // Presses the button at the object path: calls "press" on its first component that has it.
    static bool pressButton(World& world, std::string_view path);

  private:
    void playPointer(const Step& s);
    // Runs the bot's frame while it plays; true once it has ended (or when none plays).
    bool botDone(World& world);
    void apply(World& world, const Step& step);
    void applyStep(World& world, const Step& step);

    std::vector<Step> steps_;
    std::array<glm::vec2, kFingers + 1> last_{};  // where each finger, then the mouse, last was
    size_t next_ = 0;
    int part_ = 0;                           // the part of the script playing
    double partStart_ = 0;                   // run time its times count from
    std::shared_ptr<bot::AutoplayBot> bot_;  // shared: a script is copied around before it runs
    std::optional<bot::AutoplayBot::Outcome> botOutcome_;
    InputState* input_ = nullptr;
    ReplayWriter* writer_ = nullptr;
};

}  // namespace fw
