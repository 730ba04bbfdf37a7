/*
 * Holds plain pointers to the scene's meshes and cameras, which must be removed before they are
 * destroyed, and rebuilds the draw list from the meshes at each draw.
 */
#include "render/SceneRenderer.h"

#include <algorithm>

#include "log/Log.h"
#include "render/CameraView.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "scene/World.h"

namespace fw {

void SceneRenderer::add(MeshRenderer& mesh) {
    // A slot of 0 or more means already listed, so a second add changes nothing.
    if (mesh.drawSlot >= 0) return;
    mesh.drawSlot = static_cast<int32_t>(meshes_.size());
    meshes_.push_back(&mesh);
}

// Swaps the last one into the hole: order does not matter to the renderer.
void SceneRenderer::remove(MeshRenderer& mesh) {
    const int32_t slot = mesh.drawSlot;
    // The pointer test keeps a slot given by another SceneRenderer from removing a different mesh
    // here.
    if (slot < 0 || slot >= static_cast<int32_t>(meshes_.size()) || meshes_[slot] != &mesh) return;
    meshes_[slot] = meshes_.back();
    meshes_[slot]->drawSlot = slot;
    meshes_.pop_back();
    // Must come last: a mesh at the end swaps with itself and was just given its slot back.
    mesh.drawSlot = -1;
}

void SceneRenderer::add(CameraView& camera) {
    // Adding a camera again moves it to the end, where camera() picks it.
    remove(camera);
    cameras_.push_back(&camera);
}

void SceneRenderer::remove(CameraView& camera) {
    std::erase(cameras_, &camera);
}

void SceneRenderer::addLive(const World& world) {
    for (MeshRenderer* mesh : world.findComponents<MeshRenderer>())
        if (mesh->isLive()) add(*mesh);
    for (CameraView* camera : world.findComponents<CameraView>())
        if (camera->isLive()) add(*camera);
}

void SceneRenderer::collect(DrawList& list) const {
    list.reserve(meshes_.size());
    for (const MeshRenderer* mesh : meshes_) {
        const auto shape = mesh->primitive();
        if (!shape) continue;
        const Color& c = mesh->colour;
        list.add(renderer_.primitive(*shape), mesh->object().worldMatrix(), {c.r, c.g, c.b, c.a},
                 mesh->castsShadow);
    }
}

Camera SceneRenderer::camera() {
    // Once the newest camera is removed, the one added before it takes over.
    if (!cameras_.empty()) return cameras_.back()->camera();
    if (!reportedNoCamera_) log("the scene has no CameraView: showing it from above the origin");
    reportedNoCamera_ = true;
    return Camera::lookingAt({0, 12, -24}, {0, 0, 0});
}

void SceneRenderer::draw(glm::ivec2 size) {
    list_.clear();
    collect(list_);
    renderer_.drawWorld(list_, camera(), lighting, size);
}

}  // namespace fw
