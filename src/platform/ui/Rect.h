#pragma once
// An axis-aligned rectangle in canvas units: y up, origin at the canvas's bottom left.

#include <glm/vec2.hpp>

namespace fw {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    // Edges count as inside on the low side only, so two rectangles that touch never both
    // claim the point between them.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    // The point at this fraction of the rectangle (0,0 its bottom left, 1,1 its top right).
    glm::vec2 at(glm::vec2 fraction) const { return min + fraction * (max - min); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace fw
