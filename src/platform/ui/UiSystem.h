#pragma once
// The interface's service: knows the live canvases, lays them out for the view, walks their
// elements in drawing order, and turns pointers into presses and drags. It runs in the
// frame's input phase, after the input state is filled, so handlers run before the frame's
// updates see the result. Set it as a service and add it as a system of the World before a
// scene with canvases loads:
//
//   fw::UiSystem ui;
//   world.setService(&ui);
//   world.addSystem(ui);
//
// Hit testing: the topmost element under a pointer that takes pointers (a button, a slider,
// an image that blocks pointers) wins; it hands the pointer to the nearest button or slider on
// it or above it in the hierarchy, so a button's caption and icon press the button, and a
// dialog's background swallows what falls on it. Each pointer keeps what it went down on
// until it lets go.
//
// Keys follow the pointer's rule: in a frame in which a key goes down, a button's keys press it
// only if a click at its centre would reach it as the frame's input came (`keyReaches`). So a
// dialog's backdrop shields the buttons under it from keys as from clicks, and a key that a
// dialog's button shares with one beneath presses the dialog's alone, even when that press
// closes the dialog.

#include <array>
#include <span>
#include <vector>

#include "input/InputState.h"
#include "scene/FrameSystem.h"
#include "scene/Ref.h"
#include "scene/SceneObject.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Rect.h"
#include "ui/Slider.h"
#include "ui/UiRect.h"

namespace fw {

// One element as the walk meets it.
struct UiNode {
    SceneObject* object;
    Rect rect;   // canvas units
    Color tint;  // the product of the button tints above it and its own
    const Canvas* canvas;
};

// The live component of type T on the object (exact type or derived), else nullptr.
template <class T>
T* liveComponent(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (c->isLive() && c->type().isA(T::staticType())) return static_cast<T*>(c.get());
    }
    return nullptr;
}

class UiSystem : public FrameSystem {
  public:
    UiSystem() { canvases_.reserve(8); }

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    std::span<Canvas* const> canvases() const { return canvases_; }

    // Fits every canvas to a view of this many pixels, at the interface scale.
    void layout(glm::ivec2 viewPixels);
    // How much larger than at the reference everything on the canvases is drawn (the player's
    // setting): from kMinScale to kMaxScale, values outside clamped, a non-number ignored.
    // Applied at the next layout.
    static constexpr float kMinScale = 0.75f;
    static constexpr float kMaxScale = 1.5f;
    void setInterfaceScale(float scale);
    float interfaceScale() const { return interfaceScale_; }
    // The strips at the view's edges kept for what is drawn over the canvases (the ads'
    // banner sets them while it shows); applied at the next layout.
    void reserveEdges(ReservedEdges pixels) { reserved_ = pixels; }
    ReservedEdges reservedEdges() const { return reserved_; }

    // Every active object under the live canvases, canvases by sort order, parents before
    // children, earlier siblings first: the order they are drawn in.
    template <class Visit>
    void forEachNode(Visit&& visit) const {
        forEachNode(visit, [](const UiNode&) {});
    }
    // The same, and `leave` for each element once its subtree is done (what is drawn over a
    // button's face and caption, its key hint).
    template <class Visit, class Leave>
    void forEachNode(Visit&& visit, Leave&& leave) const {
        for (const Canvas* canvas : canvases_) {
            visitTree(canvas->object(), canvas->rect(), Color{}, *canvas, visit, leave);
        }
    }

    // What a pointer at this view pixel would go to: a Button or Slider, or nullptr (nothing
    // there, or something that swallows pointers).
    Behaviour* targetAt(glm::vec2 viewPixel) const;

    // Whether the button's keys may press it in this frame (see above). A button that was not
    // shown as the frame's input came may not.
    bool keyReaches(const Button& button) const;

    void readInput(World& world) override;
    // The pointers and keys of this frame, applied to the canvases (readInput calls it).
    void handlePointers(const InputState& input);

  private:
    struct Capture {
        std::int64_t pointer = 0;
        Ref<Behaviour> target;
        bool live = false;
    };

    template <class Visit, class Leave>
    static void visitTree(SceneObject& object, const Rect& parentRect, Color tint,
                          const Canvas& canvas, Visit& visit, Leave& leave) {
        if (!object.activeInScene()) return;
        const UiRect* own = object.component<UiRect>();
        const bool isCanvasRoot = &canvas.object() == &object;
        const Rect rect = own && !isCanvasRoot ? own->placeIn(parentRect, canvas) : parentRect;
        if (const Button* button = liveComponent<Button>(object))
            tint = multiply(tint, button->tint());
        const UiNode node{&object, rect, tint, &canvas};
        visit(node);
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            visitTree(*object.child(i), rect, tint, canvas, visit, leave);
        }
        leave(node);
    }
    static Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
    static bool takesPointers(const SceneObject& object);
    static Behaviour* interactiveOn(SceneObject* object, const SceneObject& canvasRoot);

    Capture* findCapture(std::int64_t pointer);
    void pointerWentDown(const Pointer& p);
    void pointerMoved(const Pointer& p, Capture& capture);
    void pointerWentUp(const Pointer& p, Capture& capture);
    void dropLostCaptures(const InputState& input);
    void findKeyTargets();
    glm::vec2 canvasPoint(const Behaviour& target, glm::vec2 viewPixel) const;

    std::vector<Canvas*> canvases_;
    std::array<Capture, InputState::kMaxPointers> captures_{};
    // The buttons keys may press in this frame, taken in its input phase when a key went
    // down: compared only, never followed (nothing is destroyed before the frame's end).
    std::vector<const Button*> keyTargets_;
    bool keysWentDown_ = false;
    float interfaceScale_ = 1;
    ReservedEdges reserved_;
};

}  // namespace fw
