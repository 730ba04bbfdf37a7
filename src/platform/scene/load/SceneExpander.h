#pragma once
// Reads a scene's objects into descriptions: names, tags, placement, components and their
// field values (still JSON), children; prefab instances read from their files with their
// overrides applied, and grids expanded into a child per cell. Nesting is bounded, so that
// no file, however deep, can exhaust the stack.

#include "scene/load/SceneDesc.h"
#include "scene/load/SceneFiles.h"

namespace fw {

class SceneExpander {
  public:
    // Objects nested deeper than this (through children and prefabs alike) are refused.
    static constexpr int kMaxDepth = 100;

    SceneExpander(SceneFiles& files, SceneErrors& errors) : files_(files), errors_(errors) {}

    // The scene's roots ({"objects": [...]}); errors are reported as they are found.
    SceneDesc expand(const SceneFiles::Doc& scene);

  private:
    struct Nesting {
        int prefabs = 0;  // prefab files entered
        int depth = 0;    // objects above
    };

    std::unique_ptr<NodeDesc> readNode(const json& j, const Where& at, NodeDesc* base,
                                       Nesting nesting);
    void readChildren(const json& list, const Where& at, NodeDesc& node, NodeDesc* base,
                      Nesting nesting);
    void readPlacement(const json& j, const Where& at, NodeDesc& node);
    void readVec3(const json& j, const char* key, const Where& at, Vec3& out);
    void readComponents(const json& list, const Where& at, NodeDesc& node, NodeDesc* base);
    void readFields(const json& fields, const Where& at, ComponentDesc& desc, NodeDesc* base);
    std::unique_ptr<NodeDesc> instantiatePrefab(const json& name, const Where& at, Nesting nesting);
    void readOverrides(const json& o, const Where& at, NodeDesc& node, NodeDesc* base);
    void readGrid(const json& g, const Where& at, NodeDesc& node, Nesting nesting);

    SceneFiles& files_;
    SceneErrors& errors_;
    size_t objectCount_ = 0;
};

}  // namespace fw
