#include "editor/FieldEditing.h"

#include <vector>

#include "log/Log.h"
#include "scene/SceneObject.h"

namespace fw {
namespace {

template <class T>
std::size_t alternative() {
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
    }
    return 0;
}

std::string componentText(const Behaviour* c) {
    if (!c) return "none";
    return objectPath(c->object()) + " (" + std::string(c->type().name()) + ")";
}

std::string argumentText(const MethodArg& arg) {
    if (const auto* i = std::get_if<int32_t>(&arg)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&arg)) return std::to_string(*f);
    if (const auto* s = std::get_if<std::string>(&arg)) return "\"" + *s + "\"";
    if (const auto* o = std::get_if<Ref<SceneObject>>(&arg)) {
        return o->get() ? objectPath(*o->get()) : "none";
    }
    return "";
}

void refuse(const Behaviour& component, const FieldInfo& field, const char* why) {
    log("editor: ", component.type().name(), ".", field.name, " not set: ", why);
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
    }
    return FieldWidget::ReferenceLabel;
}

bool editable(FieldWidget widget) {
    return widget != FieldWidget::ReferenceLabel && widget != FieldWidget::CallLabel;
}

bool valueFits(const FieldInfo& field, const FieldScalar& value) {
    if (value.index() != alternativeOf(field.kind)) return false;
    if (field.kind != ValueKind::Component) return true;
    const Behaviour* target = std::get<Behaviour*>(value);
    const TypeInfo* wanted = field.componentType ? field.componentType() : nullptr;
    return target == nullptr || wanted == nullptr || target->type().isA(*wanted);
}

bool setField(Behaviour& component, const FieldInfo& field, const FieldScalar& value) {
    if (field.array) {
        refuse(component, field, "it is a list; set its items");
        return false;
    }
    if (!valueFits(field, value)) {
        refuse(component, field, "the value is of another kind");
        return false;
    }
    field.set(component, FieldValue{value, {}});
    return true;
}

bool setFieldItem(Behaviour& component, const FieldInfo& field, std::size_t index,
                  const FieldScalar& value) {
    if (!field.array) {
        refuse(component, field, "it is not a list");
        return false;
    }
    if (!valueFits(field, value)) {
        refuse(component, field, "the value is of another kind");
        return false;
    }
    FieldValue list = field.get(component);
    if (index >= list.items.size()) {
        refuse(component, field, "the item is past the end of the list");
        return false;
    }
    list.items[index] = value;
    field.set(component, list);
    return true;
}

std::string objectPath(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

std::string valueText(const FieldScalar& value) {
    if (const auto* o = std::get_if<SceneObject*>(&value)) return *o ? objectPath(**o) : "none";
    if (const auto* c = std::get_if<Behaviour*>(&value)) return componentText(*c);
    if (const auto* call = std::get_if<CallBinding>(&value)) {
        return componentText(call->target.get()) + "." + call->method + "(" +
               argumentText(call->arg) + ")";
    }
    return "";
}

}  // namespace fw
