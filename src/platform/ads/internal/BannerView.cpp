/*
 * Builds the banner strip on its own canvas and keeps it off the game's buttons and sliders. show
 * replaces any earlier banner, stores handles to the new objects and calls place, which reserves
 * the screen edge, searches for a free offset and moves or switches off the strip. hide gives the
 * reserved edge back and clears the handles, after which place does nothing.
 */
#include "ads/internal/BannerView.h"

#include <algorithm>

#include "ads/internal/UiParts.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"
#include "ui/UiSystem.h"

namespace fw::ads {
namespace {

constexpr Color kStrip{0.97f, 0.97f, 0.99f, 0.97f};
constexpr Color kText{0.10f, 0.12f, 0.18f, 1};
constexpr float kGap = 8;  // canvas units kept between the strip and a control
// Rounds of pushing past controls: each round passes at least one, and a screen's edge holds few.
constexpr int kMaxPushes = 8;

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void BannerView::show(World& world, AdObjectId source, const std::string& unit, AdSize size,
                      AdPosition position) {
    // Destroys the previous banner first; otherwise its root would stay in the world once root_ is
    // overwritten.
    hide();
    source_ = source;
    position_ = position;
    size_ = glm::vec2(size.width, size.height) * kUnitsPerPoint;
    SceneObject& root = makeCanvasRoot(world, "AdBanner", kSortOrder);
    const bool bottom = position == AdPosition::Bottom;
    SceneObject& strip = makeChild(root, "Strip",
                                   {.anchorMin = {0.5f, bottom ? 0.0f : 1.0f},
                                    .anchorMax = {0.5f, bottom ? 0.0f : 1.0f},
                                    .pivot = {0.5f, bottom ? 0.0f : 1.0f},
                                    .size = size_});
    addImage(strip, kStrip, 6, true);
    SceneObject& text =
        makeChild(strip, "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-24, -12}});
    addLabel(text, "Test ad  \xC2\xB7  RequestAdNetwork  \xC2\xB7  " + unit, 28, kText, true).wrap =
        false;
    // place works through these handles, so they are set before it is called.
    root_ = root;
    strip_ = strip;
    rect_ = strip.component<UiRect>();
    root.setActive(true);
    place(world);
}

void BannerView::hide() {
    if (SceneObject* root = root_.get()) {
        if (auto* ui = root->world().service<UiSystem>()) ui->reserveEdges({});
        root->destroy();
    }
    root_.reset();
    strip_.reset();
    rect_.reset();
    source_ = {};
}

void BannerView::place(World& world) {
    UiRect* rect = rect_.get();
    SceneObject* strip = strip_.get();
    const Canvas* canvas = root_ ? root_->component<Canvas>() : nullptr;
    if (!rect || !strip || !canvas) return;
    const Rect screen = canvas->rect();
    const bool bottom = position_ == AdPosition::Bottom;
    // The strip at its edge, with the gap it keeps from the controls: what the interface's
    // elements that keep clear of it leave free, so that it need not be pushed.
    if (auto* ui = world.service<UiSystem>()) {
        // The strip is measured in canvas units; the scale converts the height to the units
        // reserveEdges takes.
        const float reserved = (size_.y + kGap) * canvas->scale();
        ui->reserveEdges(bottom ? ReservedEdges{reserved, 0} : ReservedEdges{0, reserved});
    }
    // Distance of the strip from its edge, grown past every control it would cover.
    float offset = 0;
    // With a strip 100 high at the bottom and a button from y 20 to 150, the first round pushes
    // the offset to 158; the next finds nothing in the way and stops.
    for (int round = 0; round < kMaxPushes; ++round) {
        const float x0 = screen.centre().x - size_.x / 2;
        const float y0 = bottom ? offset : screen.max.y - offset - size_.y;
        const Rect wanted{{x0, y0}, {x0 + size_.x, y0 + size_.y}};
        float pushTo = offset;
        const auto avoid = [&](Behaviour& control) {
            // Elements that keep clear of the reserved edge move aside themselves, so they must
            // not push the strip too.
            if (&control.object() == strip || keepsClearOfReserved(control.object())) return;
            const Rect r = canvasRectOf(control.object());
            if (!overlaps(wanted, r)) return;
            pushTo = std::max(pushTo, bottom ? r.max.y + kGap : screen.max.y - r.min.y + kGap);
        };
        world.forEachComponent(Button::staticType(), avoid);
        world.forEachComponent(Slider::staticType(), avoid);
        if (pushTo == offset) break;
        offset = pushTo;
    }
    // A strip pushed past the middle is switched off instead: on a screen 1920 high, a strip of
    // 100 shows up to offset 860. Only the strip is switched, so a later call can bring it back.
    const bool room = offset + size_.y <= screen.size().y / 2;
    if (strip->switchedOn() != room) strip->setActive(room);
    rect->anchoredPosition = {0, bottom ? offset : -offset};
}

std::optional<Rect> BannerView::rect() const {
    const SceneObject* strip = strip_.get();
    if (!strip || !strip->activeInScene()) return std::nullopt;
    return canvasRectOf(*strip);
}

}  // namespace fw::ads
