/*
 * Runs two unrelated jobs on the vehicle: the boost with its effect, and a repeating timer that
 * lays pickups. The key, StartNos and StopNOS all switch the effect through showNos, which keeps
 * no count of who asked for it, so the latest call decides.
 */
#include "farm/audios.h"

#include "input/InputState.h"
#include "log/Log.h"
#include "physics/RigidBody.h"
#include "scene/World.h"

namespace {
constexpr float kBoostSeconds = 2;
constexpr float kPickupEvery = 15;
constexpr float kPickupAhead = 80;
constexpr const char* kEffectKey = "Z";
}  // namespace

FW_DEFINE_BEHAVIOUR(audios)
void audios::describe(fw::Describe<audios>& d) {
    d.field("NOS", &audios::NOS)
        .field("Pickup", &audios::Pickup)
        .method("StartNos", &audios::StartNos)
        .method("StopNOS", &audios::StopNOS)
        .method("Pickups", &audios::Pickups);
}

void audios::onFirstFrame() {
    showNos(false);
    callRepeating("Pickups", kPickupEvery, kPickupEvery);
}

void audios::onFrame(const fw::FrameTime&) {
    const fw::InputState* input = world().service<fw::InputState>();
    if (!input) return;
    // Reacts to the press and the release only. Setting the effect from the key's state in each
    // frame would hide a button boost at once.
    if (input->keyWentDown(kEffectKey))
        showNos(true);
    else if (input->keyWentUp(kEffectKey))
        showNos(false);
}

void audios::StartNos() {
    showNos(true);
    if (fw::RigidBody* body = object().component<fw::RigidBody>())
        body->setVelocity(body->velocity() * 2.0f);
    else
        fw::log("audios on ", object().name(), ": no rigid body to boost");
    startRoutine("StopNOS");
}

fw::Routine audios::StopNOS() {
    co_await fw::waitSeconds(kBoostSeconds);
    showNos(false);
}

void audios::Pickups() {
    const fw::SceneObject* pickup = Pickup.get();
    if (!pickup) {
        fw::log("audios on ", object().name(), ": no Pickup to place");
        return;
    }
    // The template belongs to the level that uses it: while that level is hidden, a copy
    // (made a root, so shown) would bring its pickups into every other level.
    if (!pickup->activeInScene()) return;
    // From (10, 0, 5) with forward (0, 0, 1) the copy lands at (10, 0, 85). Forward includes the
    // pitch, so a raised nose also raises the pickup.
    const fw::Vec3 at = object().localPosition() + kPickupAhead * object().forward();
    world().copy(*pickup, at, object().rotation());
}

// Only a failed show is logged; hiding an effect that is not there needs no message.
void audios::showNos(bool shown) {
    if (fw::SceneObject* effect = NOS.get())
        effect->setActive(shown);
    else if (shown)
        fw::log("audios on ", object().name(), ": no NOS effect to show");
}
