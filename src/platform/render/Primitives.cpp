/*
 * Generates the primitive shapes as flat-shaded meshes that fit a unit cube around the origin, so
 * an object's scale is its size. Every shape is put together from addFace(), which derives the
 * normal from the order of the corners; round shapes take their corners from rim(). The order of
 * corners therefore decides both the lighting and which side counts as the front. The distant
 * versions use the same builders with fewer segments.
 */
#include "render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace fw {
namespace {

// A cylinder with 12 segments has 44 triangles: 24 around the side and 10 in each disc. With 6 it
// has 20.
constexpr int kPropSegments = 12;
constexpr int kSphereRings = 6;
// Far enough away, six sides read as round and cost half the triangles.
constexpr int kDistantSegments = 6;
constexpr int kDistantSphereRings = 4;

// Adds a convex planar polygon given counter-clockwise from outside, fanned into triangles
// that share the polygon's own normal.
void addFace(MeshData& mesh, std::span<const glm::vec3> corners) {
    // The first three corners set the normal, so they must not lie on one line; reversing the
    // order turns the face round.
    const glm::vec3 normal =
        glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    // Indices count from the start of the whole mesh, so the offset is taken before this face's
    // corners are added.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& corner : corners) mesh.vertices.push_back({corner, normal});
    // Four corners give the triangles 0, 1, 2 and 0, 2, 3.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
    }
}

void addFace(MeshData& mesh, std::initializer_list<glm::vec3> corners) {
    addFace(mesh, std::span<const glm::vec3>(corners.begin(), corners.size()));
}

// A point on the circle of radius 0.5 at height y; segment i of n, counter-clockwise seen
// from +y.
glm::vec3 rim(int i, int n, float y, float radius = 0.5f) {
    // i may equal n, which closes the circle at the starting point, give or take rounding.
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
    // The minus sign makes the turn counter-clockwise from above: with n = 12, segment 3 lies at z
    // = -0.5.
    return {radius * std::cos(a), y, -radius * std::sin(a)};
}

// The flat disc closing a cylinder or cone; `up` picks which way it faces.
void addDisc(MeshData& mesh, int segments, float y, bool up) {
    std::vector<glm::vec3> corners;
    // Going round backwards makes the disc face down: 6 segments are visited as 6, 5, 4, 3, 2, 1,
    // where 6 is the same point as 0.
    for (int i = 0; i < segments; ++i) corners.push_back(rim(up ? i : segments - i, segments, y));
    addFace(mesh, corners);
}

}  // namespace

std::string_view primitiveName(Primitive shape) {
    switch (shape) {
        case Primitive::Box:
            return "box";
        case Primitive::Cylinder:
            return "cylinder";
        case Primitive::Cone:
            return "cone";
        case Primitive::Sphere:
            return "sphere";
        case Primitive::Plane:
            return "plane";
        case Primitive::Wedge:
            return "wedge";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

MeshData makePrimitive(Primitive shape) {
    switch (shape) {
        case Primitive::Box:
            return makeBox();
        case Primitive::Cylinder:
            return makeCylinder(kPropSegments);
        case Primitive::Cone:
            return makeCone(kPropSegments);
        case Primitive::Sphere:
            return makeSphere(kSphereRings, kPropSegments);
        case Primitive::Plane:
            return makePlane();
        case Primitive::Wedge:
            return makeWedge();
    }
    return {};
}

MeshData makeDistantPrimitive(Primitive shape) {
    switch (shape) {
        case Primitive::Cylinder:
            return makeCylinder(kDistantSegments);
        case Primitive::Cone:
            return makeCone(kDistantSegments);
        case Primitive::Sphere:
            return makeSphere(kDistantSphereRings, kDistantSegments);
        // Shapes with flat sides have no simpler form; the empty mesh tells the caller so.
        default:
            return {};
    }
}

MeshData makeBox() {
    MeshData mesh;
    const float h = 0.5f;
    // Corners are not shared between faces, so the box has 24 vertices for its 12 triangles.
    addFace(mesh, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}});      // +z
    addFace(mesh, {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}});  // -z
    addFace(mesh, {{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}});      // +x
    addFace(mesh, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}});  // -x
    addFace(mesh, {{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}});      // +y
    addFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});  // -y
    return mesh;
}

MeshData makeCylinder(int segments) {
    // Fewer than three sides would enclose no space.
    segments = std::max(segments, 3);
    MeshData mesh;
    for (int i = 0; i < segments; ++i) {
        // Along the bottom edge, then back along the top: counter-clockwise from outside, so the
        // normal points away from the axis.
        addFace(mesh, {rim(i, segments, -0.5f), rim(i + 1, segments, -0.5f),
                       rim(i + 1, segments, 0.5f), rim(i, segments, 0.5f)});
    }
    addDisc(mesh, segments, 0.5f, true);
    addDisc(mesh, segments, -0.5f, false);
    return mesh;
}

MeshData makeCone(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const glm::vec3 apex{0, 0.5f, 0};
    for (int i = 0; i < segments; ++i) {
        // Each side has its own copy of the apex, because the normals there differ.
        addFace(mesh, {rim(i, segments, -0.5f), rim(i + 1, segments, -0.5f), apex});
    }
    addDisc(mesh, segments, -0.5f, false);
    return mesh;
}

MeshData makeSphere(int rings, int segments) {
    // The top and bottom caps each need a ring of their own, hence at least two.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    MeshData mesh;
    auto point = [&](int ring, int i) {
        // Ring 0 is the top pole and the last ring the bottom one. With 6 rings, ring 3 is the
        // equator: height 0, radius 0.5.
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        return rim(i, segments, 0.5f * std::cos(polar), 0.5f * std::sin(polar));
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            // a and b are the patch's lower edge, c and d its upper edge, in counter-clockwise
            // order from outside.
            const glm::vec3 a = point(ring + 1, i), b = point(ring + 1, i + 1);
            const glm::vec3 c = point(ring, i + 1), d = point(ring, i);
            if (ring == 0) {
                addFace(mesh, {a, b, d});  // the top cap meets in one point
            } else if (ring == rings - 1) {
                // Here a and b fall together, and a normal worked out from them would be
                // meaningless, so b is left out.
                addFace(mesh, {a, c, d});  // so does the bottom cap
            } else {
                addFace(mesh, {a, b, c, d});
            }
        }
    }
    return mesh;
}

MeshData makePlane() {
    MeshData mesh;
    // A single face looking up (+y) at height 0; it has no underside.
    addFace(mesh, {{-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}});
    return mesh;
}

MeshData makeWedge() {
    MeshData mesh;
    const float h = 0.5f;
    // Rises from the bottom front edge (+z) to the top back edge (-z), so its normal points
    // equally up and forward.
    addFace(mesh, {{-h, -h, h}, {h, -h, h}, {h, h, -h}, {-h, h, -h}});    // the slope
    addFace(mesh, {{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}});  // back, -z
    addFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}});  // bottom
    addFace(mesh, {{h, -h, h}, {h, -h, -h}, {h, h, -h}});                 // +x side
    addFace(mesh, {{-h, -h, -h}, {-h, -h, h}, {-h, h, -h}});              // -x side
    return mesh;
}

}  // namespace fw
