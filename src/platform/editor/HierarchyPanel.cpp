/*
 * Walks the scene's objects depth first at every draw, giving each a checkbox and a tree node and
 * going down only into open nodes. A changed checkbox is handed to the ToggleQueue, while a click
 * changes the selection at once. select() raises a flag that lasts for one draw(), which opens the
 * ancestors and scrolls to the object.
 */
#include "editor/HierarchyPanel.h"

#include <imgui.h>

#include "editor/ToggleQueue.h"
#include "scene/World.h"

namespace fw {

void HierarchyPanel::draw(const World& world, ToggleQueue& toggles) {
    for (const auto& root : world.roots()) drawNode(*root, toggles);
    reveal_ = false;
}

void HierarchyPanel::select(SceneObject* object) {
    selection_ = object;
    reveal_ = object != nullptr;
}

bool HierarchyPanel::holdsSelection(const SceneObject& object) const {
    // Climbs from the selection to its root. The selected object does not hold itself, so
    // revealing it leaves its own children folded.
    for (const SceneObject* o = selection_.get(); o; o = o->parent()) {
        if (o->parent() == &object) return true;
    }
    return false;
}

void HierarchyPanel::drawNode(SceneObject& object, ToggleQueue& toggles) {
    // Every row uses the same two labels, so the object's address is what keeps their ImGui ids
    // apart.
    ImGui::PushID(&object);
    bool active = object.switchedOn();
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {1, 1});
    if (ImGui::Checkbox("##active", &active)) toggles.setActive(object, active);
    ImGui::PopStyleVar();
    ImGui::SameLine();

    const bool leaf = object.childCount() == 0;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (leaf) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    if (selection_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    const bool greyed = !object.activeInScene();
    if (greyed)
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The name goes in as text, not as a label: '#' and '%' in it mean nothing here.
    const char* name = object.name().empty() ? "(unnamed)" : object.name().c_str();
    if (reveal_ && !leaf && holdsSelection(object)) ImGui::SetNextItemOpen(true);
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", name);
    if (greyed) ImGui::PopStyleColor();
    if (reveal_ && selection_.get() == &object) ImGui::SetScrollHereY();
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selection_ = object;

    // A leaf was drawn with NoTreePushOnOpen, so a TreePop() for it would unbalance ImGui's stack.
    if (open && !leaf) {
        for (std::size_t i = 0; i < object.childCount(); ++i) drawNode(*object.child(i), toggles);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

}  // namespace fw
