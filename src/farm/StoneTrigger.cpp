#include "farm/StoneTrigger.h"

#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(StoneTrigger)
void StoneTrigger::describe(fw::Describe<StoneTrigger>& d) {
    d.field("Stones", &StoneTrigger::Stones);
}

void StoneTrigger::onFirstFrame() {
    if (fw::SceneObject* stones = Stones.get())
        stones->setActive(false);
    else
        fw::log("StoneTrigger on '", object().name(), "': no stones to release");
}

void StoneTrigger::onTriggerEntry(fw::SceneObject& other) {
    if (other.tag() != "Player") return;
    // Shown again on a later entry changes nothing: activating an active object is no event.
    if (fw::SceneObject* stones = Stones.get()) stones->setActive(true);
}
