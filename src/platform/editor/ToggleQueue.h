#pragma once
// Activation and enabling asked for by the editor's panels, carried out after the panels have
// walked the scene: the hooks they run may create or destroy objects, which must not happen
// while the scene tree is being walked. The storage is kept between frames.

#include <vector>

#include "scene/Ref.h"

namespace fw {

class SceneObject;
class Behaviour;

class ToggleQueue {
  public:
    void setActive(SceneObject& object, bool active);
    void setEnabled(Behaviour& component, bool enabled);
    // Carries out the queued changes, objects first, each in the order asked; targets gone
    // meanwhile are skipped.
    void apply();
    bool empty() const { return objects_.empty() && components_.empty(); }

  private:
    struct ObjectToggle {
        Ref<SceneObject> object;
        bool on;
    };
    struct ComponentToggle {
        Ref<Behaviour> component;
        bool on;
    };
    std::vector<ObjectToggle> objects_;
    std::vector<ComponentToggle> components_;
};

}  // namespace fw
