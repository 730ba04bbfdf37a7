#pragma once
// An on-screen button. Pressing it calls its bound handlers in order (several handlers of
// different components may sit on one button). It is pressed by a pointer (mouse or finger)
// that goes down on it and comes up over it, by one of its keys going down (keyboard keys or
// gamepad buttons by name, "Space", "PadA"), or by calling `press` (scripts, tests, other
// components). Its keys are those the player bound to its `action` (see input/InputBindings.h),
// then its own `keys` from the scene; an action the bindings do not know is logged once and
// the button answers its own keys alone. A button that is not interactable ignores all of these and looks faded.
//
// While a pointer or one of its keys holds it, the button is `held` and its subtree is drawn
// darker: the pressed look, and what on-screen pedals read. `onDown` and `onUp` handlers run
// when the first hold starts and the last one ends. Every finger holds on its own, so a pedal
// stays held while another finger taps a button.
//
// The button is drawn by what sits on its object and below it: an Image for its face, a
// TextLabel for its caption.
//
// Key hint: while the player's last press came from a keyboard, the button shows its first
// keyboard key (its action's first, so the hint follows a rebinding) as a small key cap at its top right corner ("W", "↑", "Space"); while it came
// from a gamepad, its first pad button ("A", "RB"). A touch or a mouse press hides the hints
// again. A button without a key of that device, with `keyHint` off, or not interactable (its
// keys do nothing then) shows none.
//
// Keys press only what is on top: under a canvas that takes the keys (Canvas::takesKeys, a
// full-screen ad), a button ignores its keys; and with the interface's service a key presses a
// button only where a click at its centre would reach it (UiSystem::keyReaches: not under a
// dialog's backdrop).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Describe.h"
#include "scene/FieldValue.h"
#include "ui/TextLabel.h"

namespace fw {

class Button : public Behaviour {
    FW_BEHAVIOUR(Button)
  public:
    bool interactable = true;
    std::vector<CallBinding> onPress;
    std::vector<CallBinding> onDown;
    std::vector<CallBinding> onUp;
    std::string action;
    std::vector<std::string> keys;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{1, 1, 1, 0.45f};
    bool keyHint = true;

    // Calls the handlers, in order, when interactable and active; does nothing otherwise.
    void press();
    void setInteractable(bool on);  // turning it off ends every hold

    bool held() const { return pointerHolds_ + keyHolds_ > 0; }
    // How many times press() has called the handlers: a watcher that looks once a frame can
    // tell a button was pressed even when it showed and was pressed between two of its looks.
    uint32_t presses() const { return presses_; }
    // The tint its subtree is drawn with now.
    Color tint() const;

    // Calls f with each key that presses it: its action's, then its own.
    template <class F>
    void forEachKey(F&& f) const {
        for (const std::string& key : actionKeys()) f(key);
        for (const std::string& key : keys) f(key);
    }
    bool hasKeys() const { return !keys.empty() || !actionKeys().empty(); }

    // The label of the key to show as its hint now ("W", "RB"), or empty for none.
    std::string_view hintText() const;
    // The hint's text laid out, kept by the UI renderer as a label's is.
    TextLayout& hintLayout() const { return hintLayout_; }

    // From the UI's hit testing: a pointer went down on it, or let go (over it or not).
    void pointerPressed();
    void pointerReleased(bool over);

  protected:
    void onFrame(const FrameTime&) override;
    void onDisable() override;

  private:
    void addHold(int& counter);
    void dropHold(int& counter);
    void endHolds();
    static void callAll(const std::vector<CallBinding>& calls);
    bool keysTakenAbove() const;
    std::span<const std::string> actionKeys() const;

    uint32_t presses_ = 0;
    int pointerHolds_ = 0;
    int keyHolds_ = 0;
    mutable TextLayout hintLayout_;
    mutable bool reportedUnknownAction_ = false;
};

}  // namespace fw
