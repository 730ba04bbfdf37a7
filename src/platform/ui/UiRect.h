#pragma once
// The rectangle of an interface element, placed in its parent's rectangle by anchors:
//
//   anchorMin, anchorMax  fractions of the parent's rectangle (0,0 bottom left, 1,1 top right)
//                         that the element's corners follow; equal anchors pin it to a point,
//                         different ones stretch it with the parent.
//   size                  added to the anchors' span: the element's size when the anchors meet.
//   pivot                 the point of the element (as a fraction of itself) that
//                         anchoredPosition places.
//   anchoredPosition      where the pivot sits, from the point the anchors give the pivot
//                         (canvas units; menus slide elements by changing it).
//
// An element with a ClearOfReserved on its object is placed in its parent's rectangle less the
// strips reserved at the view's edges (Canvas.h), so nothing of it lies under the banner.
//
// Objects under a canvas without a UiRect take their parent's whole rectangle. Units are those
// of the canvas: the reference resolution's pixels.

#include "scene/Describe.h"
#include "ui/Rect.h"

namespace fw {

class Canvas;

class UiRect : public Behaviour {
    FW_BEHAVIOUR(UiRect)
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 anchoredPosition{0.0f};
    // Set by the object's ClearOfReserved while it is enabled; not a scene field.
    bool clearOfReserved = false;

    glm::vec2 getAnchoredPosition() const { return anchoredPosition; }
    void setAnchoredPosition(glm::vec2 p) { anchoredPosition = p; }

    // The element's rectangle inside a parent rectangle.
    Rect placeIn(const Rect& parent) const;
    // The same on a canvas, keeping clear of its reserved strips if the element does.
    Rect placeIn(const Rect& parent, const Canvas& canvas) const;
    // The element's rectangle on its canvas now (the canvas at its last laid-out size); an
    // element on no canvas is placed in the reference screen.
    Rect rect() const;
};

// The rectangle an object under a canvas occupies on it: its own UiRect's, else its parent's.
Rect canvasRectOf(const SceneObject& object);
// Whether the object, or one above it, is laid out clear of the reserved strips.
bool keepsClearOfReserved(const SceneObject& object);

}  // namespace fw
