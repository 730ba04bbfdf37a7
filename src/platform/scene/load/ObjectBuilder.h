#pragma once
// Builds the scene objects of checked descriptions: objects with their placement, components
// and children first (detached, no hooks run), then every field value, so that references
// reach objects anywhere in the scene.

#include <vector>

#include "scene/load/SceneDesc.h"

namespace fw {

class World;
class ValueConverter;

class ObjectBuilder {
  public:
    ObjectBuilder(World& world, ValueConverter& values) : world_(world), values_(values) {}

    // The roots built, in order; the World attaches them.
    std::vector<SceneObject*> build(SceneDesc& roots);

  private:
    void buildNode(NodeDesc& desc, SceneObject& o);
    void setFields(NodeDesc& desc);

    World& world_;
    ValueConverter& values_;
};

}  // namespace fw
