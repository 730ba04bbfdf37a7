#pragma once
// How the inspector shows and edits a component's reflected fields: which widget each value
// kind gets, and the one way an edited value goes back into the component. Values are checked
// against the field before they are set, so a widget (or a caller) handing over the wrong kind,
// or a field of another component's type, gets a refusal, never a crash.

#include <cstddef>
#include <string>
#include <vector>

#include "scene/FieldValue.h"
#include "scene/TypeInfo.h"

namespace fw {

enum class FieldWidget {
    Checkbox,      // bool
    IntegerInput,  // int and enums
    NumberDrag,    // float
    TextInput,     // string
    Vec2Drag,
    Vec3Drag,
    ColourEdit,      // RGBA
    ReferenceLabel,  // an object or a component, shown as its path; read-only
    CallLabel,       // a bound call, shown as target, method and argument; read-only
    RecordLabel,     // an item of a list of small structs, shown member by member; read-only
};

FieldWidget widgetFor(ValueKind kind);
// Whether the widget edits its value (the labels only show it).
bool editable(FieldWidget widget);
// Whether the value may go into one item of the field: the field's kind, and for a component
// reference a component of the field's type (or none).
bool valueFits(const FieldInfo& field, const FieldScalar& value);

// A value of the kind as a new list item starts out: false, 0, "", zero vectors, white, none,
// a call bound to nothing.
FieldScalar defaultItem(ValueKind kind);

// Sets a plain field to the value. False (logged) for an array field or a value that does not
// fit; the component is then unchanged. Every setter here also refuses (logged) a field that
// is not one of the component's type's own.
bool setField(Behaviour& component, const FieldInfo& field, const FieldScalar& value);
// Sets one item of an array field. False (logged) for a plain field, an index past the end or
// a value that does not fit; the component is then unchanged.
bool setFieldItem(Behaviour& component, const FieldInfo& field, std::size_t index,
                  const FieldScalar& value);
// Appends an item to an array field: a copy of the last item (lists hold things alike, and the
// new one is then tuned from its neighbour), or defaultItem() in an empty list. False (logged)
// for a plain field.
bool addFieldItem(Behaviour& component, const FieldInfo& field);
// Removes one item of an array field, the later ones moving up. False (logged) for a plain
// field or an index past the end (an empty list has none); the component is then unchanged.
bool removeFieldItem(Behaviour& component, const FieldInfo& field, std::size_t index);

// "Tractor/Body": the names from the scene's root down to the object.
std::string objectPath(const SceneObject& object);
// A reference or call as the inspector shows it: "Tractor/Body", "Canvas/Status (TextLabel)",
// "Canvas/Status (TextLabel).setText(\"Go\")", or "none".
std::string valueText(const FieldScalar& value);
// An item of a list of small structs as the inspector shows it:
// "kind: drive, target: \"Level1/Go\", radius: 3".
std::string recordText(const StructInfo& type, const std::vector<FieldValue>& record);

}  // namespace fw
