#pragma once

#include <array>
#include <vector>

#include "scene/Math.h"

namespace fw {

// The walkable ground a navigation mesh is built from, in world coordinates: walkable
// triangles, and obstacle boxes whose footprints are cut out of them.
struct NavGeometry {
    struct Obstacle {
        std::array<Vec3, 4> footprint;  // a convex quad, read in x and z
        float bottom = 0;
        float top = 0;
    };

    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three vertex indices each, facing up
    std::vector<Obstacle> obstacles;

    // Adds a quad given by its corners in order around it; either winding is taken.
    void addQuad(const std::array<Vec3, 4>& corners) {
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        // The mesh builder walks triangles whose normal points up.
        const Vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        const bool up = n.y >= 0;
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; i += 3) {
            triangles.push_back(base + order[i]);
            triangles.push_back(base + (up ? order[i + 1] : order[i + 2]));
            triangles.push_back(base + (up ? order[i + 2] : order[i + 1]));
        }
    }
    bool empty() const { return triangles.empty(); }
};

}  // namespace fw
