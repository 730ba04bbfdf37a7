#include "ui/UiRect.h"

#include "ui/Canvas.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(UiRect)

void UiRect::describe(Describe<UiRect>& d) {
    d.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("size", &UiRect::size)
        .field("anchoredPosition", &UiRect::anchoredPosition);
}

Rect UiRect::placeIn(const Rect& parent) const {
    const glm::vec2 lowAnchor = parent.at(anchorMin);
    const glm::vec2 highAnchor = parent.at(anchorMax);
    const glm::vec2 extent = highAnchor - lowAnchor + size;
    // The pivot's reference point lies between the anchors as the pivot lies in the element.
    const glm::vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - extent * pivot;
    return Rect{min, min + extent};
}

Rect UiRect::rect() const {
    return canvasRectOf(object());
}

Rect canvasRectOf(const SceneObject& object) {
    if (const Canvas* canvas = object.component<Canvas>()) return canvas->rect();
    const SceneObject* parent = object.parent();
    const Rect outer = parent ? canvasRectOf(*parent) : Canvas::referenceRect();
    const UiRect* own = object.component<UiRect>();
    return own ? own->placeIn(outer) : outer;
}

}  // namespace fw
