#pragma once
// The player's key and pad bindings: which keys press each named action. An action is what an
// on-screen control does ("gas", "pause"); a button names its action in the scene
// (Button::action) and answers the action's keys, so rebinding an action rebinds every button
// that names it, and the key hints on those buttons follow.
//
// The actions come from the game's data (assets/bindings.json): each its name, the label the
// controls screen shows, the context it is live in, and its default keys:
//
//   {"actions": [{"action": "gas", "label": "Gas", "context": "level",
//                 "keys": ["W", "Up", "PadRightTrigger"]}, ...]}
//
// Actions of one context can be live at once (the level's controls; a dialog's buttons); a key
// bound to two actions of one context is a conflict, shown on the controls screen and left to
// the player. Keys are named as InputState names them: keyboard keys by SDL's names, pad
// buttons "Pad" + the button.
//
// The player's file (bindings.json in the data folder) holds every action's keys:
//
//   {"bindings": {"gas": ["W", "Up", "PadRightTrigger"], ...}}
//
// It is written with the defaults on the first start, and on every change. A file that cannot
// be read is left as it is and the defaults are used for the run (logged, and said on the
// controls screen); the player's first change then moves it aside to bindings.json.bad and
// writes a new one, so nothing the player wrote is lost. Actions the file names that the game
// does not know are kept in it; actions it leaves out take their defaults.
//
// Rebinding by pressing: capture(action, device) waits for the next key of that device (a
// keyboard key or a pad button) and binds it as the action's only key of that device; a back
// key (Escape, the phone's or the pad's back) cancels. While it waits, every key that goes down
// is taken in the frame's input phase, so no button answers it.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/InputState.h"
#include "scene/FrameSystem.h"

namespace fw {

struct BoundAction {
    std::string name;
    std::string label;
    std::string context;
    std::vector<std::string> defaults;
    std::vector<std::string> keys;
};

// One key two live actions share.
struct BindingConflict {
    std::string key;
    std::string action;  // the other action's name
};

class InputBindings : public FrameSystem {
  public:
    InputBindings() = default;
    explicit InputBindings(World&) {}

    // The game's actions from a data file's text (see above); false, with why in `error`, for
    // a text that is not such a file, and then the actions are left as they were.
    bool readActions(std::string_view text, std::string& error);
    bool loadActions(const std::filesystem::path& file, std::string& error);

    // Reads the player's file, or writes it with the defaults when there is none. From now on
    // every change is written to it.
    void usePlayerFile(const std::filesystem::path& file);
    // What was wrong with the player's file this run (empty when nothing).
    const std::string& fileProblem() const { return fileProblem_; }

    // The bindings as the player's file holds them, and back (a recording keeps them so that a
    // replay presses what the run pressed). Reading writes no file.
    std::string text() const;
    bool readText(std::string_view text, std::string& error);

    std::span<const BoundAction> actions() const { return actions_; }
    const BoundAction* find(std::string_view action) const;
    // The action's keys; none for an action the game does not know.
    std::span<const std::string> keysOf(std::string_view action) const;

    // Makes `key` the action's only key of its device (keyboard or pad).
    void bind(std::string_view action, std::string_view key);
    // Every action back to its defaults.
    void reset();
    // The keys this action shares with other actions of its context.
    std::vector<BindingConflict> conflictsOf(std::string_view action) const;
    // Goes up by one with every change, so that a screen showing the bindings knows to redraw.
    unsigned revision() const { return revision_; }

    // Waits for the next key of `device` (Keyboard or Pad) for the action.
    void capture(std::string_view action, InputDevice device);
    void cancelCapture() { capturing_.reset(); }
    struct Capture {
        std::string action;
        InputDevice device;
    };
    const std::optional<Capture>& capturing() const { return capturing_; }

    void readInput(World& world) override;

  private:
    BoundAction* findMutable(std::string_view action);
    bool readBindings(std::string_view text, std::string& error,
                      std::vector<std::pair<std::string, std::vector<std::string>>>& out,
                      std::string& unknown) const;
    void changed();
    void save();
    std::string fileText() const;

    std::vector<BoundAction> actions_;
    std::string unknownEntries_;  // the file's actions the game does not know, as JSON
    std::filesystem::path file_;
    std::string fileProblem_;
    bool fileKept_ = false;  // a damaged file waits to be moved aside on the first change
    bool reportedWriteFailure_ = false;
    std::optional<Capture> capturing_;
    unsigned revision_ = 0;
};

}  // namespace fw
