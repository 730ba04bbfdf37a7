/*
 * Keeps a value inside a range and maps it to and from positions along a track. The setters repair
 * the fields through normalise and end in changeTo, which calls the handlers only when the value
 * really differs. Dragging goes through valueAt into setValue, while parts places the handle; both
 * use travel, so the handle sits where a pointer would read the same value. The count in drags_
 * decides when onDragEnd is called.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "log/Log.h"

namespace fw {
namespace {

// A value-change handler that sets the value again is followed that many levels deep; beyond
// that the value still changes but its handlers are not called again (a loop of handlers
// setting each other cannot hang the frame).
constexpr int kMaxNotifyDepth = 4;

void callAll(const std::vector<CallBinding>& calls) {
    // Iterates over a copy, since a handler may change the list it is being called from.
    const std::vector<CallBinding> stable = calls;
    for (const CallBinding& call : stable) call.invoke();
}

}  // namespace

FW_DEFINE_BEHAVIOUR(Slider)

void Slider::describe(Describe<Slider>& d) {
    d.field("value", &Slider::value_)
        .field("minimum", &Slider::minimum_)
        .field("maximum", &Slider::maximum_)
        .field("interactable", &Slider::interactable)
        .field("direction", &Slider::direction)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("onDragEnd", &Slider::onDragEnd)
        .field("trackColour", &Slider::trackColour)
        .field("fillColour", &Slider::fillColour)
        .field("handleColour", &Slider::handleColour)
        .field("trackThickness", &Slider::trackThickness)
        .field("handleSize", &Slider::handleSize)
        .method("setValue", &Slider::setValue)
        .method("setMinimum", &Slider::setMinimum)
        .method("setMaximum", &Slider::setMaximum);
}

// Scene data sets the fields directly: put them in order once, without handlers, before
// anything reads them.
void Slider::onCreate() {
    normalise();
}

// Writes the getters' repaired results back, so the setters can work on the raw fields. No handler
// hears of a repair.
void Slider::normalise() {
    minimum_ = minimum();
    maximum_ = maximum();
    value_ = value();
}

// The getters read the fields as if normalised, so that a slider whose creation hook has not
// run yet (an inactive panel's) already answers inside its range.
float Slider::value() const {
    // std::clamp needs its bounds in order, which maximum() ensures by never going below
    // minimum().
    return std::isnan(value_) ? minimum() : std::clamp(value_, minimum(), maximum());
}

float Slider::maximum() const {
    // With a minimum of 5, a maximum of 3 reads as 5; an infinite one reads as the larger of the
    // minimum and 1.
    return std::isfinite(maximum_) ? std::max(maximum_, minimum()) : std::max(minimum(), 1.0f);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) {
        log("slider '", object().name(), "': a value that is not a number is ignored");
        return;
    }
    normalise();
    changeTo(std::clamp(v, minimum_, maximum_));
}

void Slider::setMinimum(float m) {
    if (!std::isfinite(m)) return;
    normalise();
    minimum_ = m;
    // Raising the minimum past the maximum drags it along: 0 to 10 with value 4 and a new minimum
    // of 12 becomes 12 to 12 with value 12.
    maximum_ = std::max(maximum_, m);
    changeTo(std::clamp(value_, minimum_, maximum_));
}

void Slider::setMaximum(float m) {
    if (!std::isfinite(m)) return;
    normalise();
    maximum_ = m;
    minimum_ = std::min(minimum_, m);
    changeTo(std::clamp(value_, minimum_, maximum_));
}

void Slider::changeTo(float v) {
    if (v == value_) return;
    // Stored before the handlers run, so they read the new value, and one that sets the same value
    // again stops at the check above.
    value_ = v;
    if (notifyDepth_ >= kMaxNotifyDepth) return;
    ++notifyDepth_;
    callAll(onValueChanged);
    --notifyDepth_;
}

float Slider::fraction() const {
    const float span = maximum() - minimum();
    return span > 0 ? (value() - minimum()) / span : 0.0f;
}

float Slider::handleDiameterIn(const Rect& area) const {
    if (handleSize > 0) return handleSize;
    const glm::vec2 size = area.size();
    return std::max(0.0f, horizontal() ? size.y : size.x);
}

void Slider::travel(const Rect& area, glm::vec2& from, glm::vec2& to) const {
    // Half a handle at each end keeps the handle inside the area; the cap at half the length makes
    // the ends meet in the middle instead of crossing.
    const float inset =
        std::min(handleDiameterIn(area) / 2, (horizontal() ? area.size().x : area.size().y) / 2);
    const glm::vec2 c = area.centre();
    if (horizontal()) {
        from = {area.min.x + inset, c.y};
        to = {area.max.x - inset, c.y};
    } else {
        from = {c.x, area.min.y + inset};
        to = {c.x, area.max.y - inset};
    }
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        std::swap(from, to);
    }
}

float Slider::valueAt(glm::vec2 p, const Rect& area) const {
    glm::vec2 from, to;
    travel(area, from, to);
    const glm::vec2 axis = to - from;
    const float length2 = glm::dot(axis, axis);
    // Projects the point on the axis, so distance across the track has no effect. In a 200x20 area
    // at the origin with a 20-unit handle, travel runs from 10 to 190; x = 55 gives 45 / 180 =
    // 0.25, or 25 in a range of 0 to 100.
    const float t = length2 > 0 ? glm::dot(p - from, axis) / length2 : 0.0f;
    return minimum() + std::clamp(t, 0.0f, 1.0f) * (maximum() - minimum());
}

Slider::Parts Slider::parts(const Rect& area) const {
    glm::vec2 from, to;
    travel(area, from, to);
    Parts out;
    out.handleDiameter = handleDiameterIn(area);
    out.handleCentre = from + (to - from) * fraction();
    const float half = std::max(0.0f, trackThickness) / 2;
    const glm::vec2 c = area.centre();
    if (horizontal()) {
        out.track = Rect{{area.min.x, c.y - half}, {area.max.x, c.y + half}};
    } else {
        out.track = Rect{{c.x - half, area.min.y}, {c.x + half, area.max.y}};
    }
    // The fill runs from the track's start to the handle's centre.
    const glm::vec2 start = horizontal() ? glm::vec2(from.x < to.x ? area.min.x : area.max.x, c.y)
                                         : glm::vec2(c.x, from.y < to.y ? area.min.y : area.max.y);
    // Sorted, so that the fill has min below max in the reversed directions too.
    const glm::vec2 lo = glm::min(start, out.handleCentre), hi = glm::max(start, out.handleCentre);
    out.fill = horizontal() ? Rect{{lo.x, c.y - half}, {hi.x, c.y + half}}
                            : Rect{{c.x - half, lo.y}, {c.x + half, hi.y}};
    return out;
}

void Slider::dragTo(glm::vec2 p, const Rect& area) {
    // Only dragging respects interactable; code may still call setValue.
    if (interactable) setValue(valueAt(p, area));
}

void Slider::endDrag() {
    if (drags_ == 0) return;
    // With several drags at once, only the last to end calls the handlers.
    if (--drags_ == 0) callAll(onDragEnd);
}

void Slider::onDisable() {
    if (drags_ == 0) return;
    // Reset before the handlers run, so an endDrag arriving during or after them does not announce
    // the end twice.
    drags_ = 0;
    callAll(onDragEnd);
}

}  // namespace fw
