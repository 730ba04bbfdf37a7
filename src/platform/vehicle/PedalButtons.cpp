#include "vehicle/PedalButtons.h"

#include "scene/World.h"
#include "vehicle/VehicleSystem.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(PedalButtons)

void PedalButtons::describe(Describe<PedalButtons>& d) {
    d.field("pedal", &PedalButtons::pedal)
        .field("keys", &PedalButtons::keys)
        .field("latching", &PedalButtons::latching)
        .field("latchedLook", &PedalButtons::latchedLook)
        .method("press", &PedalButtons::press)
        .method("release", &PedalButtons::release);
}

// A copy starts let go and joins the vehicle service on its own.
PedalButtons::PedalButtons(const PedalButtons& other)
    : Behaviour(other),
      pedal(other.pedal),
      keys(other.keys),
      latching(other.latching),
      latchedLook(other.latchedLook) {}

void PedalButtons::press() {
    if (latching) {
        setLatched(!latched_);
    } else {
        onScreen_ = true;
        pressed_ = true;
    }
    if (system_) system_->refresh(*this);
}

void PedalButtons::release() {
    if (latching) return;
    onScreen_ = false;
    pressed_ = fromInput_;
    if (system_) system_->refresh(*this);
}

void PedalButtons::setLatched(bool on) {
    latched_ = on;
    if (latchedLook) latchedLook->setActive(on);
}

void PedalButtons::onEnable() {
    if (latchedLook) latchedLook->setActive(latched_);
    if (VehicleSystem* system = world().service<VehicleSystem>()) system->addPedal(*this);
}

// A hidden pedal cannot be held: it is let go, and its control with it.
void PedalButtons::onDisable() {
    onScreen_ = fromInput_ = pressed_ = false;
    setLatched(false);
    if (system_) system_->removePedal(*this);
}

}  // namespace fw
