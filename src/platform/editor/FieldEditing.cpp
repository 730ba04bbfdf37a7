/*
 * Reads and writes component fields through their type tables, and turns values into text for the
 * inspector. Each setter checks that the field belongs to the component, that it is or is not a
 * list as needed, and that the value fits; a refusal is logged, returns false and changes nothing.
 * List edits read the whole list, change the copy and write it back through the field's setter.
 * The text functions build on each other: recordText() formats members, falling back on
 * valueText() for references and calls.
 */
#include "editor/FieldEditing.h"

#include <cstdio>
#include <vector>

#include "log/Log.h"
#include "scene/SceneObject.h"

namespace fw {
namespace {

template <class T>
std::size_t alternative() {
    // Asks the variant itself for the position of T, so reordering its alternatives needs no
    // change here.
    return FieldScalar(std::in_place_type<T>).index();
}

// The variant alternative each kind is carried in.
std::size_t alternativeOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return alternative<bool>();
        case ValueKind::Int:
            return alternative<int32_t>();
        case ValueKind::Float:
            return alternative<float>();
        case ValueKind::String:
            return alternative<std::string>();
        case ValueKind::Vec2:
            return alternative<Vec2>();
        case ValueKind::Vec3:
            return alternative<Vec3>();
        case ValueKind::Color:
            return alternative<Color>();
        case ValueKind::Object:
            return alternative<SceneObject*>();
        case ValueKind::Component:
            return alternative<Behaviour*>();
        case ValueKind::Call:
            return alternative<CallBinding>();
        case ValueKind::Struct:
            break;  // records, not scalars
    }
    // No FieldScalar holding a value has this index, so valueFits() refuses a Struct field.
    return std::variant_npos;
}

// Gives the owner's path and the type, as in "Yard/Crane (Motor)", or "none" for a null component.
std::string componentText(const Behaviour* c) {
    if (!c) return "none";
    return objectPath(c->object()) + " (" + std::string(c->type().name()) + ")";
}

std::string argumentText(const MethodArg& arg) {
    if (const auto* i = std::get_if<int32_t>(&arg)) return std::to_string(*i);
    // std::to_string writes six decimals, so 1.5 reads "1.500000" here, unlike the shorter form
    // numberText() gives.
    if (const auto* f = std::get_if<float>(&arg)) return std::to_string(*f);
    if (const auto* s = std::get_if<std::string>(&arg)) return "\"" + *s + "\"";
    if (const auto* o = std::get_if<Ref<SceneObject>>(&arg)) {
        return o->get() ? objectPath(*o->get()) : "none";
    }
    return "";
}

void refuse(const Behaviour& component, const FieldInfo& field, const char* why) {
    log("editor: ", component.type().name(), ".", field.name, " not changed: ", why);
}

// A field's setter casts the component to the class that declared it: only a field from the
// table of the component's type, or of one of its bases, may be used with it.
bool ownField(const Behaviour& component, const FieldInfo& field) {
    // Walks from the component's own type up through its bases. Fields are compared by address, so
    // a copy of a FieldInfo is refused even if its contents are equal.
    for (const TypeInfo* type = &component.type(); type; type = type->base()) {
        for (const FieldInfo& f : type->fields()) {
            if (&f == &field) return true;
        }
    }
    log("editor: ", field.name, " is not a field of ", component.type().name(), "; not changed");
    return false;
}

// The checks every list edit shares.
bool listOf(const Behaviour& component, const FieldInfo& field) {
    // Ownership comes first, since the later checks and messages describe the field as one of this
    // component's.
    if (!ownField(component, field)) return false;
    if (!field.array) {
        refuse(component, field, "it is not a list");
        return false;
    }
    if (field.kind == ValueKind::Struct) {
        refuse(component, field, "its items are edited in the scene file");
        return false;
    }
    return true;
}

std::string numberText(float x) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 2.50 becomes "2.5" and 1234567
    // becomes "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}

// Reads n floats in a row starting at v. Callers pass the address of a first component, so the
// others must follow it directly in memory.
std::string vectorText(const float* v, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) out += (i ? ", " : "") + numberText(v[i]);
    return out + ")";
}

// One member's value: a name for an enum given by name, plain text for the rest.
std::string memberText(const ValueInfo& member, const FieldValue& value) {
    // Nested records are shown only by their count: three of them give "[3]".
    if (member.kind == ValueKind::Struct) return "[" + std::to_string(value.records.size()) + "]";
    auto one = [&](const FieldScalar& s) -> std::string {
        if (const auto* b = std::get_if<bool>(&s)) return *b ? "true" : "false";
        if (const auto* i = std::get_if<int32_t>(&s)) {
            // The first name with this value wins; a number without a name is shown as it is.
            for (const NamedValue& n : member.names)
                if (n.value == *i) return n.name;
            return std::to_string(*i);
        }
        if (const auto* f = std::get_if<float>(&s)) return numberText(*f);
        if (const auto* t = std::get_if<std::string>(&s)) return "\"" + *t + "\"";
        if (const auto* v = std::get_if<Vec2>(&s)) return vectorText(&v->x, 2);
        if (const auto* v = std::get_if<Vec3>(&s)) return vectorText(&v->x, 3);
        if (const auto* c = std::get_if<Color>(&s)) return vectorText(&c->r, 4);
        // Object, component and call values are left to valueText().
        return valueText(s);
    };
    if (!member.array) return one(value.scalar);
    std::string out = "[";
    for (std::size_t i = 0; i < value.items.size(); ++i)
        out += (i ? ", " : "") + one(value.items[i]);
    return out + "]";
}

}  // namespace

FieldWidget widgetFor(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return FieldWidget::Checkbox;
        case ValueKind::Int:
            return FieldWidget::IntegerInput;
        case ValueKind::Float:
            return FieldWidget::NumberDrag;
        case ValueKind::String:
            return FieldWidget::TextInput;
        case ValueKind::Vec2:
            return FieldWidget::Vec2Drag;
        case ValueKind::Vec3:
            return FieldWidget::Vec3Drag;
        case ValueKind::Color:
            return FieldWidget::ColourEdit;
        case ValueKind::Object:
        case ValueKind::Component:
            return FieldWidget::ReferenceLabel;
        case ValueKind::Call:
            return FieldWidget::CallLabel;
        case ValueKind::Struct:
            return FieldWidget::RecordLabel;
    }
    return FieldWidget::ReferenceLabel;
}

// The label widgets only display a value; the remaining ones can change it.
bool editable(FieldWidget widget) {
    return widget != FieldWidget::ReferenceLabel && widget != FieldWidget::CallLabel &&
           widget != FieldWidget::RecordLabel;
}

bool valueFits(const FieldInfo& field, const FieldScalar& value) {
    // The kind must match exactly, with no conversion: an int32_t is refused for a Float field
    // even though the number would fit.
    if (value.index() != alternativeOf(field.kind)) return false;
    if (field.kind != ValueKind::Component) return true;
    const Behaviour* target = std::get<Behaviour*>(value);
    const TypeInfo* wanted = field.componentType ? field.componentType() : nullptr;
    // A null reference fits, as does any component when the field names no type. Otherwise the
    // target must be of the wanted type or derived from it.
    return target == nullptr || wanted == nullptr || target->type().isA(*wanted);
}

// Gives the zero, empty or null value in the alternative that valueFits() expects for the kind.
// Struct has no scalar form and falls through to a default FieldScalar; addFieldItem() never asks
// for it, because listOf() refuses such lists first.
FieldScalar defaultItem(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return false;
        case ValueKind::Int:
            return int32_t{0};
        case ValueKind::Float:
            return 0.0f;
        case ValueKind::String:
            return std::string();
        case ValueKind::Vec2:
            return Vec2(0);
        case ValueKind::Vec3:
            return Vec3(0);
        case ValueKind::Color:
            return Color{};
        case ValueKind::Object:
            return static_cast<SceneObject*>(nullptr);
        case ValueKind::Component:
            return static_cast<Behaviour*>(nullptr);
        case ValueKind::Call:
            return CallBinding{};
        case ValueKind::Struct:
            break;
    }
    return {};
}

bool setField(Behaviour& component, const FieldInfo& field, const FieldScalar& value) {
    if (!ownField(component, field)) return false;
    if (field.array) {
        refuse(component, field, "it is a list; set its items");
        return false;
    }
    if (!valueFits(field, value)) {
        refuse(component, field, "the value is of another kind");
        return false;
    }
    // The value goes in the scalar part and the item list stays empty, as this field is not a
    // list.
    field.set(component, FieldValue{value, {}});
    return true;
}

bool setFieldItem(Behaviour& component, const FieldInfo& field, std::size_t index,
                  const FieldScalar& value) {
    if (!listOf(component, field)) return false;
    if (!valueFits(field, value)) {
        refuse(component, field, "the value is of another kind");
        return false;
    }
    // This is a copy of the list as it stands now, so the index is checked against the current
    // length, and a refusal leaves the component untouched.
    FieldValue list = field.get(component);
    if (index >= list.items.size()) {
        refuse(component, field, "the item is past the end of the list");
        return false;
    }
    list.items[index] = value;
    field.set(component, list);
    return true;
}

bool addFieldItem(Behaviour& component, const FieldInfo& field) {
    if (!listOf(component, field)) return false;
    FieldValue list = field.get(component);
    // A new item repeats the last one, so [1, 4] becomes [1, 4, 4]; an empty list starts from the
    // kind's default.
    FieldScalar item = list.items.empty() ? defaultItem(field.kind) : list.items.back();
    // The copied item comes from the field's getter, so it is checked like a value from outside
    // before it is written back.
    if (!valueFits(field, item)) {
        refuse(component, field, "its last item is of another kind");
        return false;
    }
    list.items.push_back(std::move(item));
    field.set(component, list);
    return true;
}

bool removeFieldItem(Behaviour& component, const FieldInfo& field, std::size_t index) {
    if (!listOf(component, field)) return false;
    FieldValue list = field.get(component);
    if (index >= list.items.size()) {
        refuse(component, field, "the item to remove is past the end of the list");
        return false;
    }
    // Later items move down by one: removing index 1 from [a, b, c] leaves [a, c], so indexes past
    // the removed item no longer name the same items.
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(index));
    field.set(component, list);
    return true;
}

std::string objectPath(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    // Parents are collected from the object up to its root, then read backwards, so the path
    // starts at the root, as in "Yard/Crane/Hook".
    for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

// Only references and calls get text here; a plain number, string or vector gives an empty string.
std::string valueText(const FieldScalar& value) {
    if (const auto* o = std::get_if<SceneObject*>(&value)) return *o ? objectPath(**o) : "none";
    if (const auto* c = std::get_if<Behaviour*>(&value)) return componentText(*c);
    if (const auto* call = std::get_if<CallBinding>(&value)) {
        // A call reads as target, method and argument, such as "Yard/Crane (Motor).setSpeed(3)"; a
        // null target shows as "none".
        return componentText(call->target.get()) + "." + call->method + "(" +
               argumentText(call->arg) + ")";
    }
    return "";
}

std::string recordText(const StructInfo& type, const std::vector<FieldValue>& record) {
    std::string out;
    // Members and values are paired by position, stopping at the shorter of the two, so a record
    // with missing values shows just the members it has. Two members might read "speed: 2.5,
    // stops: [1, 2]".
    for (std::size_t m = 0; m < type.members.size() && m < record.size(); ++m) {
        if (m) out += ", ";
        out += type.members[m].name + ": " + memberText(type.members[m], record[m]);
    }
    return out;
}

}  // namespace fw
