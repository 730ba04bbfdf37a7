/*
 * Draws the editor's markers with one shader and two static meshes, an indexed sphere and a cube's
 * line list, both uploaded once in the constructor. create() hands out a renderer only if the
 * shader was built. draw() sets the GL state, runs drawPass() twice over the same markers with
 * opposite depth tests, then puts part of that state back. Each marker costs one draw call per
 * pass, its place, size and colour going in as uniforms. Construction, drawing and destruction all
 * call GL, so its context must be current for each.
 */
#include "editor/internal/GizmoRenderer.h"

#include <algorithm>
#include <array>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "log/Log.h"
#include "render/Primitives.h"
#include "render/ShaderProgram.h"

namespace fw {
namespace {

constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uTransform;
out vec3 vNormal;
void main() {
    vNormal = aNormal;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Colours are sRGB already, as the framebuffer takes them. A shaded sphere is lit from above
// and a little in front, so it reads as round and not as a flat disc.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColour;
uniform float uShade;
out vec4 fragColour;
void main() {
    float light = 0.45 + 0.55 * max(dot(normalize(vNormal), normalize(vec3(0.3, 0.8, 0.5))), 0.0);
    fragColour = vec4(uColour.rgb * mix(1.0, light, uShade), uColour.a);
}
)";

// A unit cube's twelve edges, from -0.5 to 0.5 on every axis.
std::array<glm::vec3, 24> cubeEdges() {
    std::array<glm::vec3, 24> lines{};
    std::size_t n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 a(0), b(0);
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            a[axis] = -0.5f;
            b[axis] = 0.5f;
            // The two bits of corner choose the signs on the other two axes, which gives each axis
            // its four parallel edges. For axis 0 and corner 1, u is y and v is z: the edge runs
            // from (-0.5, 0.5, -0.5) to (0.5, 0.5, -0.5).
            a[u] = b[u] = (corner & 1) ? 0.5f : -0.5f;
            a[v] = b[v] = (corner & 2) ? 0.5f : -0.5f;
            lines[n++] = a;
            lines[n++] = b;
        }
    }
    return lines;
}

}  // namespace

std::unique_ptr<GizmoRenderer> GizmoRenderer::create() {
    std::unique_ptr<GizmoRenderer> renderer(new GizmoRenderer());
    // The constructor has run in full by now, so on a failed build the destructor frees its
    // buffers as the pointer goes out of scope, and the caller gets null.
    if (!renderer->shader_->ok()) {
        log("editor markers not drawn: their shader does not build on this GL");
        return nullptr;
    }
    return renderer;
}

GizmoRenderer::GizmoRenderer()
    : shader_(std::make_unique<ShaderProgram>("gizmo", kVertexSource, kFragmentSource)) {
    const MeshData sphere = makeSphere(10, 16);
    glGenVertexArrays(1, &sphereArray_);
    glBindVertexArray(sphereArray_);
    glGenBuffers(1, &sphereBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, sphereBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sphere.vertices.size() * sizeof(MeshVertex)),
                 sphere.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &sphereIndices_);
    // The vertex array records this binding, so it has to be made while sphereArray_ is bound;
    // drawPass() then binds the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sphereIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sphere.indices.size() * sizeof(std::uint32_t)),
                 sphere.indices.data(), GL_STATIC_DRAW);
    sphereIndexCount_ = static_cast<GLsizei>(sphere.indices.size());

    const auto edges = cubeEdges();
    glGenVertexArrays(1, &cubeArray_);
    glBindVertexArray(cubeArray_);
    glGenBuffers(1, &cubeBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cubeBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof edges, edges.data(), GL_STATIC_DRAW);
    // Attribute 1 stays disabled for the cube, so the shader reads the constant normal that
    // drawPass() sets.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);

    // Lines a little wider than a pixel where the driver draws them.
    GLfloat range[2] = {1, 1};
    // If the query writes nothing, the range stays 1 to 1 and the width becomes 1; a driver range
    // of 1 to 10 gives 2.
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    lineWidth_ = std::clamp(2.0f, range[0], range[1]);

    transformUniform_ = shader_->uniform("uTransform");
    colourUniform_ = shader_->uniform("uColour");
    shadeUniform_ = shader_->uniform("uShade");
}

GizmoRenderer::~GizmoRenderer() {
    glDeleteBuffers(1, &sphereBuffer_);
    glDeleteBuffers(1, &sphereIndices_);
    glDeleteBuffers(1, &cubeBuffer_);
    glDeleteVertexArrays(1, &sphereArray_);
    glDeleteVertexArrays(1, &cubeArray_);
}

void GizmoRenderer::draw(std::span<const GizmoMarker> markers, const Camera& camera,
                         glm::ivec2 size) {
    // A view without height would divide by zero in the aspect below.
    if (markers.empty() || size.x <= 0 || size.y <= 0) return;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 viewProjection = camera.projection(aspect) * camera.view();
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_DEPTH_TEST);
    // Markers are tested against the depth already stored but never change it. With writes on, the
    // GL_GREATER pass would store the hidden parts' own depth, and the GL_LEQUAL pass would then
    // draw them again in full.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(lineWidth_);
    shader_->use();
    // Hidden parts first, faint; then what is in sight, in full.
    glDepthFunc(GL_GREATER);
    drawPass(markers, viewProjection, 0.3f);
    glDepthFunc(GL_LEQUAL);
    drawPass(markers, viewProjection, 1.0f);
    // Depth function, line width, blending and depth writes go back to GL's defaults; the
    // viewport, the enabled depth test and the disabled culling stay as set above.
    glDepthFunc(GL_LESS);
    glLineWidth(1);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GizmoRenderer::drawPass(std::span<const GizmoMarker> markers, const glm::mat4& viewProjection,
                             float opacity) {
    for (const GizmoMarker& m : markers) {
        const bool sphere = m.shape == GizmoMarker::Shape::SolidSphere;
        // The shapes fit the unit cube: a sphere of radius r is scaled by its diameter.
        const float scale = sphere ? m.size * 2 : m.size;
        const glm::mat4 transform =
            viewProjection * glm::scale(glm::translate(glm::mat4(1), m.centre), glm::vec3(scale));
        glUniformMatrix4fv(transformUniform_, 1, GL_FALSE, glm::value_ptr(transform));
        // Opacity scales alpha alone: an opaque marker blends at 0.3 where hidden and at 1 where
        // in sight.
        glUniform4f(colourUniform_, m.colour.r, m.colour.g, m.colour.b, m.colour.a * opacity);
        glUniform1f(shadeUniform_, sphere ? 1.0f : 0.0f);
        glBindVertexArray(sphere ? sphereArray_ : cubeArray_);
        // Lines have no normals of their own: any unit one keeps the unshaded colour exact.
        if (!sphere) glVertexAttrib3f(1, 0, 1, 0);
        if (sphere) {
            glDrawElements(GL_TRIANGLES, sphereIndexCount_, GL_UNSIGNED_INT, nullptr);
        } else {
            glDrawArrays(GL_LINES, 0, 24);
        }
    }
}

}  // namespace fw
