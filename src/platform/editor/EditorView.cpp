/*
 * Runs an ImGui context on the game's window and turns the scene into panels, markers and a
 * selection each frame. Events reach ImGui first through takesEvent(), which may leave a click in
 * click_; buildFrame() resolves that click, draws the panels and overlays, then applies the queued
 * edits. The drawing calls only show what buildFrame() left behind, and frameBuilt_ holds them
 * back until there is something to show. ImGui's context is made current again at each entry point
 * that uses it.
 */
#include "editor/EditorView.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <filesystem>

#include "editor/internal/GizmoRenderer.h"
#include "log/Log.h"
#include "render/SceneRenderer.h"
#include "scene/World.h"

namespace fw {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontSize = 15;
constexpr float kStatusHeight = 28;
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoCollapse |
                                         ImGuiWindowFlags_NoSavedSettings;

// Counts the object itself and its whole subtree, so a childless object gives 1.
std::size_t countObjects(const SceneObject& object) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < object.childCount(); ++i) n += countObjects(*object.child(i));
    return n;
}

void placeNext(const EditorView::PanelRect& r) {
    // ImGuiCond_Always places the window anew each frame, so panels follow a resized game window.
    // The values apply only to the next ImGui::Begin.
    ImGui::SetNextWindowPos({r.min.x, r.min.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({r.max.x - r.min.x, r.max.y - r.min.y}, ImGuiCond_Always);
}

void setUpLooks(ImGuiIO& io) {
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0;
    style.WindowBorderSize = 0;
    style.FrameRounding = 3;
    style.Colors[ImGuiCol_WindowBg].w = 0.94f;
    // DejaVu like the game's own texts; ImGui's built-in font where it is missing.
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (std::filesystem::is_regular_file(kFontFile, error)) {
        io.Fonts->AddFontFromFileTTF(kFontFile, kFontSize);
    } else {
        log("editor: ", kFontFile, " not found (install fonts-dejavu-core); using ImGui's font");
    }
}

}  // namespace

EditorView::Layout EditorView::layoutFor(glm::vec2 points) {
    const float statusTop = std::max(points.y - kStatusHeight, 0.0f);
    const float left = std::clamp(points.x * 0.22f, 200.0f, 360.0f);
    const float right = std::clamp(points.x * 0.28f, 260.0f, 440.0f);
    Layout l;
    l.hierarchy = {{0, 0}, {std::min(left, points.x), statusTop}};
    l.inspector = {{std::max(points.x - right, l.hierarchy.max.x), 0}, {points.x, statusTop}};
    l.status = {{0, statusTop}, {points.x, points.y}};
    return l;
}

EditorView::EditorView(SDL_Window* window, SDL_GLContext context)
    : window_(window), context_(context) {}

EditorView::~EditorView() {
    gizmos_.reset();
    if (!imgui_) return;
    // Both backends shut down in the reverse order of start(), while their context is still alive
    // and current.
    ImGui::SetCurrentContext(imgui_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(imgui_);
}

bool EditorView::setVisible(bool on) {
    // Hiding never starts ImGui, and a failed start leaves the state as it was.
    if (on && !imgui_ && !start()) return false;
    if (on != visible_) log(on ? "editor view on (F1 hides it)" : "editor view off");
    visible_ = on;
    // Drops the old frame and any pending click, so nothing built or pressed before the switch is
    // used after it.
    frameBuilt_ = false;
    click_.reset();
    return true;
}

bool EditorView::addOverlay(std::function<void()> draw) {
    // An overlay needs ImGui even while the editor is hidden, so this may be what starts it. The
    // callback is kept only if that works.
    if (!imgui_ && !start()) return false;
    overlays_.push_back(std::move(draw));
    return true;
}

bool EditorView::start() {
    if (failed_) return false;
    IMGUI_CHECKVERSION();
    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout is fixed; nothing to write into the working folder
    io.LogFilename = nullptr;
    setUpLooks(io);
    const bool platform = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    // The renderer is tried only after the platform backend has started, so on failure at most the
    // platform backend needs shutting down before the context goes.
    const bool renderer = platform && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!renderer) {
        log("editor view not started: ImGui does not run on this window");
        if (platform) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(imgui_);
        imgui_ = nullptr;
        failed_ = true;
        return false;
    }
    gizmos_ = GizmoRenderer::create();
    return true;
}

bool EditorView::takesEvent(const SDL_Event& e) {
    if (!imguiOn()) return false;
    ImGui::SetCurrentContext(imgui_);
    // ImGui gets every event, including those reported as not kept, so that its own button and key
    // state stays right.
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            const glm::vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // WantCaptureMouse dates from the last ImGui frame, so the press is also tested
            // against the panel rectangles themselves.
            const bool editors =
                io.WantCaptureMouse ||
                (visible_ && (layout_.hierarchy.contains(at) || layout_.inspector.contains(at) ||
                              layout_.status.contains(at)));
            if (visible_ && !editors && e.button.button == SDL_BUTTON_LEFT) click_ = at;
            return editors;
        }
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
            return io.WantCaptureKeyboard;
        case SDL_TEXTINPUT:
            return io.WantTextInput;
        default:
            return false;
    }
}

void EditorView::buildFrame(World& world) {
    if (!imguiOn()) return;
    ImGui::SetCurrentContext(imgui_);
    // Both backends prepare their part before ImGui::NewFrame(). The SDL backend sets a DeltaTime
    // of its own, so the world's value has to be written after it.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The frame's own real time, as the game gets it; ImGui needs it above zero.
    io.DeltaTime = std::max(world.time().realDt, 1e-4f);
    ImGui::NewFrame();
    layout_ = layoutFor({io.DisplaySize.x, io.DisplaySize.y});
    // Picking before the panels are drawn lets them show the new selection in this same frame.
    if (click_) pickAt(world, *click_, {io.DisplaySize.x, io.DisplaySize.y});
    click_.reset();

    if (visible_) {
        placeNext(layout_.hierarchy);
        if (ImGui::Begin("Hierarchy", nullptr, kPanelFlags)) hierarchy_.draw(world, toggles_);
        // ImGui requires End() after every Begin(), even when Begin() returns false and the
        // contents are skipped.
        ImGui::End();
        placeNext(layout_.inspector);
        if (ImGui::Begin("Inspector", nullptr, kPanelFlags)) {
            inspector_.draw(selection(), toggles_, listEdits_);
        }
        ImGui::End();
        drawStatus(world);
    }
    for (const auto& overlay : overlays_) overlay();
    ImGui::Render();

    // Edits wait in the queues until the panels have finished walking the scene. Markers are
    // collected afterwards, so they show the edited state.
    toggles_.apply();
    listEdits_.apply();
    collectMarkers(world);
    frameBuilt_ = true;
}

void EditorView::pickAt(World& world, glm::vec2 at, glm::vec2 viewPoints) {
    SceneRenderer* scene = world.service<SceneRenderer>();
    if (!scene) return;
    const PickRay ray = pickRayThrough(scene->camera(), at, viewPoints);
    // A click on the sky keeps the selection: the view is the running game too, and a click
    // meant for the game, or one just off an object, should not empty the inspector being
    // worked in. Another object is one click away.
    if (SceneObject* hit = picker_.pick(world, ray).object) hierarchy_.select(hit);
}

void EditorView::drawStatus(const World& world) {
    placeNext(layout_.status);
    // Window padding is read by Begin(), so it is pushed before that call and popped once the
    // window has ended.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {10, 5});
    const ImGuiWindowFlags flags =
        kPanelFlags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar;
    if (ImGui::Begin("Status", nullptr, flags)) {
        std::size_t objects = 0;
        for (const auto& root : world.roots()) objects += countObjects(*root);
        const std::string& scene = world.sceneName();
        ImGui::Text("Scene %s", scene.empty() ? "(none)" : scene.c_str());
        ImGui::SameLine(0, 28);
        ImGui::Text("%zu objects", objects);
        ImGui::SameLine(0, 28);
        // realDt is in seconds: 0.0167 shows as 16.7 ms.
        ImGui::Text("frame %.1f ms", world.time().realDt * 1000.0f);
        ImGui::SameLine(0, 28);
        ImGui::Text("time scale %.2f", world.timeScale());
        ImGui::SameLine(0, 28);
        ImGui::TextDisabled("F1 hides the editor");
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

void EditorView::collectMarkers(const World& world) {
    markers_.clear();
    world.forEachComponent(Gizmo::staticType(), [&](const Behaviour& b) {
        // Only live gizmos give a marker. The cast relies on the search being limited to Gizmo's
        // type.
        if (b.isLive()) markers_.push_back(static_cast<const Gizmo&>(b).marker());
    });
}

void EditorView::drawMarkers(const Camera& camera, glm::ivec2 sizePixels) {
    if (visible_ && frameBuilt_ && gizmos_) gizmos_->draw(markers_, camera, sizePixels);
}

void EditorView::drawPanels(glm::ivec2 sizePixels) {
    if (!imguiOn() || !frameBuilt_) return;
    ImGui::SetCurrentContext(imgui_);
    // This data belongs to ImGui and stays valid until the next NewFrame(), so one built frame can
    // be drawn more than once.
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0) return;
    // A screenshot at a multiple of the window draws the same panels at that multiple.
    const ImVec2 windowScale = data->FramebufferScale;
    // Pixels per point for this target: 2560 pixels over a 1280-point display gives 2. The
    // window's own scale is put back after drawing, for later draws of the same frame.
    data->FramebufferScale = {sizePixels.x / data->DisplaySize.x,
                              sizePixels.y / data->DisplaySize.y};
    ImGui_ImplOpenGL3_RenderDrawData(data);
    data->FramebufferScale = windowScale;
}

}  // namespace fw
