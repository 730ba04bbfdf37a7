/*
 * Keeps an object shown exactly while the input state reports that tilt can be used, checking on
 * enabling and on each frame.
 */
#include "vehicle/TiltChoice.h"

#include "input/InputState.h"
#include "log/Log.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(TiltChoice)

void TiltChoice::describe(Describe<TiltChoice>& d) {
    d.field("choice", &TiltChoice::choice);
}

void TiltChoice::onEnable() {
    if (!choice) log("TiltChoice on '", object().name(), "': no choice to show or hide");
    apply();
}

void TiltChoice::onFrame(const FrameTime&) {
    apply();
}

void TiltChoice::apply() {
    const InputState* input = world().service<InputState>();
    const bool offered = input && input->canTilt();
    // Without an input service the choice is hidden; setActive is called only on a change.
    if (choice && choice->switchedOn() != offered) choice->setActive(offered);
}

}  // namespace fw
