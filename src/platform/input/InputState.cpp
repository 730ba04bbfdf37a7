#include "input/InputState.h"

#include <algorithm>
#include <cmath>

#include "input/Address.h"
#include "log/Log.h"

namespace fw {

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

void InputState::beginFrame() {
    wentDown_.clear();
    wentUp_.clear();
    focusLost_ = false;
    for (ButtonState& b : mouse_) b.wentDown = b.wentUp = false;
    // Pointers lifted last frame leave; the rest keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pointerCount_; ++i) {
        if (!pointers_[i].down) continue;
        pointers_[kept] = pointers_[i];
        pointers_[kept].wentDown = pointers_[kept].wentUp = false;
        ++kept;
    }
    pointerCount_ = kept;
}

void InputState::keyDown(std::string_view key) {
    if (!held_.emplace(key).second) return;
    wentDown_.emplace(key);
    // The phone's back button says nothing about a keyboard.
    if (key != "AC Back") lastDevice_ = isPadKey(key) ? InputDevice::Pad : InputDevice::Keyboard;
}

void InputState::keyUp(std::string_view key) {
    if (held_.erase(std::string(key))) wentUp_.emplace(key);
}

bool InputState::backWentDown() const {
    return std::any_of(kBackKeys.begin(), kBackKeys.end(),
                       [this](std::string_view k) { return keyWentDown(k); });
}

InputDevice InputState::lastDevice() const {
    if (lastDevice_) return *lastDevice_;
    return platform_ == Platform::Phone ? InputDevice::Pointer : InputDevice::Keyboard;
}

void InputState::mouseButtonDown(MouseButton button) {
    ButtonState& b = mouse_[index(button)];
    if (b.held) return;
    b.held = b.wentDown = true;
    lastDevice_ = InputDevice::Pointer;
    if (button == MouseButton::Primary) pointerDown(kMousePointer, mousePosition_);
}

void InputState::mouseButtonUp(MouseButton button) {
    ButtonState& b = mouse_[index(button)];
    if (!b.held) return;
    b.held = false;
    b.wentUp = true;
    if (button == MouseButton::Primary) pointerUp(kMousePointer, mousePosition_);
}

void InputState::mouseMove(glm::vec2 position) {
    mousePosition_ = position;
    touchMove(kMousePointer, position);
}

Pointer* InputState::findPointer(std::int64_t id) {
    for (std::size_t i = 0; i < pointerCount_; ++i) {
        if (pointers_[i].id == id && pointers_[i].down) return &pointers_[i];
    }
    return nullptr;
}

void InputState::pointerDown(std::int64_t id, glm::vec2 position) {
    if (Pointer* p = findPointer(id)) {
        p->position = position;
        return;
    }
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
    lastDevice_ = InputDevice::Pointer;
    pointerDown(finger, position);
}

void InputState::touchMove(std::int64_t finger, glm::vec2 position) {
    if (Pointer* p = findPointer(finger)) p->position = position;
}

void InputState::touchUp(std::int64_t finger, glm::vec2 position) {
    pointerUp(finger, position);
}

void InputState::setPadAxis(PadAxis axis, float value) {
    const bool trigger = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
    const float clamped = value == value ? std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f) : 0.0f;
    padAxes_[static_cast<std::size_t>(axis)] = clamped;
    if (trigger) triggerKey(axis, clamped);
    // A stick at rest drifts a little; only a deliberate push says the pad is in use.
    if (!trigger && std::abs(clamped) > 0.5f) lastDevice_ = InputDevice::Pad;
}

void InputState::triggerKey(PadAxis axis, float value) {
    const std::string_view key =
        axis == PadAxis::TriggerLeft ? "PadLeftTrigger" : "PadRightTrigger";
    if (value > 0.5f) keyDown(key);
    if (value < 0.25f) keyUp(key);
}

void InputState::setTilt(std::optional<float> tilt) {
    if (tilt && !std::isfinite(*tilt)) tilt = 0.0f;
    tilt_ = tilt ? std::optional<float>(std::clamp(*tilt, -1.0f, 1.0f)) : std::nullopt;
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
    if (opener_(text)) return true;
    log("address could not be opened: ", text);
    return false;
}

}  // namespace fw
