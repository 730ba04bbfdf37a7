/*
 * Turns the frame's pointers and key presses into button presses and slider drags on the canvases.
 * readInput applies the pointers first: the canvases are laid out, captures of vanished pointers
 * are let go, then each pointer goes down, moves or goes up through its capture, the slot tying it
 * to what it pressed. After that, if a key went down, it collects the buttons keys may press, for
 * keyReaches to answer from. Pointers and keys share one hit test, targetAt.
 */
#include "ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "scene/World.h"

namespace fw {

// Adding a canvas twice changes nothing. With orders 0, 1 and 2 present, another 1 goes in at
// index 2, after its equal.
void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    // Kept in sort order (stable: equal orders stay in the order they came), by hand, so that
    // no frame has to sort.
    auto at = std::upper_bound(
        canvases_.begin(), canvases_.end(), &canvas,
        [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    canvases_.insert(at, &canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::layout(glm::ivec2 view) {
    for (Canvas* canvas : canvases_) canvas->fitTo(view, interfaceScale_, reserved_);
}

void UiSystem::setInterfaceScale(float scale) {
    // std::clamp would let a NaN through, since its comparisons are all false, and the next layout
    // would hand it to every canvas.
    if (std::isnan(scale)) return;
    interfaceScale_ = std::clamp(scale, kMinScale, kMaxScale);
}

bool UiSystem::takesPointers(const SceneObject& object) {
    if (liveComponent<Button>(object) || liveComponent<Slider>(object)) return true;
    const Image* image = liveComponent<Image>(object);
    return image && image->blocksPointer;
}

// Climbs from the hit object up to and including the canvas root. Null means that a blocking image
// took the pointer with no button or slider above it.
Behaviour* UiSystem::interactiveOn(SceneObject* object, const SceneObject& canvasRoot) {
    for (SceneObject* o = object; o; o = o->parent()) {
        if (Button* b = liveComponent<Button>(*o)) return b;
        if (Slider* s = liveComponent<Slider>(*o)) return s;
        if (o == &canvasRoot) break;
    }
    return nullptr;
}

// The walk goes in drawing order, so each later hit replaces the earlier one and the last is the
// topmost. The point is converted per node because each canvas has its own units.
Behaviour* UiSystem::targetAt(glm::vec2 viewPixel) const {
    SceneObject* top = nullptr;
    const Canvas* topCanvas = nullptr;
    forEachNode([&](const UiNode& node) {
        if (node.rect.contains(node.canvas->toCanvas(viewPixel)) && takesPointers(*node.object)) {
            top = node.object;
            topCanvas = node.canvas;
        }
    });
    return top ? interactiveOn(top, topCanvas->object()) : nullptr;
}

void UiSystem::readInput(World& world) {
    const InputState* input = world.service<InputState>();
    if (!input) return;
    handlePointers(*input);
    keysWentDown_ = input->anyKeyWentDown();
    // An old list may stay in a frame without a key press: keyReaches tests keysWentDown_ first.
    if (keysWentDown_) findKeyTargets();
}

void UiSystem::findKeyTargets() {
    keyTargets_.clear();
    forEachNode([&](const UiNode& node) {
        const Button* button = liveComponent<Button>(*node.object);
        if (!button || !button->hasKeys()) return;
        // targetAt takes view pixels, so the centre is converted back from canvas units. Each
        // button with keys costs another full walk.
        const glm::vec2 centre = node.canvas->toView(node.rect.centre());
        if (targetAt(centre) == button) keyTargets_.push_back(button);
    });
}

bool UiSystem::keyReaches(const Button& button) const {
    return keysWentDown_ &&
           std::find(keyTargets_.begin(), keyTargets_.end(), &button) != keyTargets_.end();
}

// Handlers may hide, destroy or rebuild what a pointer holds: captures are references, and
// the pointer list belongs to the input state, which handlers do not change.
void UiSystem::handlePointers(const InputState& input) {
    layout(input.viewSize());
    dropLostCaptures(input);
    for (const Pointer& p : input.pointers()) {
        Capture* capture = findCapture(p.id);
        if (p.wentDown && !capture) {
            pointerWentDown(p);
            capture = findCapture(p.id);
        }
        // A pointer that went down on nothing has no capture, so sliding onto a button later does
        // not press it.
        if (!capture) continue;
        pointerMoved(p, *capture);
        if (!p.down) pointerWentUp(p, *capture);
    }
}

UiSystem::Capture* UiSystem::findCapture(std::int64_t pointer) {
    for (Capture& c : captures_) {
        if (c.live && c.pointer == pointer) return &c;
    }
    return nullptr;
}

void UiSystem::pointerWentDown(const Pointer& p) {
    Behaviour* target = targetAt(p.position);
    if (!target) return;
    // Takes the first free slot; with none free the press is dropped.
    for (Capture& c : captures_) {
        if (c.live) continue;
        c = Capture{.pointer = p.id, .target = Ref<Behaviour>(target), .live = true};
        if (auto* button = dynamic_cast<Button*>(target)) button->pointerPressed();
        if (auto* slider = dynamic_cast<Slider*>(target)) slider->beginDrag();
        return;
    }
}

void UiSystem::pointerMoved(const Pointer& p, Capture& capture) {
    // The reference gives null once the slider is destroyed, and a disabled one stays captured but
    // does not move.
    auto* slider = dynamic_cast<Slider*>(capture.target.get());
    if (slider && slider->isLive()) {
        slider->dragTo(canvasPoint(*slider, p.position), canvasRectOf(slider->object()));
    }
}

void UiSystem::pointerWentUp(const Pointer& p, Capture& capture) {
    // The slot is freed before the handler runs, with the target taken out first.
    capture.live = false;
    Behaviour* target = capture.target.get();
    capture.target.reset();
    if (auto* button = dynamic_cast<Button*>(target)) {
        // Counts as on target only if the release point still hits this same button.
        button->pointerReleased(targetAt(p.position) == button);
    } else if (auto* slider = dynamic_cast<Slider*>(target)) {
        slider->endDrag();
    }
}

// A pointer that vanished without letting go (its window lost focus) lets go, off target.
void UiSystem::dropLostCaptures(const InputState& input) {
    for (Capture& c : captures_) {
        if (!c.live) continue;
        const auto pointers = input.pointers();
        const bool present = std::any_of(pointers.begin(), pointers.end(),
                                         [&](const Pointer& p) { return p.id == c.pointer; });
        if (present) continue;
        c.live = false;
        Behaviour* target = c.target.get();
        c.target.reset();
        if (auto* button = dynamic_cast<Button*>(target)) button->pointerReleased(false);
        if (auto* slider = dynamic_cast<Slider*>(target)) slider->endDrag();
    }
}

glm::vec2 UiSystem::canvasPoint(const Behaviour& target, glm::vec2 viewPixel) const {
    for (const SceneObject* o = &target.object(); o; o = o->parent()) {
        if (const Canvas* canvas = o->component<Canvas>()) return canvas->toCanvas(viewPixel);
    }
    // Without a canvas above the target, the point stays in view pixels.
    return viewPixel;
}

}  // namespace fw
