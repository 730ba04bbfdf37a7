#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace fw {

// One vertex of a flat-shaded mesh: every face has its own vertices, so its normal is the
// face's normal and the low-poly facets stay crisp.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// A triangle mesh on the CPU, ready to upload. Triangles wind counter-clockwise seen from
// outside.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace fw
