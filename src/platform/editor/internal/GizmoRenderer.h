#pragma once
// Draws the editor's markers into the 3D view after the world: solid spheres shaded by a fixed
// light, and wire cubes as lines. They are tested against the world's depth without writing
// it; what the world hides is still drawn, faintly, so a marker inside a tractor can be found.
// Lives inside one GL context, which must be current whenever it is used.

#include <memory>
#include <span>

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

#include "editor/Gizmo.h"
#include "render/Camera.h"

namespace fw {

class ShaderProgram;

class GizmoRenderer {
  public:
    // Null (logged) when the marker shader does not build.
    static std::unique_ptr<GizmoRenderer> create();
    ~GizmoRenderer();
    GizmoRenderer(const GizmoRenderer&) = delete;
    GizmoRenderer& operator=(const GizmoRenderer&) = delete;

    // Draws into the bound framebuffer, over `size` pixels, seen through the camera.
    void draw(std::span<const GizmoMarker> markers, const Camera& camera, glm::ivec2 size);

  private:
    GizmoRenderer();
    void drawPass(std::span<const GizmoMarker> markers, const glm::mat4& viewProjection,
                  float opacity);

    std::unique_ptr<ShaderProgram> shader_;
    GLuint sphereArray_ = 0, sphereBuffer_ = 0, sphereIndices_ = 0;
    GLsizei sphereIndexCount_ = 0;
    GLuint cubeArray_ = 0, cubeBuffer_ = 0;
    GLint transformUniform_ = -1, colourUniform_ = -1, shadeUniform_ = -1;
    float lineWidth_ = 1;
};

}  // namespace fw
