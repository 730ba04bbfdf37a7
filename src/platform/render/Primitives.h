#pragma once
// The primitive shapes everything in the world is composed of. Each fits the unit cube
// centred on the origin (from -0.5 to 0.5 on every axis), so a world matrix's scale is the
// object's size in metres.

#include <array>
#include <string_view>

#include "render/MeshData.h"

namespace fw {

enum class Primitive { Box, Cylinder, Cone, Sphere, Plane, Wedge };

inline constexpr std::array kAllPrimitives = {Primitive::Box,   Primitive::Cylinder,
                                              Primitive::Cone,  Primitive::Sphere,
                                              Primitive::Plane, Primitive::Wedge};

std::string_view primitiveName(Primitive shape);

// The shape with a number of segments around its axis fit for small props (a crop, a wheel).
MeshData makePrimitive(Primitive shape);
// The same shape with fewer segments, for when it covers only a few pixels; empty for the
// shapes that have no segments to save (box, plane, wedge).
MeshData makeDistantPrimitive(Primitive shape);

MeshData makeBox();
// Axis along y, radius 0.5; `segments` around (at least 3).
MeshData makeCylinder(int segments);
// Base at y = -0.5, apex at y = 0.5.
MeshData makeCone(int segments);
// Radius 0.5, `rings` from pole to pole (at least 2).
MeshData makeSphere(int rings, int segments);
// A 1 x 1 square in the xz plane facing +y.
MeshData makePlane();
// A ramp: full height at z = -0.5, falling to nothing at z = +0.5 (a roof half, a header).
MeshData makeWedge();

}  // namespace fw
