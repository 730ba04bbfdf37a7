#pragma once
// The editor view over the running game: a hierarchy of the scene on the left, an inspector of
// the selected object on the right, a status line along the bottom (scene, object count, frame
// time, time scale), and the Gizmo markers in the 3D view. Built with Dear ImGui on the
// game's own window and GL context. Nothing of it starts until it is first shown; while hidden
// it costs one flag test a frame.
//
// Each frame, in this order: the window's events go through takesEvent() (what the editor
// keeps, the game does not see); buildFrame() lays out the panels from the scene and carries
// out what they changed; the view draws the world, drawMarkers(), the interface, drawPanels().
//
// A left click in the game's part of the window (not on a panel) selects what is under the
// cursor, as a click on its name in the hierarchy does (see ScenePicker.h).
//
//   EditorView editor(window.sdlWindow(), window.glContext());
//   editor.setVisible(true);
//
// The GL context must be current whenever it is used, and outlive it.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include <glm/vec2.hpp>

#include "editor/Gizmo.h"
#include "editor/HierarchyPanel.h"
#include "editor/ListEditQueue.h"
#include "editor/PropertiesPanel.h"
#include "editor/ScenePicker.h"
#include "editor/ToggleQueue.h"
#include "render/Camera.h"

struct ImGuiContext;

namespace fw {

class World;
class GizmoRenderer;

class EditorView {
  public:
    // A panel's place in window points (SDL's window coordinates), y down.
    struct PanelRect {
        glm::vec2 min{0}, max{0};
        bool contains(glm::vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
        }
    };
    struct Layout {
        PanelRect hierarchy, inspector, status;
    };
    // Where the panels go on a window of this many points: the hierarchy and the inspector
    // down the sides above the status line, the middle left to the game.
    static Layout layoutFor(glm::vec2 windowPoints);

    EditorView(SDL_Window* window, SDL_GLContext context);
    ~EditorView();
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    bool visible() const { return visible_; }
    // Shows or hides the editor; showing it the first time starts ImGui on the window. False
    // (logged) when it cannot start; the game goes on without it.
    bool setVisible(bool on);
    bool toggle() { return setVisible(!visible_); }

    // Hands a window event to the editor while it is shown. True when the editor keeps it: a
    // press over a panel or on something the editor is dragging, keys while a text field is
    // being typed in. Releases and motion always go on to the game as well, so nothing it holds
    // stays held. A left press in the game's part is noted for picking at the next
    // buildFrame() and goes on to the game too: its own interface still answers in the
    // editor view.
    bool takesEvent(const SDL_Event& event);

    // This frame's panels, from the scene as it is now, and the changes made in them; first,
    // the pick of a click noted since the last frame, through the camera the scene renderer
    // in service draws with (without one, nothing is picked).
    void buildFrame(World& world);
    void drawMarkers(const Camera& camera, glm::ivec2 sizePixels);
    // Draws the panels built last over `sizePixels` (the window's drawable, or a screenshot's
    // whole multiple of it).
    void drawPanels(glm::ivec2 sizePixels);

    // Something drawn with ImGui over the game whether the editor is shown or not (a replay
    // bar, a scene's load errors); each is called in buildFrame, in the order added, and takes
    // the window's events as the panels do. False (logged) when ImGui cannot start.
    bool addOverlay(std::function<void()> draw);

    SceneObject* selection() const { return hierarchy_.selection(); }
    void select(SceneObject* object) { hierarchy_.select(object); }
    const std::vector<GizmoMarker>& markers() const { return markers_; }

  private:
    bool start();
    bool imguiOn() const { return visible_ || !overlays_.empty(); }
    void drawStatus(const World& world);
    void collectMarkers(const World& world);
    void pickAt(World& world, glm::vec2 at, glm::vec2 viewPoints);

    SDL_Window* window_;
    SDL_GLContext context_;
    ImGuiContext* imgui_ = nullptr;
    bool visible_ = false;
    bool failed_ = false;      // ImGui did not start: not tried again
    bool frameBuilt_ = false;  // panels were laid out since the editor was last shown
    Layout layout_;
    HierarchyPanel hierarchy_;
    PropertiesPanel inspector_;
    ToggleQueue toggles_;
    ListEditQueue listEdits_;
    ScenePicker picker_;
    std::optional<glm::vec2> click_;  // a left press in the game's part, in window points
    std::unique_ptr<GizmoRenderer> gizmos_;
    std::vector<GizmoMarker> markers_;
    std::vector<std::function<void()>> overlays_;
};

}  // namespace fw
