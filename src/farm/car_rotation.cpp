/*
 * Scales the turn by the frame's time, so the pace is independent of frame rate: 50 degrees per
 * second over 0.02 s is 1 degree.
 */
#include "farm/car_rotation.h"

FW_DEFINE_BEHAVIOUR(car_rotation)
void car_rotation::describe(fw::Describe<car_rotation>& d) {
    d.field("rotationSpeed", &car_rotation::rotationSpeed);
}

void car_rotation::onFrame(const fw::FrameTime& t) {
    if (t.dt > 0) object().rotateLocal(fw::Vec3(0, 1, 0), rotationSpeed * t.dt);
}
