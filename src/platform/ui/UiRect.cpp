/*
 * Turns an element's anchors, size, pivot and position into a rectangle. canvasRectOf climbs from
 * an object to the nearest canvas, then places each UiRect in its parent's rectangle on the way
 * back down. No result is kept here, so a changed field shows in the next call.
 */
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
    // Across a parent from 0 to 200, anchors 0 and 1 with size -20 give an extent of 180; a
    // centred pivot at 100 then gives 10 to 190.
    const glm::vec2 extent = highAnchor - lowAnchor + size;
    // The pivot's reference point lies between the anchors as the pivot lies in the element.
    const glm::vec2 pivotAt = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - extent * pivot;
    return Rect{min, min + extent};
}

Rect UiRect::placeIn(const Rect& parent, const Canvas& canvas) const {
    return placeIn(clearOfReserved ? canvas.keepClear(parent) : parent);
}

Rect UiRect::rect() const {
    return canvasRectOf(object());
}

namespace {

// The object's rectangle, and the canvas it lies on (left null when none).
Rect placedOnCanvas(const SceneObject& object, const Canvas*& canvas) {
    if (const Canvas* own = object.component<Canvas>()) {
        canvas = own;
        return own->rect();
    }
    const SceneObject* parent = object.parent();
    // The recursion sets canvas before any placeIn below it runs, so each level knows which
    // reserved strips apply.
    const Rect outer = parent ? placedOnCanvas(*parent, canvas) : Canvas::referenceRect();
    const UiRect* rect = object.component<UiRect>();
    if (!rect) return outer;
    return canvas ? rect->placeIn(outer, *canvas) : rect->placeIn(outer);
}

}  // namespace

Rect canvasRectOf(const SceneObject& object) {
    const Canvas* canvas = nullptr;
    return placedOnCanvas(object, canvas);
}

bool keepsClearOfReserved(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const UiRect* rect = o->component<UiRect>();
        if (rect && rect->clearOfReserved) return true;
    }
    return false;
}

}  // namespace fw
