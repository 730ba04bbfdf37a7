/*
 * Splits a player's entry into strands that run side by side: the gate moves at once, a chain of
 * delayed steps fills the indicator, and a delayed StopGate ends both the movement and the
 * display. The strands do not wait for each other; only their delays keep them in step.
 */
#include "farm/openGate.h"

#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(openGate)
void openGate::describe(fw::Describe<openGate>& d) {
    d.field("Gate", &openGate::Gate)
        .field("buttonFillImage", &openGate::buttonFillImage)
        .field("FillImage", &openGate::FillImage)
        .method("StopGate", &openGate::StopGate)
        .method("fill", &openGate::fill);
}

namespace {
constexpr float kOpeningSeconds = 5;
constexpr float kFillStep = 0.25f;
}  // namespace

void openGate::onFirstFrame() {
    moveGate(false);
    if (fw::Image* image = buttonFillImage.get()) image->setFillAmount(0);
    showIndicator(false);
}

void openGate::onTriggerEntry(fw::SceneObject& other) {
    if (other.tag() != "Player") return;
    moveGate(true);
    startRoutine("fill");
    showIndicator(true);
    callLater("StopGate", kOpeningSeconds);
}

fw::Routine openGate::fill() {
    co_await fw::waitSeconds(1);
    fw::Image* image = buttonFillImage.get();
    if (!image) {
        // Returning here also ends the chain, as no further step is started.
        fw::log("openGate on '", object().name(), "': no fill image to fill");
        co_return;
    }
    image->setFillAmount(image->fillAmount() + kFillStep);
    // From 0 the steps give 0.25, 0.5, 0.75 and 1, so the chain ends after 4 s, one second before
    // StopGate. The limit lies between the last two values, clear of rounding.
    if (image->fillAmount() < 0.9f) startRoutine("fill");
}

void openGate::StopGate() {
    moveGate(false);
    showIndicator(false);
}

void openGate::moveGate(bool moving) {
    if (fw::AutoRotation* gate = Gate.get())
        gate->setEnabled(moving);
    else
        fw::log("openGate on '", object().name(), "': no gate to move");
}

void openGate::showIndicator(bool shown) {
    if (fw::SceneObject* indicator = FillImage.get()) indicator->setActive(shown);
}
