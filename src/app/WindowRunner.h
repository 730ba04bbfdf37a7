#pragma once
// Runs the World in a window: SDL's events become the frame's input, each frame is drawn (the
// world through the scene's camera, then the interface) and shown. The window's own keys:
// F1 shows and hides the editor view, F3 the frame-time display, F11 toggles fullscreen, F12
// saves a numbered screenshot into the data folder. The player's window settings in the World's
// preference store (fullscreen, vsync, the frame cap, the frame-time display) apply as soon as
// they change, F3 and F11 keep theirs there, and the windowed place and size are kept there
// whenever the window moves or is resized (rememberedWindow reads them back for the next run). A change to a file of the running scene
// reloads it (a file that fails the loader's checks is said at the top of the window until
// mended). Closing the window, or a quit request from the game, ends the run. A timed run ends
// by printing its frame times (median, 95th and 99th percentile, worst).
//
//   auto runner = fw::WindowRunner::open(world, {.dataDir = data});
//   if (runner && world.loadSceneNow("UITest")) runner->run(5, "shot.png");
//
// The runner sets its services (input, interface, scene renderer, screen capture) on the
// World and takes them off again when it goes; the World must outlive it and run no frame
// after it is gone.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FrameTimeDisplay.h"

#include "editor/EditorView.h"
#include "input/InputState.h"
#include "input/SdlInput.h"
#include "render/ScreenCapture.h"
#include "render/ShadowMode.h"
#include "render/Window.h"
#include "scene/FrameSystem.h"
#include "scene/SceneWatcher.h"

namespace fw {

class World;
class Renderer;
class SceneRenderer;
class UiSystem;
class UiRenderer;
class InputScript;
class ReplayWriter;
class PreferenceStore;

// Gamepad mappings read at start from the data folder, for pads SDL does not know.
inline constexpr const char* kControllerMappingsFile = "gamecontrollerdb.txt";

struct WindowRunOptions {
    std::string scene = "Demo";
    double seconds = 0;   // frame time to run; 0 runs until the window closes
    float frameStep = 0;  // a fixed frame step, so a scripted run repeats; 0: the real clock
    std::string script;   // timed inputs to play (see InputScript.h), or none
    std::filesystem::path screenshot;     // saves the last frame here, then quits
    std::filesystem::path dataDir = ".";  // F12's screenshots go into its "screenshots" folder
    Platform platform = Platform::Desktop;
    WindowSettings window;
    bool editor = false;  // starts with the editor view shown
    ShadowMode shadows = ShadowMode::Auto;
    // Starts the run's recording once the window is open (given its input state), held by the
    // caller; none: the run is not recorded.
    std::function<ReplayWriter*(const InputState&)> record;
};

// The whole windowed run: opens the window, loads the scene, runs, saves the screenshot if
// asked. The exit status, or nullopt when no window could be opened (the caller may fall back
// to running headless); a screenshot that was asked for and not saved is status 1.
std::optional<int> runWindowed(const WindowRunOptions& options, World& world);

class WindowRunner : public ScreenCapture {
  public:
    struct Settings {
        std::filesystem::path dataDir = ".";
        Platform platform = Platform::Desktop;
        WindowSettings window;
        bool editor = false;  // starts with the editor view shown
        ShadowMode shadows = ShadowMode::Auto;
        // The World's own input state and interface, wired by its owner (a replay's): the
        // runner shows them and feeds the game nothing; the window's events then only work
        // the window (its keys, closing it, the editor and the overlay). None: the runner's
        // own, fed from the window's events.
        InputState* input = nullptr;
        UiSystem* ui = nullptr;
    };

    // Null (logged) when there is no display or no OpenGL 3.3.
    static std::unique_ptr<WindowRunner> open(World& world, const Settings& settings);
    // The window as the store remembers it: `base` with the kept place and size, fullscreen and
    // vsync of the player's settings.
    static WindowSettings rememberedWindow(const PreferenceStore* store, WindowSettings base = {});
    ~WindowRunner() override;
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Plays a script's timed inputs (call before the first frame); the script starts each
    // frame's input, then the window's events are added.
    void playScript(InputScript& script);
    // Tells the recorder what the player feeds in from the window's events.
    void record(ReplayWriter* writer) { writer_ = writer; }
    // Frames run without being drawn or shown.
    void setDrawing(bool on) { drawing_ = on; }
    // Opens the runner on the window of one that went (a replay that seeks to another run of
    // its recording keeps its window).
    static std::unique_ptr<WindowRunner> reopen(World& world, const Settings& settings,
                                                std::unique_ptr<Window> window);
    std::unique_ptr<Window> takeWindow();

    // One frame of realDt seconds: events, the World's frame (which draws), then shown. Returns
    // the real seconds since the last frame was shown (since the first frame began, for that).
    double frame(float realDt);
    // Frames until `seconds` of frame time have passed (0: until closed) or the game quits;
    // then, if `screenshot` is given, saves the last frame there. The exit status. Each frame
    // takes the real time since the one before, or `frameStep` when that is above 0 (the
    // window then shows the same frames a headless run at that step plays).
    int run(double seconds, const std::filesystem::path& screenshot = {}, float frameStep = 0);
    bool quitting() const { return input_.quitRequested(); }
    // The window was closed (while the game may have asked for nothing).
    bool closed() const { return closed_; }
    // Shows the window with no frame of the game run: its events, the view as it was, shown
    // (a paused replay).
    void showWithoutFrame();

    bool saveScreenshot(const std::filesystem::path& file, int scale) override;
    std::filesystem::path screenshotFolder() const override;
    // F12: the next free "screenshot_NNNN.png" in the data folder's screenshots folder.
    std::optional<std::filesystem::path> saveNumberedScreenshot();
    // Draws the view (world, then interface; with the editor shown, its markers over the world
    // and its panels over the interface) into the bound framebuffer over `size` pixels.
    void drawView(glm::ivec2 size);

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    SceneRenderer& scene() { return *scene_; }
    UiSystem& ui() { return *ui_; }
    InputState& input() { return input_; }
    EditorView& editor() { return *editor_; }
    FrameTimeDisplay& frameTimes() { return *frameTimes_; }
    // Frames a second the loop keeps to at most (the player's frame cap); 0: no cap.
    int frameCap() const { return frameCap_; }

  private:
    // Polls SDL at the start of each frame, into the input state.
    struct EventPump : FrameSystem {
        WindowRunner* runner = nullptr;
        bool beginsFrame = true;
        void readInput(World&) override;
    };
    // Draws in the frame's render phase.
    struct View : FrameSystem {
        WindowRunner* runner = nullptr;
        void render(World&) override;
    };

    WindowRunner(World& world, const Settings& settings, std::unique_ptr<Window> window,
                 std::unique_ptr<Renderer> renderer);
    void pumpEvents();
    void joinWorld();
    void windowKey(const SDL_Event& event);
    // The player's window settings, when the store changed since the last look.
    void applySettings();
    void keepPlacement();

    World& world_;
    Settings settings_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiSystem> ownUi_;
    UiSystem* ui_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    std::unique_ptr<EditorView> editor_;
    std::unique_ptr<FrameTimeDisplay> frameTimes_;
    std::optional<std::chrono::steady_clock::time_point> lastShown_;
    double drawSeconds_ = 0;       // the last frame's world drawing
    double interfaceSeconds_ = 0;  // and its interface
    InputState ownInput_;
    InputState& input_;  // the own one, or the World's (Settings::input)
    SdlInput sdlInput_;
    EventPump pump_;
    View view_;
    FrameSystem* firstSource_ = nullptr;  // a script's or a replay's input, before the events
    ReplayWriter* writer_ = nullptr;
    bool feedsInput_ = true;
    bool drawing_ = true;
    bool closed_ = false;
    SceneWatcher watcher_;  // the running scene's files, reloaded when changed
    bool errorPanel_ = false;
    bool joined_ = false;  // systems added to the World
    bool controllersStarted_ = false;
    bool sensorsStarted_ = false;
    // What of the player's settings the window has taken, so that only a change is applied.
    struct AppliedSettings {
        const PreferenceStore* store = nullptr;
        std::uint64_t revision = 0;
        int fullscreen = -1, vsync = -1, frameTimes = -1;
    };
    AppliedSettings applied_;
    int frameCap_ = 0;
};

}  // namespace fw
