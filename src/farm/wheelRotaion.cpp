/*
 * Adds speed times frame time each frame: at 500, a frame of 0.02 s turns 10 degrees.
 */
#include "farm/wheelRotaion.h"

FW_DEFINE_BEHAVIOUR(wheelRotaion)
void wheelRotaion::describe(fw::Describe<wheelRotaion>& d) {
    d.field("speed", &wheelRotaion::speed);
}

void wheelRotaion::onFrame(const fw::FrameTime& t) {
    if (t.dt > 0) object().rotateLocal(fw::Vec3(1, 0, 0), speed * t.dt);
}
