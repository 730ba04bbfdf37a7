#include "ui/Button.h"

#include <limits>

#include "input/InputState.h"
#include "input/KeyLabel.h"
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
    if (interactable && isLive()) callAll(onPress);
}

void Button::setInteractable(bool on) {
    interactable = on;
    if (!on) endHolds();
}

Color Button::tint() const {
    if (!interactable) return disabledTint;
    return held() ? pressedTint : Color{};
}

std::string_view Button::hintText() const {
    if (!keyHint || keys.empty() || !isLive() || !interactable) return {};
    const InputState* input = world().service<InputState>();
    if (!input || input->lastDevice() == InputDevice::Pointer) return {};
    const bool pad = input->lastDevice() == InputDevice::Pad;
    for (const std::string& key : keys)
        if (InputState::isPadKey(key) == pad) return keyLabel(key);
    return {};
}

void Button::addHold(int& counter) {
    const bool wasHeld = held();
    ++counter;
    if (!wasHeld) callAll(onDown);
}

void Button::dropHold(int& counter) {
    if (counter == 0) return;
    --counter;
    if (!held()) callAll(onUp);
}

void Button::pointerPressed() {
    if (interactable && isLive()) addHold(pointerHolds_);
}

void Button::pointerReleased(bool over) {
    if (pointerHolds_ == 0) return;
    dropHold(pointerHolds_);
    if (over) press();
}

// A canvas drawn above this button's that takes the keys.
bool Button::keysTakenAbove() const {
    const SceneObject* o = &object();
    const Canvas* own = nullptr;
    for (; o && !own; o = o->parent()) own = liveComponent<Canvas>(*o);
    const int32_t below = own ? own->sortOrder : std::numeric_limits<int32_t>::min();
    bool taken = false;
    world().forEachComponent(Canvas::staticType(), [&](const Behaviour& b) {
        const auto& c = static_cast<const Canvas&>(b);
        taken = taken || (c.takesKeys && &c != own && c.sortOrder > below);
    });
    return taken;
}

void Button::onFrame(const FrameTime&) {
    if (keys.empty() || !interactable) return;
    const InputState* input = world().service<InputState>();
    if (!input || keysTakenAbove()) return;
    const UiSystem* ui = world().service<UiSystem>();
    for (const std::string& key : keys) {
        if (input->keyWentDown(key) && (!ui || ui->keyReaches(*this))) {
            addHold(keyHolds_);
            press();
        }
        if (input->keyWentUp(key)) dropHold(keyHolds_);
    }
}

void Button::onDisable() {
    endHolds();
}

void Button::endHolds() {
    const bool wasHeld = held();
    pointerHolds_ = keyHolds_ = 0;
    if (wasHeld) callAll(onUp);
}

}  // namespace fw
