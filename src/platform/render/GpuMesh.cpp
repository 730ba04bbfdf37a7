/*
 * Uploads a CPU mesh into buffers that never change afterwards, and records its vertex layout in a
 * vertex array. The instance buffer belongs to the caller: construction and each draw merely point
 * the per-instance attributes at it, so drawing needs no other setup of the mesh's inputs.
 */
#include "render/GpuMesh.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "render/InstanceData.h"

namespace fw {
namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* offsetPointer(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, GLuint instanceBuffer)
    : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    // Measured from the mesh's origin, not its centre; a mesh without vertices keeps radius 0.
    for (const MeshVertex& v : data.vertices) {
        boundingRadius_ = std::max(boundingRadius_, glm::length(v.position));
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offsetPointer(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormalSlot);
    glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          offsetPointer(offsetof(MeshVertex, normal)));

    // The vertex array remembers this binding, so it must be made while the array is bound.
    // drawInstanced() relies on it when it passes a null index offset.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint32_t),
                 data.indices.data(), GL_STATIC_DRAW);

    // Slots 2 to 5 step once per instance instead of once per vertex: three matrix rows, then the
    // colour.
    for (unsigned slot = kRowSlot; slot <= kColourSlot; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    pointInstanceAttributes(instanceBuffer, 0);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    // A moved-from mesh holds zeros and owns nothing, so it makes no GL calls.
    if (vertexArray_ == 0) return;
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

// Zeroing the source's names leaves a single owner; otherwise both destructors would delete the
// same GL objects.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vertexArray_(std::exchange(other.vertexArray_, 0)),
      vertexBuffer_(std::exchange(other.vertexBuffer_, 0)),
      indexBuffer_(std::exchange(other.indexBuffer_, 0)),
      indexCount_(other.indexCount_),
      boundingRadius_(other.boundingRadius_) {}

// OpenGL 3.3 has no base instance, so each batch points the instance attributes at its own
// stretch of the shared instance buffer.
void GpuMesh::pointInstanceAttributes(GLuint instanceBuffer, std::size_t first) const {
    // Each glVertexAttribPointer call captures the buffer bound here. The settings go into the
    // bound vertex array, so the caller must bind this mesh's array first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // For example, first = 10 starts 520 bytes in, at 52 bytes an instance.
    const std::size_t base = first * sizeof(InstanceData);
    for (unsigned row = 0; row < 3; ++row) {
        glVertexAttribPointer(
            kRowSlot + row, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
            offsetPointer(base + offsetof(InstanceData, rows) + row * sizeof(glm::vec4)));
    }
    // GL_TRUE maps bytes 0 to 255 onto 0 to 1 for the shader.
    glVertexAttribPointer(kColourSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(InstanceData),
                          offsetPointer(base + offsetof(InstanceData, colour)));
}

void GpuMesh::drawInstanced(GLuint instanceBuffer, std::size_t first, std::size_t count) const {
    glBindVertexArray(vertexArray_);
    pointInstanceAttributes(instanceBuffer, first);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

}  // namespace fw
