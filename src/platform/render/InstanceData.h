#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace fw {

// What the GPU gets per drawn instance: the top three rows of the world matrix (the last row
// of an affine matrix is always 0 0 0 1) and the colour as four bytes. 52 bytes in place of
// 80 for a full matrix and float colour: less to copy for a field of crops.
struct InstanceData {
    glm::vec4 rows[3];
    std::uint8_t colour[4];
};

// Shader attribute slots, shared by the mesh layout and the world shader.
inline constexpr unsigned kPositionSlot = 0;
inline constexpr unsigned kNormalSlot = 1;
inline constexpr unsigned kRowSlot = 2;  // three slots: 2, 3, 4
inline constexpr unsigned kColourSlot = 5;

}  // namespace fw
