#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace fw {

// A framebuffer of its own (colour and depth) to draw the game view into at any size,
// independent of the window: for screenshots and for benchmarks without a visible window.
// With samples > 1 it draws multisampled and resolves on read. Needs a current GL context.
class OffscreenTarget {
  public:
    OffscreenTarget(glm::ivec2 size, int samples);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // The largest width or height this GL can draw into.
    static int maxDimension();

    // False when the driver refused the framebuffer (the reason is logged).
    bool ok() const { return ok_; }
    glm::ivec2 size() const { return size_; }

    // Makes this the target of drawing, over its whole area.
    void bind() const;
    // RGB, 3 bytes a pixel, rows tightly packed, the bottom row first (as GL reads them).
    bool readPixels(std::vector<std::uint8_t>& rgb) const;

  private:
    static bool complete(const char* what);

    glm::ivec2 size_;
    bool ok_ = false;
    GLuint drawFramebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    // Only when multisampled: a plain framebuffer the samples are resolved into.
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColour_ = 0;
};

}  // namespace fw
