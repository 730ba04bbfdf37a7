#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/GpuMesh.h"
#include "render/InstanceData.h"
#include "render/Lighting.h"
#include "render/MeshData.h"
#include "render/MeshId.h"
#include "render/Primitives.h"
#include "render/ShaderProgram.h"

namespace fw {

// What the last drawWorld did; benchmarks and tests read it.
struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;  // drawn
    std::size_t culled = 0;     // outside the view, not sent to the GPU
    std::size_t skipped = 0;    // naming a mesh this renderer does not have
    std::size_t triangles = 0;  // sent to the GPU
    std::size_t distant = 0;    // drawn with a mesh of less detail, being small on screen
};

// Draws the 3D world: flat-coloured meshes lit by the sun and the sky, in distance fog, over a
// sky-coloured clear. Items of one mesh are drawn together in a single instanced call, so a
// field of a thousand crops costs one draw. Items wholly outside the view are culled first,
// and round primitives that cover only a few pixels are drawn with fewer segments.
// Lives inside one GL context, which must be current whenever it is used.
class Renderer {
  public:
    // Null (with a log line) when the current context cannot run the world shader.
    static std::unique_ptr<Renderer> create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Uploads a mesh of the game's own making; the primitives are there from the start.
    MeshId addMesh(const MeshData& data);
    MeshId primitive(Primitive shape) const;

    // Clears to the sky and draws the list into the bound framebuffer, over `size` pixels.
    void drawWorld(const DrawList& list, const Camera& camera, const Lighting& lighting,
                   glm::ivec2 size);
    // The same view at `scale` times the window's size, saved as PNG (see Screenshot.h).
    bool saveScreenshot(const std::filesystem::path& file, glm::ivec2 windowSize, int scale,
                        const DrawList& list, const Camera& camera, const Lighting& lighting);

    const RenderStats& stats() const { return stats_; }

  private:
    Renderer();
    float boundingRadius(const DrawItem& item) const;
    void gatherBatches(const DrawList& list, const Camera& camera, glm::ivec2 size);
    void uploadInstances();
    void setUniforms(const Camera& camera, const Lighting& lighting, float aspect);
    void drawBatches();

    std::unique_ptr<ShaderProgram> shader_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<GpuMesh> meshes_;
    // For each mesh, the index of its less detailed stand-in, or kNoDistant.
    static constexpr std::uint32_t kNoDistant = UINT32_MAX;
    std::vector<std::uint32_t> distantOf_;
    std::array<MeshId, kAllPrimitives.size()> primitives_{};

    // Per frame, reused: a batch is a mesh drawn either as is or mirrored (a negative scale
    // turns its faces inside out, so it is drawn with the other winding).
    std::vector<std::uint32_t> visibleItems_;
    std::vector<std::uint32_t> batchOf_;
    std::vector<std::uint32_t> batchStart_;
    std::vector<std::uint32_t> batchFill_;
    std::vector<InstanceData> instances_;
    RenderStats stats_;
    bool flipWinding_ = false;  // the camera flips x: front faces wind the other way
    bool reportedUnknownMesh_ = false;

    struct Uniforms {
        GLint viewProjection, sunDirection, sunColour, ambientSky, ambientGround;
        GLint cameraPosition, fogColour, fogRange;
    } uniforms_{};
};

}  // namespace fw
