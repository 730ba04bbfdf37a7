#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "render/MeshId.h"

namespace fw {

// One thing to draw this frame: which mesh, where (local to world), in which flat colour
// (sRGB, alpha unused for now) and whether it casts a shadow (everything receives them).
struct DrawItem {
    MeshId mesh;
    glm::mat4 world;
    glm::vec4 colour;
    bool castsShadow = true;
};

// What the world looks like this frame, handed to the renderer as plain data. Filled anew each
// frame; clear() keeps the storage so that a steady frame allocates nothing. Order does not
// matter: the renderer batches items of one mesh into one instanced draw.
class DrawList {
  public:
    void clear() { items_.clear(); }
    void reserve(std::size_t count) { items_.reserve(count); }
    void add(MeshId mesh, const glm::mat4& world, const glm::vec4& colour, bool castsShadow = true);

    const std::vector<DrawItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

  private:
    std::vector<DrawItem> items_;
};

}  // namespace fw
