#pragma once
// References in scene data, resolved against the descriptions before anything is built: an
// object by its path from the scene's roots (or, inside a prefab, from its instance's root, "."
// being the root itself), and a component on it by type.

#include <string_view>

#include "scene/load/SceneDesc.h"

namespace fw {

class ReferenceResolver {
  public:
    ReferenceResolver(const SceneDesc& roots, SceneErrors& errors)
        : roots_(roots), errors_(errors) {}

    // The object at the path below from ("." or "" is from itself), or nullptr.
    static NodeDesc* descend(NodeDesc& from, std::string_view path);
    // The object at the path from base, or from the scene's roots without one; or nullptr.
    NodeDesc* resolve(std::string_view path, NodeDesc* base) const;

    // {"<key>": path}: the object it names; nullptr, reported, when it names none.
    NodeDesc* object(const json& v, NodeDesc* base, const Where& at, const char* key = "object");
    // The same with an optional "component": type; the first component of that type, or of
    // wanted (any type when null); nullptr, reported, when there is none.
    ComponentDesc* component(const json& v, NodeDesc* base, const Where& at, const TypeInfo* wanted,
                             const char* key = "object");

  private:
    const SceneDesc& roots_;
    SceneErrors& errors_;
};

}  // namespace fw
