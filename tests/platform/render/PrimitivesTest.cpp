/*
 * Checks the generated meshes for size, normals, winding and closedness. Every primitive in
 * kAllPrimitives goes through the same two parameterised tests, one walking its triangles and one
 * matching their edges through closedAndConsistent. Separate tests cover segment counts too small
 * for a solid and the direction of the wedge's slope.
 */
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "render/Primitives.h"

namespace fw {
namespace {

using Key = std::tuple<int, int, int>;

// Rounds a position to steps of 0.0001, so 0.5 becomes 5000. Vertices stored separately at the
// same corner, for instance with different normals, then share one key despite small rounding
// differences.
Key quantise(const glm::vec3& p) {
    return {static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
            static_cast<int>(std::lround(p.z * 1e4f))};
}

// Each directed edge of a closed, consistently wound mesh is matched by the same edge run the
// other way in the neighbouring triangle.
bool closedAndConsistent(const MeshData& mesh) {
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key a = quantise(mesh.vertices[mesh.indices[t + e]].position);
            // The modulo closes the triangle: its edges run 0 to 1, 1 to 2 and 2 to 0.
            const Key b = quantise(mesh.vertices[mesh.indices[t + (e + 1) % 3]].position);
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // A missing reverse edge means a hole or a neighbour wound the other way; a count above 1
        // means that several triangles run along the edge in the same direction. A mesh without
        // indices has no edges to fail and returns true.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
    }
    return true;
}

class PrimitiveShape : public ::testing::TestWithParam<Primitive> {};

TEST_P(PrimitiveShape, FitsTheUnitCubeWithOutwardFlatNormals) {
    const MeshData mesh = makePrimitive(GetParam());
    ASSERT_GT(mesh.triangleCount(), 0u);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const MeshVertex& v : mesh.vertices) {
        // The clamped difference is zero inside the cube, so its length is how far the vertex
        // sticks out: x = 0.6 alone gives 0.1.
        EXPECT_LE(glm::length(glm::max(glm::abs(v.position) - 0.5f, 0.0f)), 1e-5f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }
    // The shapes are convex, so every face looks away from a point inside, such as the mean
    // of the vertices.
    glm::vec3 inside{0.0f};
    for (const MeshVertex& v : mesh.vertices) inside += v.position / float(mesh.vertices.size());
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
        // Must stop the test here, since normalising a zero-length cross product below would give
        // NaN.
        ASSERT_GT(glm::length(faceNormal), 1e-6f) << "degenerate triangle " << t / 3;
        // Counter-clockwise from outside: the winding agrees with the stored normal...
        EXPECT_GT(glm::dot(glm::normalize(faceNormal), a.normal), 0.999f) << "triangle " << t / 3;
        // ...and faces outwards.
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // In a flat shape the mean of the vertices lies in the plane of the faces, so the dot
        // product would be 0 and the strict comparison could not hold.
        if (GetParam() != Primitive::Plane) {
            EXPECT_GT(glm::dot(centroid - inside, a.normal), 0.0f);
        }
    }
}

TEST_P(PrimitiveShape, IsClosedExceptThePlane) {
    // The equality works both ways: solids must be closed, and the plane must be reported as open
    // because its outer edges have no partner.
    EXPECT_EQ(closedAndConsistent(makePrimitive(GetParam())), GetParam() != Primitive::Plane);
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveShape, ::testing::ValuesIn(kAllPrimitives),
                         [](const auto& info) { return std::string(primitiveName(info.param)); });

TEST(Primitives, TooFewSegmentsStillMakeASolid) {
    EXPECT_TRUE(closedAndConsistent(makeCylinder(0)));
    EXPECT_TRUE(closedAndConsistent(makeCone(-4)));
    EXPECT_TRUE(closedAndConsistent(makeSphere(1, 2)));
}

TEST(Primitives, WedgeSlopesDownTowardsPlusZ) {
    // Starts below the cube's lowest y of -0.5, so a side where no vertex is found stays at -1 and
    // fails the comparison.
    float highestAtFront = -1, highestAtBack = -1;
    for (const MeshVertex& v : makeWedge().vertices) {
        if (v.position.z > 0.49f) highestAtFront = std::max(highestAtFront, v.position.y);
        if (v.position.z < -0.49f) highestAtBack = std::max(highestAtBack, v.position.y);
    }
    EXPECT_FLOAT_EQ(highestAtBack, 0.5f);
    EXPECT_FLOAT_EQ(highestAtFront, -0.5f);
}

}  // namespace
}  // namespace fw
