/*
 * Two routines hand over to each other: each waits, switches the first child and starts the other
 * by the name registered in describe.
 */
#include "core/enableDisableScript.h"

#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(enableDisableScript)
void enableDisableScript::describe(fw::Describe<enableDisableScript>& d) {
    d.method("EnableIt", &enableDisableScript::EnableIt)
        .method("DisableIt", &enableDisableScript::DisableIt);
}

void enableDisableScript::onFirstFrame() {
    startRoutine("EnableIt");
}

fw::Routine enableDisableScript::EnableIt() {
    co_await fw::waitSeconds(4);
    showFirstChild(true);
    startRoutine("DisableIt");
}

fw::Routine enableDisableScript::DisableIt() {
    co_await fw::waitSeconds(2);
    showFirstChild(false);
    startRoutine("EnableIt");
}

void enableDisableScript::showFirstChild(bool shown) {
    // Looked up at each switch, so a missing child is logged and the cycle still goes on.
    if (fw::SceneObject* child = object().child(0))
        child->setActive(shown);
    else
        fw::log("enableDisableScript on '", object().name(), "': no child to blink");
}
