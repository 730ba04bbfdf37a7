#pragma once
// The editor's view of one scene object: its name, tag, active flag and local transform, then
// each component with its enabled flag and its reflected fields, every one with the widget of
// its kind (see FieldEditing.h). A list has a "+" that appends an item and an "x" by each item
// that removes it (a list of small structs shows read-only). Edits go straight into the object;
// activation and enabling, and items added and removed, are queued (see ToggleQueue.h,
// ListEditQueue.h).

namespace fw {

class SceneObject;
class Behaviour;
class ToggleQueue;
class ListEditQueue;
struct FieldInfo;
struct FieldValue;

class PropertiesPanel {
  public:
    // Draws into the current ImGui window; a null object shows a hint.
    void draw(SceneObject* object, ToggleQueue& toggles, ListEditQueue& listEdits);

  private:
    void drawObject(SceneObject& object, ToggleQueue& toggles, ListEditQueue& listEdits);
    void drawTransform(SceneObject& object);
    void drawComponent(Behaviour& component, ToggleQueue& toggles, ListEditQueue& listEdits);
    void drawField(Behaviour& component, const FieldInfo& field, ListEditQueue& listEdits);
    void drawRecords(const FieldInfo& field, const FieldValue& value);
};

}  // namespace fw
