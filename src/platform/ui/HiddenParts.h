#pragma once
// Drops the parts of interface quads that a later opaque shape covers: a dialog's panel over
// its shadow and the dimmed backdrop, the HUD under it. Those pixels would be shaded and
// blended only to be painted over; on a software renderer, and on a phone's GPU, filling
// pixels is what the interface costs. The frame comes out exactly the same: only pixels where
// the later shape is fully opaque are left out (an opaque colour, and inside the rounded
// outline, where its coverage is whole).
//
// Only large shapes hide others (kMinOccluderArea), so that the work stays small next to
// what it saves: a frame of small widgets has nothing to hide and costs one pass over them.

#include <vector>

#include "ui/UiQuad.h"

namespace fw {

class HiddenParts {
  public:
    // Opaque shapes smaller than this (in square view pixels) hide nothing.
    static constexpr float kMinOccluderArea = 128.0f * 128.0f;
    // A quad cut into more pieces than this keeps the rest whole: a little overdraw, never a
    // wrong pixel.
    static constexpr std::size_t kMaxPieces = 16;

    // Replaces `quads` (in drawing order) by the parts of them still seen; a quad fully
    // hidden goes. Returns how many square pixels were left out.
    float drop(std::vector<UiQuad>& quads);

  private:
    std::vector<PixelRect> occluders_;  // of the quads after the one at hand
    std::vector<UiQuad> kept_;          // in reverse drawing order while being made
    std::vector<PixelRect> pieces_, cut_;
};

}  // namespace fw
