#pragma once
// The editor's scene tree: every object of the running scene (and those kept across scene
// loads), children under their parents, with a box for its active flag. Objects that are not
// active in the scene are greyed. Clicking a name selects the object.

#include "scene/Ref.h"

namespace fw {

class World;
class SceneObject;
class ToggleQueue;

class HierarchyPanel {
  public:
    // Draws the tree into the current ImGui window; toggled flags go into `toggles`.
    void draw(const World& world, ToggleQueue& toggles);

    SceneObject* selection() const { return selection_.get(); }
    // Selects an object and, at the next draw, opens its ancestors and scrolls to it.
    void select(SceneObject* object);

  private:
    void drawNode(SceneObject& object, ToggleQueue& toggles);
    bool holdsSelection(const SceneObject& object) const;

    Ref<SceneObject> selection_;
    bool reveal_ = false;
};

}  // namespace fw
