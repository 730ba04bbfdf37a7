#pragma once

#include <epoxy/gl.h>

namespace fw {

// A square texture that a shadow pass draws into and the world shader reads back:
//   Depth     the nearest caster's depth seen from the sun, read through a comparing sampler
//             (filtered, so each lookup already blends four texels' answers)
//   Darkness  one channel of how dark the ground is, read filtered
// Outside its square the texture reads as no shadow. Needs a current GL context.
class ShadowTarget {
  public:
    enum class Kind { Depth, Darkness };

    ShadowTarget(Kind kind, int size);
    ~ShadowTarget();
    ShadowTarget(const ShadowTarget&) = delete;
    ShadowTarget& operator=(const ShadowTarget&) = delete;

    // False when the driver refused the framebuffer (logged).
    bool ok() const { return ok_; }
    int size() const { return size_; }
    GLuint texture() const { return texture_; }

    // Makes this the target of drawing over its whole square, cleared to no shadow.
    void bindCleared() const;

  private:
    Kind kind_;
    int size_;
    bool ok_ = false;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
};

}  // namespace fw
