/*
 * Settles a marker's three optional fields, falling back on the object's name, into the shape,
 * colour, size and centre to draw.
 */
#include "editor/Gizmo.h"

#include <cmath>

#include "log/Log.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(Gizmo)

void Gizmo::describe(Describe<Gizmo>& d) {
    d.field("shape", &Gizmo::shape).field("colour", &Gizmo::colour).field("size", &Gizmo::size);
}

GizmoMarker Gizmo::marker() const {
    GizmoMarker m;
    // The name counts only when shape is neither "sphere" nor "cube": a "COM" object set to "cube"
    // gets the cube, and with it the yellow and the edge of 1.
    const bool sphere = shape == "sphere" || (shape != "cube" && object().name() == "COM");
    m.shape = sphere ? GizmoMarker::Shape::SolidSphere : GizmoMarker::Shape::WireCube;
    m.colour = colour.a > 0 ? colour : (sphere ? kComColour : kCubeColour);
    const bool ownSize = std::isfinite(size) && size > 0;
    m.size = ownSize ? size : (sphere ? kComRadius : kCubeEdge);
    m.centre = object().position();
    return m;
}

void Gizmo::onCreate() {
    if (shape == "auto" || shape == "sphere" || shape == "cube") return;
    log("'", object().name(), "': Gizmo shape '", shape,
        "' is none of auto, sphere, cube; drawn as auto");
}

}  // namespace fw
