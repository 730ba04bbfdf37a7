#pragma once
// Lays its object's interface element out clear of the strips reserved at the view's edges
// (Canvas.h): while this is enabled, the element is placed in its parent's rectangle less those
// strips, so nothing of it lies under the banner that reserves them. Put on a screen's panel,
// it moves the whole panel with its children; a full-screen backdrop without it still covers
// the strips.
//
//   {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
//   {"type": "ClearOfReserved"}

#include "scene/Describe.h"

namespace fw {

class ClearOfReserved : public Behaviour {
    FW_BEHAVIOUR(ClearOfReserved)

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void apply(bool clear);
};

}  // namespace fw
