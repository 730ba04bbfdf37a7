/*
 * Turns the view's pixel size into a canvas scale and a canvas size, then uses both to convert
 * between view pixels and canvas units. toCanvas, toView and keepClear read what the last fitTo
 * stored, so their results hold only for that view and interface scale. Enabling hands the canvas
 * to the world's UiSystem and disabling takes it back, when that service exists.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "scene/World.h"
#include "ui/UiSystem.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(Canvas)

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceSize", &Canvas::referenceSize)
        .field("matchHeight", &Canvas::matchHeight)
        .field("minimumSize", &Canvas::minimumSize)
        .field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFor(glm::ivec2 view) const {
    if (view.x <= 0 || view.y <= 0 || !(referenceSize.x > 0) || !(referenceSize.y > 0)) return 1;
    const float match = std::isfinite(matchHeight) ? std::clamp(matchHeight, 0.0f, 1.0f) : 0.5f;
    // Blended in log space, so that halfway between a view twice as wide and one half as tall
    // is no scaling at all.
    const float byWidth = std::log2(static_cast<float>(view.x) / referenceSize.x);
    const float byHeight = std::log2(static_cast<float>(view.y) / referenceSize.y);
    // With a 1920x1080 reference, a 3840x1080 view gives 1 by width and 0 by height; a match of
    // 0.5 yields 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void Canvas::fitTo(glm::ivec2 view, float interfaceScale, ReservedEdges reserved) {
    const float base = scaleFor(view);
    float s = std::isfinite(interfaceScale) && interfaceScale > 0 ? interfaceScale : 1;
    if (s > 1 && view.x > 0 && view.y > 0 && minimumSize.x > 0 && minimumSize.y > 0) {
        const glm::vec2 least =
            view.y > view.x ? glm::vec2(minimumSize.y, minimumSize.x) : minimumSize;
        const float roomy = std::min(view.x / least.x, view.y / least.y) / base;
        // On a 1920x1080 view at base 1, a 1600x900 minimum leaves room for 1.2, so a setting of
        // 1.5 becomes 1.2. The floor of 1 keeps a cramped view at its base scale.
        s = std::max(1.0f, std::min(s, roomy));
    }
    scale_ = base * s;
    size_ = view.x > 0 && view.y > 0 ? glm::vec2(view) / scale_ : referenceSize;
    const auto units = [this](float pixels) {
        return std::isfinite(pixels) && pixels > 0 ? pixels / scale_ : 0.0f;
    };
    reservedBottom_ = units(reserved.bottom);
    reservedTop_ = units(reserved.top);
}

Rect Canvas::keepClear(const Rect& r) const {
    const float low = std::max(r.min.y, reservedBottom_);
    // Never below low, so a covered rectangle ends up flat rather than inverted.
    const float high = std::max(low, std::min(r.max.y, size_.y - reservedTop_));
    return Rect{{r.min.x, low}, {r.max.x, high}};
}

glm::vec2 Canvas::toCanvas(glm::vec2 p) const {
    return glm::vec2(p.x / scale_, size_.y - p.y / scale_);
}

glm::vec2 Canvas::toView(glm::vec2 p) const {
    return glm::vec2(p.x * scale_, (size_.y - p.y) * scale_);
}

void Canvas::onEnable() {
    if (auto* ui = world().service<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = world().service<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace fw
