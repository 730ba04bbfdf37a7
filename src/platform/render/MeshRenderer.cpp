/*
 * Resolves a shape name to a Primitive once and keeps the result, so that drawing need not compare
 * strings. Creation resolves the name the object starts with and setShape() handles later changes;
 * enabling and disabling add and remove it at the SceneRenderer, when there is one.
 */
#include "render/MeshRenderer.h"

#include <cctype>

#include "log/Log.h"
#include "render/SceneRenderer.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(MeshRenderer)

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("shape", &MeshRenderer::shape)
        .field("colour", &MeshRenderer::colour)
        .field("castsShadow", &MeshRenderer::castsShadow);
}

std::optional<Primitive> MeshRenderer::parseShape(std::string_view name) {
    for (Primitive p : kAllPrimitives) {
        const std::string_view known = primitiveName(p);
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < known.size() && same; ++i) {
            // Only the given name is lowered, so primitiveName() must return lower case: "Box"
            // matches "box".
            same = std::tolower(static_cast<unsigned char>(name[i])) == known[i];
        }
        if (same) return p;
    }
    return std::nullopt;
}

void MeshRenderer::setShape(std::string name) {
    shape = std::move(name);
    primitive_ = parseShape(shape);
    if (!primitive_) {
        log("'", object().name(), "': '", shape,
            "' is not a shape (box, cylinder, cone, sphere, "
            "plane, wedge); nothing is drawn");
    }
}

void MeshRenderer::onCreate() {
    // Writing the shape field directly leaves primitive_ as it was, so the name is resolved here.
    setShape(shape);
}

void MeshRenderer::onEnable() {
    if (auto* scene = world().service<SceneRenderer>()) scene->add(*this);
}

void MeshRenderer::onDisable() {
    if (auto* scene = world().service<SceneRenderer>()) scene->remove(*this);
}

}  // namespace fw
