#pragma once
// The root of an on-screen interface: everything under its object is laid out in canvas units
// and drawn above the world, in hierarchy order (later siblings over earlier ones). The canvas
// is designed at a reference resolution (1920x1080, a phone in landscape) and scaled to the
// view: `matchHeight` 0 follows the view's width, 1 its height, between the two a blend (on a
// view of the reference shape all give the same). Canvases are drawn by `sortOrder`, lowest
// first.
//
// Strips at the view's bottom and top edges may be reserved for something drawn over every
// canvas (the ads' banner): an element that keeps clear of them (ClearOfReserved) is placed in
// its parent's rectangle less those strips, so nothing of it lies beneath.

#include "scene/Describe.h"
#include "ui/Rect.h"

namespace fw {

// How far in from the view's bottom and top edges a strip is reserved, in view pixels.
struct ReservedEdges {
    float bottom = 0;
    float top = 0;
    friend bool operator==(const ReservedEdges&, const ReservedEdges&) = default;
};

class Canvas : public Behaviour {
    FW_BEHAVIOUR(Canvas)
  public:
    static constexpr glm::vec2 kReferenceSize{1920.0f, 1080.0f};
    static constexpr glm::vec2 kMinimumSize{1600.0f, 900.0f};

    glm::vec2 referenceSize = kReferenceSize;
    float matchHeight = 0.5f;
    // The least room, in canvas units, the canvas's layout needs (on a view taller than wide,
    // its sides swapped): an interface scale above 1 stops where the canvas would hold less, so
    // a larger interface never makes its elements run into each other. The game's screens are
    // laid out for 1600x900; a canvas whose layout fits less (a dialog) may say so.
    glm::vec2 minimumSize = kMinimumSize;
    int32_t sortOrder = 0;
    // A canvas that takes the keys (a full-screen ad): while it is live, the buttons of the
    // canvases drawn below it ignore their keys, so a key presses only what is on top. Set by
    // code (the ads service), not by scene files.
    bool takesKeys = false;

    // View pixels per canvas unit on a view of this many pixels.
    float scaleFor(glm::ivec2 viewPixels) const;
    // Lays the canvas out for the view: its size becomes the view's in canvas units. The
    // interface scale (the player's setting, 1 at the reference) multiplies the scale, so the
    // canvas takes fewer units and everything on it is drawn larger, above 1 only as far as
    // `minimumSize` allows.
    // The reserved edges are kept, in canvas units, for keepClear.
    void fitTo(glm::ivec2 viewPixels, float interfaceScale = 1, ReservedEdges reserved = {});
    float scale() const { return scale_; }
    // The whole canvas, in canvas units.
    Rect rect() const { return Rect{{0, 0}, size_}; }
    // The part of a rectangle on this canvas that the reserved strips leave free (a rectangle
    // wholly inside a strip keeps no height).
    Rect keepClear(const Rect& r) const;
    // Before any view is known: the reference screen.
    static Rect referenceRect() { return Rect{{0, 0}, kReferenceSize}; }

    // View pixels (origin top left, y down) to canvas units (origin bottom left, y up), and back.
    glm::vec2 toCanvas(glm::vec2 viewPixel) const;
    glm::vec2 toView(glm::vec2 canvasPoint) const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    glm::vec2 size_ = kReferenceSize;
    float scale_ = 1.0f;
    float reservedBottom_ = 0;  // canvas units
    float reservedTop_ = 0;
};

}  // namespace fw
