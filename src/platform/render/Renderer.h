#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

#include "render/Batches.h"
#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/GpuMesh.h"
#include "render/InstanceData.h"
#include "render/Lighting.h"
#include "render/MeshData.h"
#include "render/MeshId.h"
#include "render/Primitives.h"
#include "render/ShaderProgram.h"
#include "render/ShadowGeometry.h"
#include "render/ShadowMode.h"
#include "render/ShadowTarget.h"

namespace fw {

// What the last drawWorld did; benchmarks and tests read it.
struct RenderStats {
    int drawCalls = 0;
    std::size_t instances = 0;  // drawn
    std::size_t culled = 0;     // outside the view, not sent to the GPU
    std::size_t skipped = 0;    // naming a mesh this renderer does not have
    std::size_t triangles = 0;  // sent to the GPU
    std::size_t distant = 0;    // drawn with a mesh of less detail, being small on screen
    // Items drawn into the shadow map, or blobs drawn into the darkness map, and those draws.
    std::size_t shadowCasters = 0;
    int shadowDrawCalls = 0;
};

// Draws the 3D world: flat-coloured meshes lit by the sun and the sky, in distance fog, over a
// sky-coloured clear. Items of one mesh are drawn together in a single instanced call, so a
// field of a thousand crops costs one draw. Items wholly outside the view are culled first,
// and round primitives that cover only a few pixels are drawn with fewer segments.
// Items that cast shadows (all but those marked not to, and planes, which lie flat) darken what
// lies beyond them from the sun, within kShadowDistance of the camera, in the shadow mode set
// (see ShadowMode.h); farther out shadows fade away.
// Lives inside one GL context, which must be current whenever it is used.
class Renderer {
  public:
    // Null (with a log line) when the current context cannot run the world shader.
    static std::unique_ptr<Renderer> create();
    // How far from the camera shadows reach (they fade over the last quarter), the shadow map's
    // size in texels (so about 5 cm a texel over the driving view) and the blob map's.
    static constexpr float kShadowDistance = 45.0f;
    static constexpr int kShadowMapSize = 2048;
    static constexpr int kBlobMapSize = 512;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Uploads a mesh of the game's own making; the primitives are there from the start.
    MeshId addMesh(const MeshData& data);
    MeshId primitive(Primitive shape) const;

    // The shadow mode for the frames to come; Auto by default, which picks by the GL (see
    // ShadowMode.h). A mode this GL cannot draw falls back to the next simpler one (logged);
    // shadowMode() tells the mode drawn.
    void setShadowMode(ShadowMode mode);
    ShadowMode shadowMode() const { return shadowMode_; }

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
    bool castsShadow(const DrawItem& item) const;
    struct WorldShader {
        std::unique_ptr<ShaderProgram> program;
        GLint viewProjection, sunDirection, sunColour, ambientSky, ambientGround;
        GLint cameraPosition, fogColour, fogRange, shadowFade;
        GLint shadowMatrix, normalOffset, blobArea;
    };
    static WorldShader makeWorldShader(ShadowMode mode);
    static bool softwareRenderer();
    bool readyFor(ShadowMode mode);
    void gatherBatches(const DrawList& list, const Camera& camera, glm::ivec2 size);
    void gatherCasters(const DrawList& list, const SunView& sun);
    void gatherBlobs(const DrawList& list, const SunView& sun, const Lighting& lighting);
    void uploadInstances();
    SunView prepareFrame(const DrawList& list, const Camera& camera, const Lighting& lighting,
                         glm::ivec2 size);
    void drawShadowMap(const SunView& sun);
    void drawBlobMap(const SunView& sun);
    void setUniforms(const Camera& camera, const Lighting& lighting, float aspect,
                     const SunView& sun);
    void drawBatches();

    std::array<WorldShader, 3> worldShaders_;  // by shadow mode drawn
    ShadowMode shadowMode_ = ShadowMode::Off;
    std::unique_ptr<ShaderProgram> casterShader_;
    std::unique_ptr<ShaderProgram> blobShader_;
    std::unique_ptr<ShadowTarget> shadowMap_;
    std::unique_ptr<ShadowTarget> blobMap_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<GpuMesh> meshes_;
    // For each mesh, the index of its less detailed stand-in, or kNoDistant.
    static constexpr std::uint32_t kNoDistant = UINT32_MAX;
    std::vector<std::uint32_t> distantOf_;
    std::array<MeshId, kAllPrimitives.size()> primitives_{};

    // Per frame, reused: a batch is a mesh drawn either as is or mirrored (a negative scale
    // turns its faces inside out, so it is drawn with the other winding).
    Batches view_;
    // Casters by mesh, their instances after the view's; blobs after those, all one plane.
    Batches casters_;
    std::size_t castersFrom_ = 0;
    std::size_t blobsFrom_ = 0;
    std::vector<InstanceData> instances_;
    RenderStats stats_;
    bool flipWinding_ = false;  // the camera flips x: front faces wind the other way
    bool reportedUnknownMesh_ = false;
};

}  // namespace fw
