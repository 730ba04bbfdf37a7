#include "WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <thread>

#include "HeadlessRunner.h"
#include "InputScript.h"
#include "audio/AudioSystem.h"
#include "core/PlayerSettings.h"
#include "editor/LoadErrorPanel.h"
#include "log/Log.h"
#include "prefs/PreferenceStore.h"
#include "render/Renderer.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"
#include "replay/ReplayWriter.h"
#include "scene/StateHash.h"
#include "scene/World.h"
#include "time/FrameTimeStats.h"
#include "ui/UiRenderer.h"
#include "ui/UiSystem.h"

namespace fw {
namespace {

// A stall (a breakpoint, a dragged window) is taken as this long, so the game does not jump.
constexpr double kMaxFrameSeconds = 0.1;
// Without vsync the loop would spin; frames shorter than this wait out the rest.
constexpr double kMinFrameSeconds = 1.0 / 250;
constexpr std::string_view kShotPrefix = "screenshot_";
// Real frame times are taken in whole steps of this many per second, the rest carried over to
// the next frame: the game keeps to the real clock, and a recording of its steps stays short
// (at a steady frame rate every step is the same).
constexpr double kStepsPerSecond = 1200;

// The number in "screenshot_0042.png", or -1 for any other name.
int shotNumber(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (name.rfind(kShotPrefix, 0) != 0 || file.extension() != ".png") return -1;
    const std::string digits =
        name.substr(kShotPrefix.size(), name.size() - kShotPrefix.size() - 4);
    int n = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return error == std::errc() && end == digits.data() + digits.size() ? n : -1;
}

}  // namespace

std::optional<int> runWindowed(const WindowRunOptions& o, World& world) {
    WindowRunner::Settings settings{o.dataDir, o.platform, o.window, o.editor, o.shadows};
    std::unique_ptr<WindowRunner> runner = WindowRunner::open(world, settings);
    if (!runner) {
        if (!o.screenshot.empty()) {
            log("no screenshot: no window could be opened");
            return 1;
        }
        return std::nullopt;
    }
    // Without a screen SDL may still open an invisible window; an untimed run there would
    // never end, so it is left to the headless runner.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (o.seconds <= 0 && o.screenshot.empty() && driver &&
        std::string_view(driver) == "offscreen") {
        log("no screen to show a window on");
        return std::nullopt;
    }
    // The game in a window is heard: sounds go to the device (silent, logged, if none opens).
    AudioSystem::install(world, AudioOutput::Device);
    std::optional<InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = InputScript::load(o.script, error);
        if (!script) {
            log(error);
            return 2;
        }
        runner->playScript(*script);
    }
    ReplayWriter* writer = o.record ? o.record(runner->input()) : nullptr;
    runner->record(writer);
    if (script) script->record(writer);
    if (!world.loadSceneNow(o.scene)) return 1;
    log("scene '", o.scene, "' loaded in a window",
        o.seconds > 0 ? "; running " + std::to_string(o.seconds) + " s" : std::string());
    const int status = runner->run(o.seconds, o.screenshot, o.frameStep);
    if (writer) writer->finish(stateHash(world));
    if (o.frameStep > 0) {
        // A repeatable run ends as a headless one does: with the state it reached.
        const HeadlessRunner::Report r = HeadlessRunner(world, o.frameStep).report();
        std::printf("scene=%s frames=%lld game_seconds=%.3f objects=%zu state_hash=%016llx\n",
                    r.scene.c_str(), r.frames, r.gameSeconds, r.objects,
                    static_cast<unsigned long long>(r.hash));
    }
    return status;
}

std::unique_ptr<WindowRunner> WindowRunner::open(World& world, const Settings& settings) {
    // Touches come as touches only: SDL would also make mouse clicks of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    return reopen(world, settings, Window::open(settings.window));
}

WindowSettings WindowRunner::rememberedWindow(const PreferenceStore* store, WindowSettings w) {
    using PlayerSettings::of;
    w.fullscreen = PlayerSettings::read(store, of(Setting::Fullscreen)) != 0;
    w.vsync = PlayerSettings::read(store, of(Setting::Vsync)) != 0;
    if (!store) return w;
    const int width = store->getInt(PrefKeys::WindowWidth.name, 0);
    const int height = store->getInt(PrefKeys::WindowHeight.name, 0);
    // A size too small to play in, or beyond any screen, is not taken.
    if (width >= 320 && height >= 240 && width <= 16384 && height <= 16384) {
        w.width = width;
        w.height = height;
        if (store->hasKey(PrefKeys::WindowX.name) && store->hasKey(PrefKeys::WindowY.name))
            w.position = glm::ivec2(store->getInt(PrefKeys::WindowX.name, 0),
                                    store->getInt(PrefKeys::WindowY.name, 0));
    }
    return w;
}

std::unique_ptr<Window> WindowRunner::takeWindow() {
    // What was made on the window's GL context goes first, while the context is still there.
    editor_.reset();
    uiRenderer_.reset();
    scene_.reset();
    renderer_.reset();
    return std::move(window_);
}

std::unique_ptr<WindowRunner> WindowRunner::reopen(World& world, const Settings& settings,
                                                   std::unique_ptr<Window> window) {
    if (!window) return nullptr;
    std::unique_ptr<Renderer> renderer = Renderer::create();
    if (!renderer) return nullptr;
    return std::unique_ptr<WindowRunner>(
        new WindowRunner(world, settings, std::move(window), std::move(renderer)));
}

WindowRunner::WindowRunner(World& world, const Settings& settings, std::unique_ptr<Window> window,
                           std::unique_ptr<Renderer> renderer)
    : world_(world),
      settings_(settings),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      scene_(std::make_unique<SceneRenderer>(*renderer_)),
      ownUi_(settings.ui ? nullptr : std::make_unique<UiSystem>()),
      ui_(settings.ui ? settings.ui : ownUi_.get()),
      uiRenderer_(UiRenderer::create()),
      editor_(std::make_unique<EditorView>(window_->sdlWindow(), window_->glContext())),
      input_(settings.input ? *settings.input : ownInput_),
      feedsInput_(settings.input == nullptr) {
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) log("no gamepads: ", SDL_GetError());
    // Pads SDL does not know, mapped by the player's own file.
    if (controllersStarted_)
        SdlInput::addControllerMappings(settings.dataDir / kControllerMappingsFile);
    renderer_->setShadowMode(settings.shadows);
    if (feedsInput_) {
        sensorsStarted_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
        if (sensorsStarted_) sdlInput_.openTiltSensor(input_);
        input_.setPlatform(settings.platform);
        // SDL hands the address to the desktop's opener as one argument; no shell is involved.
        input_.setAddressOpener(
            [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
        input_.setViewSize(window_->drawableSize());
        world_.setService(&input_);
        world_.setService(ui_);
    }
    if (settings.editor) editor_->setVisible(true);
    pump_.runner = this;
    view_.runner = this;
    world_.setService(scene_.get());
    scene_->addLive(world_);  // a World that ran before the window showed it
    world_.setService(static_cast<ScreenCapture*>(this));
    frameTimes_ = std::make_unique<FrameTimeDisplay>(world_);
}

WindowRunner::~WindowRunner() {
    if (feedsInput_) {
        world_.setService<InputState>(nullptr);
        world_.setService<UiSystem>(nullptr);
    }
    world_.setService<SceneRenderer>(nullptr);
    world_.setService<ScreenCapture>(nullptr);
    frameTimes_.reset();
    uiRenderer_.reset();
    editor_.reset();
    sdlInput_.close();
    if (sensorsStarted_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowRunner::playScript(InputScript& script) {
    firstSource_ = &script;
    script.bind(input_);
}

void WindowRunner::joinWorld() {
    if (joined_) return;
    joined_ = true;
    // Input before every other system: the script's steps, then the window's events, then the
    // interface's hit testing on that input (each put in front of the ones before it). The view
    // draws in the render phase.
    // A World with input of its own has its sources already; the events then work the window
    // alone, and its scene plays as it is (a replay's as recorded), not following edits.
    pump_.beginsFrame = feedsInput_ && firstSource_ == nullptr;
    if (feedsInput_) world_.addInputSource(*ui_);
    world_.addInputSource(pump_);
    if (firstSource_) world_.addInputSource(*firstSource_);
    if (feedsInput_) world_.addSystem(watcher_);
    world_.addSystem(view_);
}

double WindowRunner::frame(float realDt) {
    using Steady = std::chrono::steady_clock;
    if (!lastShown_) lastShown_ = Steady::now();
    joinWorld();
    world_.runFrame(realDt);
    applySettings();
    if (drawing_) window_->present();
    const Steady::time_point shown = Steady::now();
    const double seconds = std::chrono::duration<double>(shown - *lastShown_).count();
    lastShown_ = shown;
    const FramePhaseTimes& phases = world_.phaseTimes();
    const int drawCalls = renderer_->stats().drawCalls + renderer_->stats().shadowDrawCalls +
                          (uiRenderer_ ? uiRenderer_->stats().drawCalls : 0);
    frameTimes_->add({.seconds = seconds,
                      .simulation = phases.simulation,
                      .physics = phases.physics,
                      .drawing = drawSeconds_,
                      .interface = interfaceSeconds_,
                      .drawCalls = drawCalls});
    return seconds;
}

int WindowRunner::run(double seconds, const std::filesystem::path& screenshot, float frameStep) {
    applySettings();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double elapsed = 0;
    double carried = 0;  // real time not yet given to a frame
    float dt = frameStep > 0 ? frameStep : 1.0f / 60;
    FrameTimeStats frameTimes;
    if (seconds > 0) frameTimes.reserve(static_cast<size_t>(seconds * 60) + 16);
    while (!quitting()) {
        if (seconds > 0) dt = static_cast<float>(std::min<double>(dt, seconds - elapsed));
        const double shown = frame(dt);
        if (seconds > 0) frameTimes.add(shown);
        elapsed += dt;
        if (seconds > 0 && elapsed >= seconds - 1e-9) break;
        const double shortest = frameCap_ > 0 ? 1.0 / frameCap_ : kMinFrameSeconds;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / ticks;
        if (spent < shortest) {
            std::this_thread::sleep_for(std::chrono::duration<double>(shortest - spent));
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        if (frameStep > 0) {
            dt = frameStep;
        } else {
            carried += std::min(static_cast<double>(now - last) / ticks, kMaxFrameSeconds);
            const double steps = std::max(1.0, std::floor(carried * kStepsPerSecond));
            dt = static_cast<float>(steps / kStepsPerSecond);
            carried = std::max(0.0, carried - steps / kStepsPerSecond);
        }
        last = now;
    }
    if (seconds > 0) {
        const FrameTimeStats::Summary s = frameTimes.summary();
        std::printf(
            "frame times over %zu frames: median %.2f ms, 95th percentile %.2f ms, "
            "99th percentile %.2f ms, worst %.2f ms\n",
            s.frames, s.median * 1000, s.p95 * 1000, s.p99 * 1000, s.worst * 1000);
    }
    if (screenshot.empty()) return 0;
    return saveScreenshot(screenshot, 1) ? 0 : 1;
}

void WindowRunner::EventPump::readInput(World&) {
    if (beginsFrame) runner->input_.beginFrame();
    runner->pumpEvents();
}

void WindowRunner::showWithoutFrame() {
    joinWorld();
    pumpEvents();
    editor_->buildFrame(world_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawView(window_->drawableSize());
    window_->present();
}

void WindowRunner::View::render(World&) {
    if (!runner->drawing_) return;
    if (!runner->watcher_.errors().empty() && !runner->errorPanel_) {
        runner->errorPanel_ = true;
        runner->editor_->addOverlay([r = runner] { drawLoadErrors(r->watcher_.errors()); });
    }
    runner->editor_->buildFrame(runner->world_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    runner->drawView(runner->window_->drawableSize());
}

void WindowRunner::pumpEvents() {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &pointsW, &pointsH);
    const glm::ivec2 drawable = window_->drawableSize();
    sdlInput_.setView({pointsW, pointsH}, drawable);
    // A replay's view is the recorded one, whatever the window's size.
    if (feedsInput_) input_.setViewSize(drawable);
    if (feedsInput_) input_.setJournal(writer_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closed_ = true;
            if (feedsInput_) input_.requestQuit();
            continue;
        }
        if (event.type == SDL_KEYDOWN && !event.key.repeat) windowKey(event);
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_MOVED ||
                                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            keepPlacement();
        if (editor_->takesEvent(event)) continue;
        if (feedsInput_) sdlInput_.handle(event, input_);
    }
    input_.setJournal(nullptr);
}

void WindowRunner::windowKey(const SDL_Event& event) {
    if (event.key.keysym.sym == SDLK_F1) editor_->toggle();
    if (event.key.keysym.sym == SDLK_F3) frameTimes_->toggle();
    if (event.key.keysym.sym == SDLK_F11) {
        window_->toggleFullscreen();
        if (PreferenceStore* store = world_.service<PreferenceStore>()) {
            applied_.fullscreen = window_->fullscreen() ? 1 : 0;
            store->setInt(PrefKeys::Fullscreen.name, applied_.fullscreen);
        }
    }
    if (event.key.keysym.sym == SDLK_F12) saveNumberedScreenshot();
}

void WindowRunner::applySettings() {
    const PreferenceStore* store = world_.service<PreferenceStore>();
    const std::uint64_t revision = store ? store->revision() : 0;
    if (store == applied_.store && revision == applied_.revision && applied_.vsync >= 0) return;
    using PlayerSettings::of;
    using PlayerSettings::read;
    if (applied_.vsync < 0) {
        // The window opened as its opener asked (the program asks as the store says): what the
        // store says now is taken as done, and a change from it is applied.
        applied_.fullscreen = read(store, of(Setting::Fullscreen));
        applied_.vsync = read(store, of(Setting::Vsync));
        applied_.frameTimes = frameTimes_->shown() ? 1 : 0;
    }
    applied_.store = store;
    applied_.revision = revision;
    if (const int on = read(store, of(Setting::Fullscreen)); on != applied_.fullscreen) {
        applied_.fullscreen = on;
        window_->setFullscreen(on != 0);
    }
    if (const int on = read(store, of(Setting::Vsync)); on != applied_.vsync) {
        applied_.vsync = on;
        window_->setVsync(on != 0);
        log("vsync ", window_->vsync() ? (window_->adaptiveVsync() ? "adaptive" : "on") : "off");
    }
    if (const int on = read(store, of(Setting::ShowFrameTimes)); on != applied_.frameTimes) {
        applied_.frameTimes = on;
        if (frameTimes_->shown() != (on != 0)) frameTimes_->setShown(on != 0);
    }
    frameCap_ = read(store, of(Setting::FrameCap));
}

void WindowRunner::keepPlacement() {
    PreferenceStore* store = world_.service<PreferenceStore>();
    if (!store || window_->fullscreen() || !feedsInput_) return;
    const Window::Placement p = window_->placement();
    store->setInt(PrefKeys::WindowX.name, p.position.x);
    store->setInt(PrefKeys::WindowY.name, p.position.y);
    store->setInt(PrefKeys::WindowWidth.name, p.size.x);
    store->setInt(PrefKeys::WindowHeight.name, p.size.y);
}

void WindowRunner::drawView(glm::ivec2 size) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    scene_->draw(size);
    if (editor_->visible()) editor_->drawMarkers(scene_->camera(), size);
    const Steady::time_point drawn = Steady::now();
    if (uiRenderer_) uiRenderer_->draw(*ui_, size);
    editor_->drawPanels(size);
    drawSeconds_ = std::chrono::duration<double>(drawn - start).count();
    interfaceSeconds_ = std::chrono::duration<double>(Steady::now() - drawn).count();
}

bool WindowRunner::saveScreenshot(const std::filesystem::path& file, int scale) {
    const bool saved = fw::saveScreenshot(file, window_->drawableSize(), scale,
                                          [this](glm::ivec2 size) { drawView(size); });
    // The interface was laid out for the picture; the next frame lays it out for the window.
    ui_->layout(window_->drawableSize());
    return saved;
}

std::filesystem::path WindowRunner::screenshotFolder() const {
    const std::filesystem::path folder = settings_.dataDir / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

std::optional<std::filesystem::path> WindowRunner::saveNumberedScreenshot() {
    const std::filesystem::path folder = screenshotFolder();
    std::error_code error;
    int next = 1;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        next = std::max(next, shotNumber(entry.path()) + 1);
    }
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d.png", kShotPrefix.data(), next);
    const std::filesystem::path file = folder / name;
    if (!saveScreenshot(file, 1)) return std::nullopt;
    return file;
}

}  // namespace fw
