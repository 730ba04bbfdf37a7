#pragma once
// A slider: a value between a minimum and a maximum, set by dragging along its rectangle (a
// pointer that goes down on it moves the value to where it points and follows it until it
// lets go) or by code. Every change of the value calls the value-change handlers in order;
// letting go after a drag calls the end-of-drag handlers. The value is always held inside
// the range; a range set the wrong way round is put right (the maximum follows the minimum).
//
// It draws itself: a rounded track, the part from the minimum to the value in the fill
// colour, and a round handle at the value.

#include <cmath>
#include <vector>

#include "scene/Describe.h"
#include "scene/FieldValue.h"
#include "ui/Rect.h"

namespace fw {

enum class SliderDirection : int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3
};

class Slider : public Behaviour {
    FW_BEHAVIOUR(Slider)
  public:
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    std::vector<CallBinding> onValueChanged;
    std::vector<CallBinding> onDragEnd;
    Color trackColour{0.12f, 0.14f, 0.18f, 0.75f};
    Color fillColour{0.98f, 0.76f, 0.18f, 1};
    Color handleColour{1, 1, 1, 1};
    float trackThickness = 18;  // canvas units, across the slider
    float handleSize = 0;       // diameter; 0: the slider's thickness

    float value() const;
    float minimum() const { return std::isfinite(minimum_) ? minimum_ : 0.0f; }
    float maximum() const;
    // Each calls the value-change handlers when the value ends up different.
    void setValue(float v);
    void setMinimum(float m);
    void setMaximum(float m);
    // The value as a share of the range, 0 to 1 (0 when the range is empty).
    float fraction() const;
    // The value a point in canvas units stands for, on a slider occupying `area`: the handle's
    // centre travels between the ends of the area, kept a handle's radius inside them.
    float valueAt(glm::vec2 canvasPoint, const Rect& area) const;

    // What is drawn, in canvas units, for a slider occupying `area`.
    struct Parts {
        Rect track;
        Rect fill;  // from the minimum's end to the handle
        glm::vec2 handleCentre;
        float handleDiameter;
    };
    Parts parts(const Rect& area) const;

    // From the UI's hit testing.
    void dragTo(glm::vec2 canvasPoint, const Rect& area);
    void endDrag();
    bool dragging() const { return drags_ > 0; }
    void beginDrag() { ++drags_; }

  protected:
    void onCreate() override;
    void onDisable() override;

  private:
    void changeTo(float v);  // v inside the range
    float handleDiameterIn(const Rect& area) const;
    // The handle centre's travel along the slider's axis, from the minimum's end.
    void travel(const Rect& area, glm::vec2& from, glm::vec2& to) const;
    void normalise();
    bool horizontal() const {
        return direction == SliderDirection::LeftToRight ||
               direction == SliderDirection::RightToLeft;
    }

    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 1;
    int drags_ = 0;
    int notifyDepth_ = 0;
};

}  // namespace fw
