/*
 * Draws the properties of one selected object with ImGui, reading the object's present state again
 * on each call. Control runs from draw through drawObject to the transform and then the
 * components, whose fields go to editScalar, or to drawRecords for lists of structs. The widgets
 * work on local copies, and a changed copy is written back at once through a setter, setField or
 * setFieldItem. Toggles and list additions and removals go into the two queues instead, because
 * drawObject is still walking the object's components.
 */
#include "editor/PropertiesPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/FieldEditing.h"
#include "editor/ListEditQueue.h"
#include "editor/ToggleQueue.h"
#include "scene/SceneObject.h"
#include "scene/TypeInfo.h"

namespace fw {
namespace {

// Lists this short start open; longer ones wait for a click.
constexpr std::size_t kOpenListItems = 8;

// A drag moves a value by about a hundredth of itself, so big and small numbers both tune.
float dragSpeed(float value) {
    // A value of 500 drags by 5 per pixel, while 0.2 gives 0.002 and is raised to the floor of
    // 0.01, so a value at zero can still be dragged away. NaN and infinity count as 0, which keeps
    // the speed finite.
    const float magnitude = std::isfinite(value) ? std::abs(value) : 0.0f;
    return std::max(0.01f, magnitude * 0.01f);
}

// The widget for one value; true when the user changed it.
bool editScalar(const char* label, FieldWidget widget, FieldScalar& value) {
    // The editing cases check that the variant really holds the type the widget needs. On a
    // mismatch they break out to the "(unreadable)" line at the end, so nothing is edited and
    // false comes back.
    switch (widget) {
        case FieldWidget::Checkbox:
            if (auto* b = std::get_if<bool>(&value)) return ImGui::Checkbox(label, b);
            break;
        case FieldWidget::IntegerInput:
            if (auto* i = std::get_if<int32_t>(&value)) return ImGui::InputInt(label, i);
            break;
        case FieldWidget::NumberDrag:
            if (auto* f = std::get_if<float>(&value)) {
                // Equal minimum and maximum, here 0 and 0, tell ImGui not to clamp the drag.
                return ImGui::DragFloat(label, f, dragSpeed(*f), 0, 0, "%.3f");
            }
            break;
        case FieldWidget::TextInput:
            if (auto* s = std::get_if<std::string>(&value)) return ImGui::InputText(label, s);
            break;
        case FieldWidget::Vec2Drag:
            if (auto* v = std::get_if<Vec2>(&value)) {
                // Both components share the speed of the larger one: (300, 2) drags by 3 on either
                // axis. ImGui writes through the pointer to x as an array of two floats, so x and
                // y must lie side by side.
                return ImGui::DragFloat2(label, &v->x,
                                         dragSpeed(std::max(std::abs(v->x), std::abs(v->y))), 0, 0,
                                         "%.3f");
            }
            break;
        case FieldWidget::Vec3Drag:
            if (auto* v = std::get_if<Vec3>(&value)) {
                return ImGui::DragFloat3(label, &v->x, 0.01f, 0, 0, "%.3f");
            }
            break;
        case FieldWidget::ColourEdit:
            if (auto* c = std::get_if<Color>(&value)) {
                return ImGui::ColorEdit4(label, &c->r, ImGuiColorEditFlags_Float);
            }
            break;
        case FieldWidget::ReferenceLabel:
        case FieldWidget::CallLabel:
            ImGui::LabelText(label, "%s", valueText(value).c_str());
            return false;
        case FieldWidget::RecordLabel:
            break;  // drawn by drawRecords
    }
    ImGui::LabelText(label, "(unreadable)");
    return false;
}

}  // namespace

void PropertiesPanel::draw(SceneObject* object, ToggleQueue& toggles, ListEditQueue& listEdits) {
    if (!object) {
        ImGui::TextDisabled("Select an object in the hierarchy.");
        return;
    }
    // The pointer as id gives widgets with the same labels separate ImGui state for different
    // objects, so a text edit under way does not carry over when the selection changes.
    ImGui::PushID(object);
    drawObject(*object, toggles, listEdits);
    ImGui::PopID();
}

void PropertiesPanel::drawObject(SceneObject& object, ToggleQueue& toggles,
                                 ListEditQueue& listEdits) {
    bool active = object.switchedOn();
    // The box changes just the local copy; the object keeps its state until the queue is applied.
    if (ImGui::Checkbox("Active", &active)) toggles.setActive(object, active);
    if (!object.activeInScene() && object.switchedOn()) {
        ImGui::SameLine();
        ImGui::TextDisabled("(a parent is inactive)");
    }
    std::string name = object.name();
    // InputText reports each change of the text, so the object is renamed while the user types,
    // not when the field is left.
    if (ImGui::InputText("Name", &name)) object.setName(name);
    std::string tag = object.tag();
    if (ImGui::InputText("Tag", &tag)) object.setTag(tag);
    ImGui::TextDisabled("%s", objectPath(object).c_str());
    drawTransform(object);
    for (const auto& component : object.components()) {
        drawComponent(*component, toggles, listEdits);
    }
}

void PropertiesPanel::drawTransform(SceneObject& object) {
    if (!ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) return;
    Vec3 position = object.localPosition();
    if (ImGui::DragFloat3("Position", &position.x, 0.05f, 0, 0, "%.2f")) {
        object.setLocalPosition(position);
    }
    Vec3 angles = object.localAngles();
    // Rounding leaves "-0.0" where there is no turn at all; show it as 0.
    for (int i = 0; i < 3; ++i) angles[i] = std::abs(angles[i]) < 1e-3f ? 0.0f : angles[i];
    // The cleaned angles reach the object just when a drag happens; merely showing them changes
    // nothing. A drag on one axis writes back the three together, so a turn of 0.0004 on another
    // axis becomes 0.
    if (ImGui::DragFloat3("Rotation", &angles.x, 0.5f, 0, 0, "%.1f")) {
        object.setLocalAngles(angles);
    }
    Vec3 scale = object.localScale();
    if (ImGui::DragFloat3("Scale", &scale.x, 0.01f, 0, 0, "%.2f")) object.setLocalScale(scale);
}

void PropertiesPanel::drawComponent(Behaviour& component, ToggleQueue& toggles,
                                    ListEditQueue& listEdits) {
    // Two components of the same type on one object have equal titles and field names; the address
    // keeps their ids apart.
    ImGui::PushID(&component);
    bool enabled = component.enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) toggles.setEnabled(component, enabled);
    ImGui::SameLine();
    const std::string title(component.type().name());
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        if (component.type().fields().empty()) ImGui::TextDisabled("no fields");
        for (const FieldInfo& field : component.type().fields()) {
            drawField(component, field, listEdits);
        }
    }
    ImGui::PopID();
}

void PropertiesPanel::drawField(Behaviour& component, const FieldInfo& field,
                                ListEditQueue& listEdits) {
    const FieldWidget widget = widgetFor(field.kind);
    FieldValue value = field.get(component);
    ImGui::PushID(field.name.c_str());
    // The flag is a default: once the user opens or closes the node, ImGui keeps that choice. A
    // list of 8 items starts open, one of 9 closed.
    const ImGuiTreeNodeFlags listFlags =
        value.items.size() <= kOpenListItems ? ImGuiTreeNodeFlags_DefaultOpen : 0;
    if (!field.array) {
        if (editScalar(field.name.c_str(), widget, value.scalar)) {
            setField(component, field, value.scalar);
        }
        ImGui::PopID();
        return;
    }
    // Struct lists keep their elements in records, not in items, so they leave before the editable
    // list is drawn.
    if (field.kind == ValueKind::Struct) {
        drawRecords(field, value);
        ImGui::PopID();
        return;
    }
    // The id is the fixed "list" and the count is just shown text, so adding or removing an item
    // does not change the node's id and lose its open state.
    const bool open =
        ImGui::TreeNodeEx("list", listFlags, "%s [%zu]", field.name.c_str(), value.items.size());
    ImGui::SameLine();
    if (ImGui::SmallButton("+")) listEdits.add(component, field);
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s",
                          value.items.empty() ? "Add an item" : "Add a copy of the last item");
    }
    if (open) {
        // Room for the longest index: 20 digits of a 64-bit size, two brackets and the terminator
        // make 23.
        char label[24];
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            // The "x" buttons share a label, so the index sets their ids apart.
            ImGui::PushID(static_cast<int>(i));
            // As tall as the item's widget beside it, so the two line up.
            const float side = ImGui::GetFrameHeight();
            // The removal waits in the queue, so the indexes stay valid for the rest of this loop
            // and for setFieldItem below.
            if (ImGui::Button("x", {side, side})) listEdits.remove(component, field, i);
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("Remove this item");
            ImGui::SameLine();
            std::snprintf(label, sizeof label, "[%zu]", i);
            if (editScalar(label, widget, value.items[i])) {
                setFieldItem(component, field, i, value.items[i]);
            }
            ImGui::PopID();
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

// A list of small structs, read-only: an item a line, member by member.
void PropertiesPanel::drawRecords(const FieldInfo& field, const FieldValue& value) {
    const ImGuiTreeNodeFlags flags =
        value.records.size() <= kOpenListItems ? ImGuiTreeNodeFlags_DefaultOpen : 0;
    // A closed node has pushed nothing, so this return must skip TreePop.
    if (!ImGui::TreeNodeEx("list", flags, "%s [%zu]", field.name.c_str(), value.records.size()))
        return;
    for (std::size_t i = 0; i < value.records.size(); ++i) {
        // A field that has records must have structType set, since it is dereferenced here.
        const std::string text = recordText(*field.structType, value.records[i]);
        ImGui::TextWrapped("[%zu] %s", i, text.c_str());
    }
    ImGui::TreePop();
}

}  // namespace fw
