#include "ui/HiddenParts.h"

#include <algorithm>

#include <glm/common.hpp>

namespace fw {
namespace {

// Arms of a rounded shape's opaque cross stay this far inside the outline's whole coverage,
// so that a rasterizer snapping the cut edges to its subpixel grid never leaves a pixel of
// partial coverage over a part that was dropped.
constexpr float kMargin = 0.125f;

float area(const PixelRect& r) {
    return r.empty() ? 0.0f : (r.max.x - r.min.x) * (r.max.y - r.min.y);
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// Where the quad paints every pixel with an opaque colour: all of a plain rectangle; of a
// rounded shape the cross its corners leave, two rectangles where the distance to the
// outline is at most -0.5 pixels (the shader's coverage is whole there). Glyphs, radial
// fills and translucent colours hide nothing.
void addOpaqueParts(const UiQuad& q, std::vector<PixelRect>& out) {
    if (q.colour[3] != 255) return;
    if (q.kind() == UiQuad::Plain) {
        out.push_back(q.rect);
        return;
    }
    if (q.kind() != UiQuad::Shape) return;
    const glm::vec2 centre = q.rect.min - q.localMin;  // a shape's local is from its centre
    const glm::vec2 half(q.shape.x, q.shape.y);
    const float radius = std::min(q.shape.z, std::min(half.x, half.y));
    const glm::vec2 arms[] = {{half.x - radius - kMargin, half.y - 0.5f - kMargin},
                              {half.x - 0.5f - kMargin, half.y - radius - kMargin}};
    for (const glm::vec2& arm : arms) {
        const PixelRect part = intersection(q.rect, {centre - arm, centre + arm});
        if (!part.empty()) out.push_back(part);
    }
}

// The parts of `piece` outside `hole`, appended to `out`: up to four bands around it.
void cutOut(const PixelRect& piece, const PixelRect& hole, std::vector<PixelRect>& out) {
    const PixelRect overlap = intersection(piece, hole);
    if (overlap.empty()) {
        out.push_back(piece);
        return;
    }
    const PixelRect bands[] = {
        {piece.min, {piece.max.x, overlap.min.y}},                       // above
        {{piece.min.x, overlap.max.y}, piece.max},                       // below
        {{piece.min.x, overlap.min.y}, {overlap.min.x, overlap.max.y}},  // left
        {{overlap.max.x, overlap.min.y}, {piece.max.x, overlap.max.y}},  // right
    };
    for (const PixelRect& band : bands) {
        if (!band.empty()) out.push_back(band);
    }
}

// The quad over part of its rectangle, its local coordinates carried along.
UiQuad part(const UiQuad& q, const PixelRect& r) {
    UiQuad out = q;
    const glm::vec2 span = q.rect.max - q.rect.min;
    const glm::vec2 perPixel = (q.localMax - q.localMin) / span;
    out.rect = r;
    out.localMin = q.localMin + (r.min - q.rect.min) * perPixel;
    out.localMax = q.localMin + (r.max - q.rect.min) * perPixel;
    return out;
}

}  // namespace

float HiddenParts::drop(std::vector<UiQuad>& quads) {
    occluders_.clear();
    kept_.clear();
    float hidden = 0;
    // From the last quad drawn to the first: each is cut by the opaque parts of those after it.
    for (auto q = quads.rbegin(); q != quads.rend(); ++q) {
        pieces_.assign(1, q->rect);
        for (const PixelRect& hole : occluders_) {
            if (pieces_.empty() || pieces_.size() > kMaxPieces) break;
            cut_.clear();
            for (const PixelRect& piece : pieces_) cutOut(piece, hole, cut_);
            pieces_.swap(cut_);
        }
        float seen = 0;
        if (pieces_.size() == 1 && pieces_[0].min == q->rect.min && pieces_[0].max == q->rect.max) {
            kept_.push_back(*q);
            seen = area(q->rect);
        } else {
            for (const PixelRect& piece : pieces_) {
                kept_.push_back(part(*q, piece));
                seen += area(piece);
            }
        }
        hidden += area(q->rect) - seen;
        if (area(q->rect) >= kMinOccluderArea) addOpaqueParts(*q, occluders_);
    }
    quads.assign(kept_.rbegin(), kept_.rend());
    return hidden;
}

}  // namespace fw
