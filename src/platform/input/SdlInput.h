#pragma once
// Turns SDL's events into the frame's InputState: keys by SDL's key names, mouse buttons and
// motion, touches, and game controllers (buttons as "Pad..." keys, sticks and triggers as
// axes). Controllers are opened as they are plugged in, and the input state counts them;
// mappings for pads SDL does not know come from a file in SDL's gamecontrollerdb format. A
// device's accelerometer, where it has one (phones), gives the tilt. The window losing the
// focus, or the app going to the background, is noted for the frame. The window's own keys
// (fullscreen, screenshot) and closing are the window runner's business, not this one's.

#include <filesystem>
#include <string>
#include <string_view>

#include <SDL.h>

#include <glm/vec2.hpp>

#include "input/InputState.h"

namespace fw {

class SdlInput {
  public:
    SdlInput() = default;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // How SDL's window coordinates (points) map to the drawn view's pixels; touches come in
    // 0..1 of the view and are scaled by its size.
    void setView(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);

    // Applies one event; false when it is none of input's.
    bool handle(const SDL_Event& event, InputState& input);

    // Opens the first accelerometer, if the device has one (SDL's sensor subsystem must be
    // started); its readings then set the input state's tilt. False without one.
    bool openTiltSensor(InputState& input);
    // Adds the controller mappings in the file (one pad a line, SDL's gamecontrollerdb format),
    // for pads opened from now on; the number added. A missing file adds none silently; an
    // unreadable one is logged.
    static int addControllerMappings(const std::filesystem::path& file);
    // Closes the controllers and the sensor (before SDL's subsystems are shut down).
    void close();
    // The steering tilt, -1 to 1, of a device whose accelerometer reads this much along its
    // own x and y axes (m/s^2, gravity included): turning the device as a steering wheel,
    // held upright or on its side, by about 30 degrees is full lock.
    static float tiltFromAcceleration(float x, float y);

    // "Pad" + the controller button's name ("PadA", "PadDpUp"); empty for an unknown button.
    static std::string_view padKeyName(int sdlButton);
    // The key name, as handle() gives it, that this text names when case is ignored ("space"
    // gives "Space", "pada" gives "PadA"); empty when it names no key.
    static std::string knownKeyName(std::string_view text);

  private:
    glm::vec2 toPixels(int x, int y) const { return glm::vec2(x, y) * pixelsPerPoint_; }
    void handleController(const SDL_Event& event, InputState& input);
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID id);
    int controllerCount() const;

    glm::vec2 pixelsPerPoint_{1.0f};
    glm::vec2 viewPixels_{0.0f};
    static constexpr int kMaxControllers = 4;
    SDL_GameController* controllers_[kMaxControllers] = {};
    SDL_Sensor* tiltSensor_ = nullptr;
};

}  // namespace fw
