/*
 * Turns pointer events and polled keys into handler calls. Both sources count their holds through
 * addHold() and dropHold(), which run onDown and onUp only when the combined count leaves or
 * reaches zero, and both reach onPress through press(). A pointer presses when it is released over
 * the button, a key as soon as it goes down. Disabling the button or making it not interactable
 * clears all holds at once.
 */
#include "ui/Button.h"

#include <limits>

#include "input/InputBindings.h"
#include "input/InputState.h"
#include "input/KeyLabel.h"
#include "log/Log.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/UiSystem.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(Button)

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable)
        .field("onPress", &Button::onPress)
        .field("onDown", &Button::onDown)
        .field("onUp", &Button::onUp)
        .field("action", &Button::action)
        .field("keys", &Button::keys)
        .field("pressedTint", &Button::pressedTint)
        .field("disabledTint", &Button::disabledTint)
        .field("keyHint", &Button::keyHint)
        .method("press", &Button::press);
}

// Handlers may change the list they came from (a handler that rebinds the button); a copy is
// walked only then, which pressing a button can afford.
void Button::callAll(const std::vector<CallBinding>& calls) {
    const std::vector<CallBinding> stable = calls;
    for (const CallBinding& call : stable) call.invoke();
}

void Button::press() {
    if (!interactable || !isLive()) return;
    ++presses_;
    callAll(onPress);
}

void Button::setInteractable(bool on) {
    // Switched off before the holds end, so onUp handlers already see the button as not
    // interactable.
    interactable = on;
    if (!on) endHolds();
}

Color Button::tint() const {
    if (!interactable) return disabledTint;
    return held() ? pressedTint : Color{};
}

std::span<const std::string> Button::actionKeys() const {
    if (action.empty()) return {};
    const InputBindings* bindings = world().service<InputBindings>();
    // A known action with no keys returns an empty list here and is not reported as unknown.
    if (bindings && bindings->find(action)) return bindings->keysOf(action);
    if (!reportedUnknownAction_)
        log("button '", object().name(), "': no action '", action, "' in the bindings; ",
            keys.empty() ? "no key presses it" : "only its own keys press it");
    reportedUnknownAction_ = true;
    return {};
}

std::string_view Button::hintText() const {
    if (!keyHint || !isLive() || !interactable) return {};
    const InputState* input = world().service<InputState>();
    if (!input || input->lastDevice() == InputDevice::Pointer) return {};
    const bool pad = input->lastDevice() == InputDevice::Pad;
    std::string_view hint;
    forEachKey([&](const std::string& key) {
        // The walk cannot stop early, so the empty test keeps the first label found.
        if (hint.empty() && InputState::isPadKey(key) == pad) hint = keyLabel(key);
    });
    return hint;
}

void Button::addHold(int& counter) {
    // held() covers both counters, so a finger landing while a key holds the button runs no second
    // onDown.
    const bool wasHeld = held();
    ++counter;
    if (!wasHeld) callAll(onDown);
}

void Button::dropHold(int& counter) {
    // Ignores a release without a counted hold, such as one arriving after endHolds() cleared the
    // counters.
    if (counter == 0) return;
    --counter;
    if (!held()) callAll(onUp);
}

void Button::pointerPressed() {
    if (interactable && isLive()) addHold(pointerHolds_);
}

void Button::pointerReleased(bool over) {
    if (pointerHolds_ == 0) return;
    // onUp runs before onPress; if an onUp handler turns the button off, press() then does
    // nothing.
    dropHold(pointerHolds_);
    if (over) press();
}

// A canvas drawn above this button's that takes the keys.
bool Button::keysTakenAbove() const {
    const SceneObject* o = &object();
    const Canvas* own = nullptr;
    for (; o && !own; o = o->parent()) own = liveComponent<Canvas>(*o);
    // Without a canvas of its own the button ranks lowest, so practically any canvas that takes
    // keys blocks it.
    const int32_t below = own ? own->sortOrder : std::numeric_limits<int32_t>::min();
    bool taken = false;
    world().forEachComponent(Canvas::staticType(), [&](const Behaviour& b) {
        const auto& c = static_cast<const Canvas&>(b);
        taken = taken || (c.takesKeys && &c != own && c.sortOrder > below);
    });
    return taken;
}

void Button::onFrame(const FrameTime&) {
    if (!interactable || !hasKeys()) return;
    const InputState* input = world().service<InputState>();
    if (!input || keysTakenAbove()) return;
    const UiSystem* ui = world().service<UiSystem>();
    // Counted first and acted on after: a handler may rebind the keys being walked.
    int downs = 0, ups = 0;
    forEachKey([&](const std::string& key) {
        if (input->keyWentDown(key) && (!ui || ui->keyReaches(*this))) ++downs;
        if (input->keyWentUp(key)) ++ups;
    });
    // Downs go before ups, so a key tapped within one frame still gives onDown, onPress and onUp
    // in that order.
    for (; downs > 0; --downs) {
        addHold(keyHolds_);
        press();
    }
    for (; ups > 0; --ups) dropHold(keyHolds_);
}

void Button::onDisable() {
    endHolds();
}

void Button::endHolds() {
    const bool wasHeld = held();
    // Cleared before the handlers run, so held() is already false for them, and several holds end
    // in a single onUp.
    pointerHolds_ = keyHolds_ = 0;
    if (wasHeld) callAll(onUp);
}

}  // namespace fw
