#pragma once
// The editor's view of one scene object: its name, tag, active flag and local transform, then
// each component with its enabled flag and its reflected fields, every one with the widget of
// its kind (see FieldEditing.h). Edits go straight into the object; activation and enabling
// are queued (see ToggleQueue.h).

namespace fw {

class SceneObject;
class Behaviour;
class ToggleQueue;
struct FieldInfo;

class PropertiesPanel {
  public:
    // Draws into the current ImGui window; a null object shows a hint.
    void draw(SceneObject* object, ToggleQueue& toggles);

  private:
    void drawObject(SceneObject& object, ToggleQueue& toggles);
    void drawTransform(SceneObject& object);
    void drawComponent(Behaviour& component, ToggleQueue& toggles);
    void drawField(Behaviour& component, const FieldInfo& field);
};

}  // namespace fw
