#pragma once
// A marker for its scene object in the editor view, never in the running game: a solid sphere
// or a wire cube, centred on the object's world position and aligned with the world axes
// (the object's rotation and scale do not change it). Level builders put one on objects that
// have nothing of their own to see, a centre of mass, a spawn point, a trigger's place.
//
// Without fields set, the marker follows the object's name: an object called "COM" (a
// vehicle's centre of mass) gets a small red sphere of radius 0.01, any other a yellow cube
// with edges of 1. Each field can override its part.

#include <string>

#include "scene/Describe.h"

namespace fw {

struct GizmoMarker {
    enum class Shape { SolidSphere, WireCube };
    Shape shape = Shape::WireCube;
    Color colour;
    float size = 1;  // a sphere's radius or a cube's edge, in metres
    Vec3 centre{0};
};

class Gizmo : public Behaviour {
    FW_BEHAVIOUR(Gizmo)
  public:
    static constexpr float kComRadius = 0.01f;
    static constexpr float kCubeEdge = 1;
    static constexpr Color kComColour{1, 0, 0, 1};
    static constexpr Color kCubeColour{1, 0.92f, 0.1f, 1};

    // "auto" (by the object's name, see above), "sphere" or "cube". Another name is taken as
    // "auto" and said once, at creation.
    std::string shape = "auto";
    // Alpha 0 (the default) keeps the shape's own colour: red for the sphere, yellow for the cube.
    Color colour{0, 0, 0, 0};
    // A sphere's radius or a cube's edge in metres; 0 (the default), a negative or a non-number
    // keeps the shape's own size.
    float size = 0;

    // What the editor draws for this object now.
    GizmoMarker marker() const;

  protected:
    void onCreate() override;
};

}  // namespace fw
