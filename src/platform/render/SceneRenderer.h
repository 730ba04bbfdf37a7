#pragma once
// The glue from scene objects to the renderer: keeps the live MeshRenderers and CameraViews
// (they sign in and out as they are enabled and disabled) and, each frame, fills a draw list
// from them and draws the world through the camera in use. The list keeps its storage, so a
// steady scene allocates nothing per frame. Set it as a World service before a scene loads.

#include <vector>

#include <glm/vec2.hpp>

#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/Lighting.h"

namespace fw {

class Renderer;
class MeshRenderer;
class CameraView;
class World;

class SceneRenderer {
  public:
    explicit SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

    void add(MeshRenderer& mesh);
    void remove(MeshRenderer& mesh);
    void add(CameraView& camera);
    void remove(CameraView& camera);
    // Signs in the live meshes and cameras of a World that ran before this was its service.
    void addLive(const World& world);

    // The live meshes as the renderer's draw items.
    void collect(DrawList& list) const;
    // The camera in use; without one, a view over the origin (logged once).
    Camera camera();
    // Collects and draws the world into the bound framebuffer, over `size` pixels.
    void draw(glm::ivec2 size);

    std::size_t meshCount() const { return meshes_.size(); }
    Lighting lighting;

  private:
    Renderer& renderer_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<CameraView*> cameras_;
    DrawList list_;
    bool reportedNoCamera_ = false;
};

}  // namespace fw
