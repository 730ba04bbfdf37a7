#include "vehicle/VehicleSystem.h"

#include <algorithm>
#include <cmath>

#include "input/InputBindings.h"
#include "input/InputState.h"
#include "scene/World.h"
#include "vehicle/PedalButtons.h"
#include "vehicle/VehicleCamera.h"

namespace fw {

namespace {

struct ControlInfo {
    std::string_view name;
    std::array<std::string_view, 4> keys;
};

constexpr std::array<ControlInfo, VehicleSystem::kControlCount> kControls = {{
    {"gas", {"Up", "W", "PadRightTrigger", "PadRightShoulder"}},
    {"brake", {"Down", "S", "PadLeftTrigger", "PadLeftShoulder"}},
    {"reverse", {"R", "PadX", "", ""}},
    {"left", {"Left", "A", "PadDpLeft", ""}},
    {"right", {"Right", "D", "PadDpRight", ""}},
}};

// A stick at rest reads a little off centre; past that it steers from nothing to full.
constexpr float kStickDeadZone = 0.15f;

float stickSteering(const InputState& input) {
    const float x = input.padAxis(PadAxis::LeftX);
    if (std::abs(x) <= kStickDeadZone) return 0.0f;
    return std::copysign((std::abs(x) - kStickDeadZone) / (1.0f - kStickDeadZone), x);
}

// The gas, the brake and the reverse work against one another; the steering against none.
bool opposes(int a, int b) {
    return a != b && a <= int(Control::Reverse) && b <= int(Control::Reverse);
}

}  // namespace

VehicleSystem::VehicleSystem(World& world) : world_(world) {
    world.setService(&settings_);
}

std::optional<Control> VehicleSystem::controlNamed(std::string_view name) {
    for (size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].name == name) return Control(i);
    return std::nullopt;
}

bool VehicleSystem::playerDriving(const InputState& input) const {
    const auto held = [&](std::string_view key) { return input.keyHeld(key); };
    for (int i = 0; i < kControlCount; ++i)
        if (controlKeyHeld(input, Control(i))) return true;
    if (stickSteering(input) != 0.0f) return true;
    return std::any_of(pedals_.begin(), pedals_.end(), [&](const PedalButtons* p) {
        return p->onScreen_ || std::any_of(p->keys.begin(), p->keys.end(), held);
    });
}

// A key of the control held: the player's binding of the action named as the control, else
// the built-in keys.
bool VehicleSystem::controlKeyHeld(const InputState& input, Control control) const {
    const ControlInfo& info = kControls[size_t(control)];
    const auto held = [&](std::string_view key) { return !key.empty() && input.keyHeld(key); };
    const InputBindings* bindings = world_.service<InputBindings>();
    if (bindings && bindings->find(info.name)) {
        const std::span<const std::string> keys = bindings->keysOf(info.name);
        return std::any_of(keys.begin(), keys.end(), held);
    }
    return std::any_of(info.keys.begin(), info.keys.end(), held);
}

bool VehicleSystem::keysHeld(const InputState& input, Control control) const {
    return input.pedalHeld(kControls[size_t(control)].name) || controlKeyHeld(input, control);
}

bool VehicleSystem::ownKeysHeld(const InputState& input, const PedalButtons& pedal) {
    if (input.pedalHeld(pedal.pedal)) return true;
    return std::any_of(pedal.keys.begin(), pedal.keys.end(),
                       [&](const std::string& key) { return input.keyHeld(key); });
}

void VehicleSystem::readInput(World& world) {
    const InputState* input = world.service<InputState>();
    for (int i = 0; i < kControlCount; ++i) {
        fromInput_[i] = input && keysHeld(*input, Control(i));
    }
    if (input) readSteering(*input);
    // A pedal with keys of its own from the scene holds its control by them too.
    for (PedalButtons* p : pedals_) {
        const std::optional<Control> control = controlNamed(p->pedal);
        p->fromInput_ =
            input && !p->latching &&
            (p->keys.empty() && control ? fromInput_[int(*control)] : ownKeysHeld(*input, *p));
        if (control && p->fromInput_) fromInput_[int(*control)] = true;
    }
    for (int i = 0; i < kControlCount; ++i) settle(i);
    for (PedalButtons* p : pedals_) {
        if (!controlNamed(p->pedal)) p->pressed_ = p->onScreen_ || p->fromInput_;
    }
}

// The tilt comes from the device's sensor, or else from a connected pad's left stick; the
// stick also steers in every scheme, unless it is standing in for the tilt already.
void VehicleSystem::readSteering(const InputState& input) {
    const float stick = stickSteering(input);
    const bool stickTilts = !input.tilt() && input.padCount() > 0;
    if (input.tilt())
        settings_.tilt = *input.tilt();
    else if (stickTilts)
        settings_.tilt = stick;
    else if (feedsTilt_)
        settings_.tilt = 0.0f;  // the pad went: its last reading must not go on steering
    feedsTilt_ = input.tilt() || stickTilts;
    padSteering_ = stickTilts && settings_.tiltSteering ? 0.0f : stick;
}

// The control is held by its input, by any of its pedals on screen or by a latched one, and
// every pedal of it shows that. Held, it lets go of the latched pedals it opposes.
void VehicleSystem::settle(int control) {
    const std::string_view name = kControls[size_t(control)].name;
    bool held = fromInput_[control];
    for (const PedalButtons* p : pedals_)
        held = held || ((p->onScreen_ || p->latched_) && p->pedal == name);
    held_[control] = held;
    for (PedalButtons* p : pedals_) {
        if (p->pedal == name) p->pressed_ = held;
    }
    if (held) releaseLatches(control);
}

void VehicleSystem::releaseLatches(int heldControl) {
    for (size_t i = 0; i < pedals_.size(); ++i) {
        PedalButtons* p = pedals_[i];
        const std::optional<Control> own = controlNamed(p->pedal);
        if (!p->latched_ || !own || !opposes(int(*own), heldControl)) continue;
        p->setLatched(false);
        settle(int(*own));
    }
}

void VehicleSystem::refresh(PedalButtons& pedal) {
    if (const std::optional<Control> control = controlNamed(pedal.pedal)) settle(int(*control));
}

void VehicleSystem::afterUpdate(World& world) {
    const float dt = world.time().realDt;
    for (size_t i = 0; i < cameras_.size(); ++i) cameras_[i]->cameraUpdate(dt);
}

void VehicleSystem::addPedal(PedalButtons& pedal) {
    if (pedal.system_) return;
    pedal.system_ = this;
    pedal.slot_ = int32_t(pedals_.size());
    pedals_.push_back(&pedal);
}

void VehicleSystem::removePedal(PedalButtons& pedal) {
    if (pedal.system_ != this) return;
    PedalButtons* last = pedals_.back();
    pedals_[pedal.slot_] = last;
    last->slot_ = pedal.slot_;
    pedals_.pop_back();
    pedal.system_ = nullptr;
    pedal.slot_ = -1;
    refresh(pedal);  // a hidden pedal no longer holds its control
}

void VehicleSystem::addCamera(VehicleCamera& camera) {
    if (camera.system_) return;
    camera.system_ = this;
    cameras_.push_back(&camera);
}

void VehicleSystem::removeCamera(VehicleCamera& camera) {
    if (camera.system_ != this) return;
    std::erase(cameras_, &camera);
    camera.system_ = nullptr;
}

}  // namespace fw
