/*
 * Turns a choice of steering into two global flags and the visibility of two buttons. Each handler
 * writes both flags, so nothing lingers from an earlier choice, and wheel steering ends up off in
 * all three. The helpers log a missing service or button and return, so one failed step does not
 * stop the rest.
 */
#include "farm/ControlSelection.h"

#include "log/Log.h"
#include "vehicle/VehicleSettings.h"

FW_DEFINE_BEHAVIOUR(ControlSelection)
void ControlSelection::describe(fw::Describe<ControlSelection>& d) {
    d.field("Arrow", &ControlSelection::Arrow)
        .field("Steer", &ControlSelection::Steer)
        .method("SteerSelect", &ControlSelection::SteerSelect)
        .method("ArrowSelect", &ControlSelection::ArrowSelect)
        .method("TiltSelect", &ControlSelection::TiltSelect);
}

// Leaves the same flags as ArrowSelect, both off; the two differ only in which button is shown.
void ControlSelection::SteerSelect() {
    setWheel(false);
    setTilt(false);
    show(Arrow, true, "Arrow");
    show(Steer, false, "Steer");
}

void ControlSelection::ArrowSelect() {
    setTilt(false);
    setWheel(false);
    show(Arrow, false, "Arrow");
    show(Steer, true, "Steer");
}

void ControlSelection::TiltSelect() {
    setTilt(true);
    setWheel(false);
}

void ControlSelection::setTilt(bool on) {
    if (auto* settings = fw::VehicleSettings::of(world()))
        settings->tiltSteering = on;
    else
        fw::log("ControlSelection: no vehicle service, tilt steering left as it was");
}

void ControlSelection::setWheel(bool on) {
    if (auto* settings = fw::VehicleSettings::of(world()))
        settings->steeringWheel = on;
    else
        fw::log("ControlSelection: no vehicle service, wheel steering left as it was");
}

// The name serves the log alone, since an unset reference has no object to take one from.
void ControlSelection::show(const fw::Ref<fw::Button>& button, bool shown, const char* name) {
    if (button)
        button->object().setActive(shown);
    else
        fw::log("ControlSelection: no ", name, " button to ", shown ? "show" : "hide");
}
