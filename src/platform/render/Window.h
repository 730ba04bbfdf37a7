#pragma once

#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include <glm/vec2.hpp>

namespace fw {

struct WindowSettings {
    std::string title = "Fieldwork";
    // In screen coordinates; a phone-shaped landscape window by default.
    int width = 1280;
    int height = 720;
    // The top left corner on the desktop, in screen coordinates (a place remembered from the
    // last run); none, or a place where too little of the window would be on any display:
    // centred on the first display.
    std::optional<glm::ivec2> position;
    bool fullscreen = false;
    // Adaptive vsync where the driver has it (a late frame is shown at once rather than waiting
    // a whole refresh), plain vsync otherwise.
    bool vsync = true;
    // Never shown: for tests, benchmarks and screenshots under a virtual display (Xvfb), or
    // with no X at all through SDL's offscreen driver (SDL_VIDEODRIVER=offscreen). Draw into an
    // OffscreenTarget there; a hidden window's own pixels are not kept.
    bool hidden = false;
    // Samples a pixel for smooth edges; falls back to none where the display has no such mode.
    int samples = 4;
};

// The game's window and its OpenGL 3.3 core context, current on the calling thread from open()
// on. Resizable; the drawable size is read each frame so that a resize needs no event. Input
// events are not handled here: the input service polls SDL and calls toggleFullscreen() on
// its key.
class Window {
  public:
    // Null (with a log line saying why) when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In pixels, which on a high-density screen is more than the window's size in points.
    glm::ivec2 drawableSize() const;
    bool fullscreen() const;
    // Borderless fullscreen at the desktop's resolution; false (logged) when refused.
    bool setFullscreen(bool on);
    bool toggleFullscreen() { return setFullscreen(!fullscreen()); }
    bool vsync() const { return vsync_; }
    // Turns vsync on (adaptive, else plain) or off at once; whether it is on now.
    bool setVsync(bool on);
    // Whether the vsync now on is the adaptive kind.
    bool adaptiveVsync() const { return adaptive_; }

    // The window's place and size on the desktop in screen coordinates (in fullscreen, the
    // screen's).
    struct Placement {
        glm::ivec2 position{0, 0};
        glm::ivec2 size{0, 0};
    };
    Placement placement() const;

    // Shows the frame drawn into the window.
    void present();

    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }

  private:
    Window(SDL_Window* window, SDL_GLContext context);
    static bool createWithSamples(const WindowSettings& settings, int samples, SDL_Window*& window,
                                  SDL_GLContext& context);

    SDL_Window* window_;
    SDL_GLContext context_;
    bool vsync_ = false;
    bool adaptive_ = false;
};

}  // namespace fw
