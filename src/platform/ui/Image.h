#pragma once
// A flat-coloured shape filling its rectangle: a plain or rounded rectangle (a circle when the
// corner radius reaches half the shorter side). Its fill amount, always between 0 and 1, shows
// part of it: from the left (or the right), from the bottom (or the top), or around the
// centre clockwise from the top (or anticlockwise) like a gauge.
//
// An image blocks pointers by default, so a dialog's background keeps the buttons behind it
// from being pressed; a decoration turns `blocksPointer` off.

#include "scene/Describe.h"

namespace fw {

enum class FillMode : int32_t { Whole = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

class Image : public Behaviour {
    FW_BEHAVIOUR(Image)
  public:
    Color colour{1, 1, 1, 1};
    FillMode fillMode = FillMode::Whole;
    // Horizontal: fill from the right; vertical: from the top; radial: anticlockwise.
    bool fillFromEnd = false;
    float cornerRadius = 0;  // canvas units
    bool blocksPointer = true;

    float fillAmount() const { return clampFill(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = clampFill(amount); }
    void setColour(Color c) { colour = c; }

    // 0 to 1; what is not a number counts as 0.
    static float clampFill(float amount);

  private:
    float fillAmount_ = 1;
};

}  // namespace fw
