/*
 * Steps an object's position and rotation each frame by its velocities times the frame time, in
 * world or local axes.
 */
#include "anim/AutoRotation.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(AutoRotation)

void AutoRotation::describe(Describe<AutoRotation>& d) {
    d.field("velocity", &AutoRotation::velocity)
        .field("angularVelocity", &AutoRotation::angularVelocity)
        .field("axes", &AutoRotation::axes);
}

void AutoRotation::onFrame(const FrameTime& t) {
    if (!(t.dt > 0)) return;
    SceneObject& o = object();
    const Quat turn = glm::quat(glm::radians(angularVelocity * t.dt));
    if (axes == Axes::World) {
        if (velocity != Vec3(0)) o.setPosition(o.position() + velocity * t.dt);
        // Multiplying on the left turns about the world's axes, on the right (below) about the
        // object's own; normalizing stops rounding errors from piling up.
        if (angularVelocity != Vec3(0)) o.setRotation(glm::normalize(turn * o.rotation()));
    } else {
        // The velocity is turned from the object's axes into its parent's, in which
        // localPosition() is given.
        if (velocity != Vec3(0))
            o.setLocalPosition(o.localPosition() + o.localRotation() * (velocity * t.dt));
        if (angularVelocity != Vec3(0))
            o.setLocalRotation(glm::normalize(o.localRotation() * turn));
    }
}

}  // namespace fw
