#pragma once
// One quad of the interface as the renderer gathers it: a rectangle of view pixels and what
// the shader needs to colour it (see UiShaderSource.h).

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace fw {

struct PixelRect {
    glm::vec2 min{0}, max{0};  // view pixels, y down

    bool empty() const { return !(max.x > min.x && max.y > min.y); }
};

struct UiQuad {
    // What the shader draws, by the kind in shape.w.
    enum Kind : int { Glyph = 0, Shape = 1, Radial = 2, Plain = 3 };

    PixelRect rect;
    glm::vec2 localMin{0}, localMax{0};  // at rect.min and rect.max; linear in between
    glm::vec4 shape{0};                  // half width, half height, corner radius, kind
    glm::vec2 fill{0, 1};                // radial: amount, direction
    std::uint8_t colour[4] = {0, 0, 0, 0};

    Kind kind() const { return static_cast<Kind>(static_cast<int>(shape.w)); }
};

}  // namespace fw
