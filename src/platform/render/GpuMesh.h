#pragma once

#include <epoxy/gl.h>

#include <glm/vec3.hpp>

#include "render/MeshData.h"

namespace fw {

// A mesh uploaded to the GPU: its vertex and index buffers and a vertex array that also reads
// per-instance data (world matrix rows and colour) from the renderer's instance buffer.
// Needs a current GL context to build and to destroy; move-only.
class GpuMesh {
  public:
    GpuMesh(const MeshData& data, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&&) = delete;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `count` instances whose data starts at instance `first` of the instance buffer.
    void drawInstanced(GLuint instanceBuffer, std::size_t first, std::size_t count) const;

    GLsizei indexCount() const { return indexCount_; }
    // A sphere around the origin that holds every vertex, for culling.
    float boundingRadius() const { return boundingRadius_; }

  private:
    void pointInstanceAttributes(GLuint instanceBuffer, std::size_t first) const;

    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    float boundingRadius_ = 0;
};

}  // namespace fw
