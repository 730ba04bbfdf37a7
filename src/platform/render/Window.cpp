/*
 * Opens an SDL window with an OpenGL 3.3 core context and owns both until destruction. open()
 * starts SDL video, tries the wanted sample count and then none, checks the version actually
 * received, and only then builds the Window and sets vsync. Each failure undoes the steps already
 * taken and returns null. The remaining methods pass straight through to SDL, apart from the vsync
 * state, which is remembered from the last setVsync().
 */
#include "render/Window.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "log/Log.h"

namespace fw {
namespace {

constexpr int kGlVersion = 33;  // as epoxy counts: 3.3

// SDL reads these attributes when it creates the window and context, so they must be set before
// both, and again for each attempt.
void requestContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

Uint32 windowFlags(const WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

// Whether enough of a window at this place shows on some display to grab it by its title.
bool onSomeDisplay(glm::ivec2 position, int width, int height) {
    constexpr int kVisible = 64;
    const int displays = SDL_GetNumVideoDisplays();
    for (int d = 0; d < displays; ++d) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(d, &bounds) != 0) continue;
        const int left = std::max(position.x, bounds.x);
        const int right = std::min(position.x + width, bounds.x + bounds.w);
        const int top = std::max(position.y, bounds.y);
        const int bottom = std::min(position.y + height, bounds.y + bounds.h);
        // The top edge must not lie above the display, or the title bar would be out of reach. On
        // a 1920x1080 display at 0,0, a 1280 wide window at x = 1860 shows 60 columns and is
        // rejected; at x = 1856 it shows 64 and passes.
        if (right - left >= kVisible && bottom - top >= kVisible && position.y >= bounds.y)
            return true;
    }
    return false;
}

}  // namespace

// On success the caller owns both `window` and `context`. On failure nothing is left over and
// `window` is null, so it can be called again with other samples.
bool Window::createWithSamples(const WindowSettings& settings, int samples, SDL_Window*& window,
                               SDL_GLContext& context) {
    requestContext(samples);
    glm::ivec2 at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
    if (settings.position && onSomeDisplay(*settings.position, settings.width, settings.height))
        at = *settings.position;
    window = SDL_CreateWindow(settings.title.c_str(), at.x, at.y, settings.width, settings.height,
                              windowFlags(settings));
    if (window == nullptr) return false;
    context = SDL_GL_CreateContext(window);
    if (context != nullptr) return true;
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
}

std::unique_ptr<Window> Window::open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("no window: cannot start SDL video (", SDL_GetError(), ")");
        return nullptr;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // A second try makes sense only if the first asked for multisampling: 4 samples fall back to
    // 0, while 1 or fewer already meant none.
    if (!createWithSamples(settings, settings.samples, window, context) &&
        (settings.samples <= 1 || !createWithSamples(settings, 0, window, context))) {
        log("no window: cannot create an OpenGL 3.3 core window (", SDL_GetError(), ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Creating the context also made it current, which epoxy needs to read the version. It counts
    // 3.2 as 32, just below the limit.
    if (epoxy_gl_version() < kGlVersion) {
        log("no window: the display offers OpenGL ", epoxy_gl_version() / 10, ".",
            epoxy_gl_version() % 10, ", the game needs 3.3");
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the destructor does the cleanup. The constructor is private, which rules out
    // std::make_unique.
    auto opened = std::unique_ptr<Window>(new Window(window, context));
    opened->setVsync(settings.vsync);
    log("window open: ", settings.width, "x", settings.height, " on ", SDL_GetCurrentVideoDriver(),
        ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", vsync ",
        opened->vsync() ? (opened->adaptiveVsync() ? "adaptive" : "on") : "off");
    return opened;
}

Window::Window(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}

bool Window::setVsync(bool on) {
    // Interval -1 asks for adaptive vsync, and a driver without it returns an error, so plain
    // vsync (1) is tried next. With `on` false neither call is made and the interval goes to 0, as
    // it does when both are refused.
    adaptive_ = on && SDL_GL_SetSwapInterval(-1) == 0;
    vsync_ = adaptive_ || (on && SDL_GL_SetSwapInterval(1) == 0);
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    return vsync_;
}

Window::Placement Window::placement() const {
    Placement p;
    SDL_GetWindowPosition(window_, &p.position.x, &p.position.y);
    SDL_GetWindowSize(window_, &p.size.x, &p.size.y);
    return p;
}

// The context goes before the window it was made for, and the video subsystem last, balancing the
// start in open().
Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

bool Window::fullscreen() const {
    // SDL's desktop fullscreen flag contains this bit, so the test also recognises the mode
    // setFullscreen() uses.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

// True means that the change was accepted, not that the window is now fullscreen;
// toggleFullscreen() passes on the same answer.
bool Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    log("fullscreen ", on ? "on" : "off", " refused: ", SDL_GetError());
    return false;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace fw
