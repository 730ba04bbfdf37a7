/*
 * Turns calls for keys, pointers, pads and tilt into state that a frame's readers can query. A
 * call that has an event kind tells the journal and changes the state, and apply sends such an
 * event back through the same public call, so a replay runs the same code as live input. Mouse and
 * fingers share one packed pointer array; pad triggers land in the same key sets as the keyboard.
 * beginFrame has to run before a frame's events are fed in, since it wipes the marks they leave.
 */
#include "input/InputState.h"

#include <algorithm>
#include <cmath>

#include "input/Address.h"
#include "log/Log.h"

namespace fw {

// Matches the exact lower-case names that platformName gives back; "Phone" gives nullopt.
std::optional<Platform> parsePlatform(std::string_view name) {
    if (name == "desktop") return Platform::Desktop;
    if (name == "phone") return Platform::Phone;
    if (name == "editor") return Platform::Editor;
    return std::nullopt;
}

std::string_view platformName(Platform platform) {
    switch (platform) {
        case Platform::Desktop:
            return "desktop";
        case Platform::Phone:
            return "phone";
        case Platform::Editor:
            return "editor";
    }
    return "desktop";
}

// Only one frame's marks are cleared. Held keys and buttons, pedals, axes and a quit request carry
// over.
void InputState::beginFrame() {
    wentDown_.clear();
    wentUp_.clear();
    focusLost_ = false;
    for (ButtonState& b : mouse_) b.wentDown = b.wentUp = false;
    // Pointers lifted last frame leave; the rest keep their order.
    std::size_t kept = 0;
    // Packs the array in place: kept never passes i, so a copy lands on a slot already read. With
    // the middle of three lifted, slot 2 moves to slot 1 and the count becomes 2.
    for (std::size_t i = 0; i < pointerCount_; ++i) {
        if (!pointers_[i].down) continue;
        pointers_[kept] = pointers_[i];
        pointers_[kept].wentDown = pointers_[kept].wentUp = false;
        ++kept;
    }
    pointerCount_ = kept;
}

void InputState::keyDown(std::string_view key) {
    note({.kind = InputEvent::Kind::KeyDown, .name = std::string(key)});
    pressKey(key);
}

// Shared by keyDown and the pad triggers, without a note of its own: a trigger's PadAxis event
// already brings its key back in a replay. A down for a key still held changes nothing, so after
// takeKeys the key has to be let go before it can go down again.
void InputState::pressKey(std::string_view key) {
    if (!held_.emplace(key).second) return;
    wentDown_.emplace(key);
    // The phone's back button says nothing about a keyboard.
    if (key != "AC Back") lastDevice_ = isPadKey(key) ? InputDevice::Pad : InputDevice::Keyboard;
}

void InputState::keyUp(std::string_view key) {
    note({.kind = InputEvent::Kind::KeyUp, .name = std::string(key)});
    releaseKey(key);
}

void InputState::releaseKey(std::string_view key) {
    // A key not held leaves no went-up mark. One pressed and released within a frame ends up in
    // both sets.
    if (held_.erase(std::string(key))) wentUp_.emplace(key);
}

bool InputState::backWentDown() const {
    return std::any_of(kBackKeys.begin(), kBackKeys.end(),
                       [this](std::string_view k) { return keyWentDown(k); });
}

void InputState::takeBackKey() {
    for (std::string_view k : kBackKeys)
        if (const auto it = wentDown_.find(k); it != wentDown_.end()) wentDown_.erase(it);
}

InputDevice InputState::lastDevice() const {
    if (lastDevice_) return *lastDevice_;
    return platform_ == Platform::Phone ? InputDevice::Pointer : InputDevice::Keyboard;
}

void InputState::holdPedal(std::string_view pedal) {
    note({.kind = InputEvent::Kind::PedalHold, .name = std::string(pedal)});
    pedals_.emplace(pedal);
}

void InputState::releasePedal(std::string_view pedal) {
    note({.kind = InputEvent::Kind::PedalRelease, .name = std::string(pedal)});
    pedals_.erase(std::string(pedal));
}

void InputState::setPadCount(int count) {
    count = count < 0 ? 0 : count;
    // Compared after the cut to 0: with 0 stored, a count of -1 leaves no event.
    if (count != padCount_) note({.kind = InputEvent::Kind::PadCount, .id = count});
    padCount_ = count;
}

void InputState::setViewSize(glm::ivec2 size) {
    if (size != viewSize_) note({.kind = InputEvent::Kind::ViewSize, .at = glm::vec2(size)});
    viewSize_ = size;
}

void InputState::requestQuit() {
    if (!quitRequested_) note({.kind = InputEvent::Kind::Quit});
    quitRequested_ = true;
}

void InputState::mouseButtonDown(MouseButton button) {
    note({.kind = InputEvent::Kind::MouseDown, .id = static_cast<std::int64_t>(button)});
    ButtonState& b = mouse_[index(button)];
    if (b.held) return;
    b.held = b.wentDown = true;
    lastDevice_ = InputDevice::Pointer;
    // The press lands at the last mouseMove position, so a caller has to move the mouse first.
    if (button == MouseButton::Primary) pointerDown(kMousePointer, mousePosition_);
}

void InputState::mouseButtonUp(MouseButton button) {
    note({.kind = InputEvent::Kind::MouseUp, .id = static_cast<std::int64_t>(button)});
    ButtonState& b = mouse_[index(button)];
    if (!b.held) return;
    b.held = false;
    b.wentUp = true;
    if (button == MouseButton::Primary) pointerUp(kMousePointer, mousePosition_);
}

void InputState::mouseMove(glm::vec2 position) {
    note({.kind = InputEvent::Kind::MouseMove, .at = position});
    mousePosition_ = position;
    movePointer(kMousePointer, position);
}

Pointer* InputState::findPointer(std::int64_t id) {
    for (std::size_t i = 0; i < pointerCount_; ++i) {
        // A lifted pointer stays in the array until beginFrame but no longer matches. A finger
        // lifted and set down again within a frame thus gets a second entry with the same id.
        if (pointers_[i].id == id && pointers_[i].down) return &pointers_[i];
    }
    return nullptr;
}

void InputState::pointerDown(std::int64_t id, glm::vec2 position) {
    if (Pointer* p = findPointer(id)) {
        p->position = position;
        return;
    }
    // Lifted pointers still take a slot here until beginFrame. An ignored finger has no entry, so
    // its later moves and lift do nothing.
    if (pointerCount_ == kMaxPointers) {
        if (!reportedTooManyPointers_) log("input: more than ", kMaxPointers, " pointers; ignored");
        reportedTooManyPointers_ = true;
        return;
    }
    pointers_[pointerCount_++] =
        Pointer{.id = id, .position = position, .down = true, .wentDown = true};
}

void InputState::pointerUp(std::int64_t id, glm::vec2 position) {
    if (Pointer* p = findPointer(id)) {
        p->position = position;
        p->down = false;
        p->wentUp = true;
    }
}

void InputState::touchDown(std::int64_t finger, glm::vec2 position) {
    note({.kind = InputEvent::Kind::TouchDown, .id = finger, .at = position});
    lastDevice_ = InputDevice::Pointer;
    pointerDown(finger, position);
}

void InputState::touchMove(std::int64_t finger, glm::vec2 position) {
    note({.kind = InputEvent::Kind::TouchMove, .id = finger, .at = position});
    movePointer(finger, position);
}

void InputState::movePointer(std::int64_t id, glm::vec2 position) {
    if (Pointer* p = findPointer(id)) p->position = position;
}

void InputState::touchUp(std::int64_t finger, glm::vec2 position) {
    note({.kind = InputEvent::Kind::TouchUp, .id = finger, .at = position});
    pointerUp(finger, position);
}

void InputState::setPadAxis(PadAxis axis, float value) {
    // NaN is noted as 0, as an event holding NaN would not even equal itself. Other values are
    // noted unclamped, and a replay clamps them again.
    note({.kind = InputEvent::Kind::PadAxis,
          .id = static_cast<std::int64_t>(axis),
          .at = {value == value ? value : 0.0f, 0.0f}});
    const bool trigger = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
    // std::clamp would let NaN through, so it is tested first. -0.3 stays on a stick but becomes 0
    // on a trigger.
    const float clamped = value == value ? std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f) : 0.0f;
    padAxes_[static_cast<std::size_t>(axis)] = clamped;
    if (trigger) triggerKey(axis, clamped);
    // A stick at rest drifts a little; only a deliberate push says the pad is in use.
    if (!trigger && std::abs(clamped) > 0.5f) lastDevice_ = InputDevice::Pad;
}

void InputState::triggerKey(PadAxis axis, float value) {
    const std::string_view key =
        axis == PadAxis::TriggerLeft ? "PadLeftTrigger" : "PadRightTrigger";
    // The gap between the limits keeps a trigger near half way from flickering: 0.6 presses, 0.4
    // still holds, 0.2 releases.
    if (value > 0.5f) pressKey(key);
    if (value < 0.25f) releaseKey(key);
}

void InputState::setTilt(std::optional<float> tilt) {
    if (tilt && !std::isfinite(*tilt)) tilt = 0.0f;
    const std::optional<float> was = tilt_;
    tilt_ = tilt ? std::optional<float>(std::clamp(*tilt, -1.0f, 1.0f)) : std::nullopt;
    // Compared after clamping, so 1.5 followed by 2.0 is one change, to 1. Losing the sensor
    // counts as a change even from 0.
    if (tilt_ != was)
        note({.kind = InputEvent::Kind::Tilt,
              .at = {tilt_.value_or(0.0f), 0.0f},
              .hasValue = tilt_.has_value()});
}

void InputState::apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    // Numbers out of range (a damaged recording) are brought into it, never used as indices.
    const auto button = [&] {
        return static_cast<MouseButton>(std::clamp<std::int64_t>(e.id, 0, 2));
    };
    switch (e.kind) {
        case Kind::KeyDown:
            return keyDown(e.name);
        case Kind::KeyUp:
            return keyUp(e.name);
        case Kind::PedalHold:
            return holdPedal(e.name);
        case Kind::PedalRelease:
            return releasePedal(e.name);
        case Kind::MouseDown:
            return mouseButtonDown(button());
        case Kind::MouseUp:
            return mouseButtonUp(button());
        case Kind::MouseMove:
            return mouseMove(e.at);
        case Kind::TouchDown:
            return touchDown(e.id, e.at);
        case Kind::TouchMove:
            return touchMove(e.id, e.at);
        case Kind::TouchUp:
            return touchUp(e.id, e.at);
        case Kind::PadAxis:
            // An unknown axis is dropped instead of clamped, which would move a real axis.
            if (e.id >= 0 && e.id < static_cast<std::int64_t>(padAxes_.size()))
                setPadAxis(static_cast<PadAxis>(e.id), e.at.x);
            return;
        case Kind::PadCount:
            return setPadCount(static_cast<int>(std::clamp<std::int64_t>(e.id, 0, 64)));
        case Kind::Tilt:
            // at.x is 0 both for a level reading and for no sensor; hasValue tells them apart.
            return setTilt(e.hasValue ? std::optional<float>(e.at.x) : std::nullopt);
        case Kind::ViewSize:
            return setViewSize({static_cast<int>(std::clamp(e.at.x, 0.0f, 65536.0f)),
                                static_cast<int>(std::clamp(e.at.y, 0.0f, 65536.0f))});
        case Kind::Quit:
            return requestQuit();
    }
}

bool InputState::openAddress(std::string_view address) {
    if (!isOpenableAddress(address)) {
        log("address not opened: only https: addresses are (", address.substr(0, 200), ")");
        return false;
    }
    if (!opener_) {
        log("address not opened (no browser in this run): ", address);
        return false;
    }
    const std::string text(address);
    // True only when the opener itself reports success.
    if (opener_(text)) return true;
    log("address could not be opened: ", text);
    return false;
}

}  // namespace fw
