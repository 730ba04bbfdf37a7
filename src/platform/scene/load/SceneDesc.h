#pragma once
// A scene as read, before anything is built: a tree of object descriptions with prefabs and
// grids expanded, each component's field values still JSON, to be checked whole first.

#include <memory>
#include <string>
#include <vector>

#include "scene/Math.h"
#include "scene/load/SceneErrors.h"

namespace fw {

class Behaviour;
class SceneObject;
class TypeInfo;
struct FieldInfo;
struct NodeDesc;

// One field's value as the file gives it.
struct FieldSet {
    const FieldInfo* info;
    const json* value;
    Where where;
    NodeDesc* base;  // paths resolve from here (a prefab instance's root), or from the scene
};

struct ComponentDesc {
    const TypeInfo* type;
    bool enabled = true;
    Where where;
    std::vector<FieldSet> fields;
    Behaviour* built = nullptr;
};

struct NodeDesc {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position{0};
    Vec3 rotation{0};
    Vec3 scale{1};
    std::vector<ComponentDesc> components;
    std::vector<std::unique_ptr<NodeDesc>> children;
    SceneObject* built = nullptr;
};

using SceneDesc = std::vector<std::unique_ptr<NodeDesc>>;

}  // namespace fw
