/*
 * Translates SDL events into calls on an InputState. handle sorts the events: keys, mouse and
 * fingers are passed on with positions scaled to the drawn view, pad events go through
 * handleController, and accelerometer readings become a tilt. setView has to run before positions
 * are scaled and again when the view's size changes. The controllers and the sensor opened here
 * are owned handles that close releases, so it has to run before SDL is shut down.
 */
#include "input/SdlInput.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "log/Log.h"

namespace fw {
namespace {

// Indexed by SDL_GameControllerButton, so the order has to follow that enum. Buttons after the
// d-pad's have no entry, and padKeyName gives them an empty name.
constexpr std::array<std::string_view, SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1> kPadKeys = {
    "PadA",
    "PadB",
    "PadX",
    "PadY",
    "PadBack",
    "PadGuide",
    "PadStart",
    "PadLeftStick",
    "PadRightStick",
    "PadLeftShoulder",
    "PadRightShoulder",
    "PadDpUp",
    "PadDpDown",
    "PadDpLeft",
    "PadDpRight"};

std::optional<MouseButton> mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Primary;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Secondary;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

std::optional<PadAxis> padAxis(Uint8 sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    close();
}

// The handles are nulled so that a second call, such as the destructor's, closes nothing twice.
void SdlInput::close() {
    for (SDL_GameController*& c : controllers_) {
        if (c) SDL_GameControllerClose(c);
        c = nullptr;
    }
    if (tiltSensor_) SDL_SensorClose(tiltSensor_);
    tiltSensor_ = nullptr;
}

bool SdlInput::openTiltSensor(InputState& input) {
    // Stops at the first accelerometer that opens; a failed open leaves null and the search goes
    // on.
    for (int i = 0; i < SDL_NumSensors() && !tiltSensor_; ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) tiltSensor_ = SDL_SensorOpen(i);
    }
    if (!tiltSensor_) return false;
    log("tilt sensor: ", SDL_SensorGetName(tiltSensor_));
    input.setTilt(0.0f);
    return true;
}

float SdlInput::tiltFromAcceleration(float x, float y) {
    constexpr float kFullLock = 0.5f;  // sin 30 degrees
    const float g = std::hypot(x, y);
    // Written as a negation so that NaN also ends here. g covers only the part of gravity in the
    // screen's plane, which shrinks as the device is laid flat.
    if (!(g > 1.0f)) return 0.0f;  // lying flat, or no reading: no steering
    // Held on its side the device's x axis points up (or down), upright its y axis does; the
    // other axis then takes the turn.
    const float turn =
        std::abs(x) > std::abs(y) ? y * std::copysign(1.0f, x) : -x * std::copysign(1.0f, y);
    // Dividing by g leaves the sine of the turn, however far the device leans back. Upright with x
    // = -4.9 and y = 8.5, turn is 4.9 and g about 9.8, so 0.5 / 0.5 gives full lock, 1.
    return std::clamp(turn / g / kFullLock, -1.0f, 1.0f);
}

std::string_view SdlInput::padKeyName(int sdlButton) {
    if (sdlButton < 0 || sdlButton >= static_cast<int>(kPadKeys.size())) return {};
    return kPadKeys[static_cast<std::size_t>(sdlButton)];
}

std::string SdlInput::knownKeyName(std::string_view text) {
    const std::string name(text);
    for (std::string_view pad : kPadKeys)
        if (pad.size() == name.size() && SDL_strcasecmp(pad.data(), name.c_str()) == 0)
            return std::string(pad);
    const SDL_Keycode key = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return {};
    // Gives SDL's own spelling, the one handle passes to keyDown, as the key sets compare names
    // exactly.
    return SDL_GetKeyName(key);
}

void SdlInput::setView(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    viewPixels_ = glm::vec2(drawablePixels);
    pixelsPerPoint_ = glm::vec2(1.0f);
    if (windowPoints.x > 0 && windowPoints.y > 0) {
        // A 640 by 360 window drawn at 1280 by 720 gives 2 on both axes. A window size of 0 keeps
        // 1 and avoids the division.
        pixelsPerPoint_ = glm::vec2(drawablePixels) / glm::vec2(windowPoints);
    }
}

// True means the event was input, even if it was dropped here; false leaves it to the caller.
bool SdlInput::handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats would not press a held key again, but each would add an event to the
            // journal.
            if (e.key.repeat) return true;
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (name == nullptr || *name == '\0') return true;
            e.type == SDL_KEYDOWN ? input.keyDown(name) : input.keyUp(name);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the touch events carry it
            input.mouseMove(toPixels(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const auto button = mouseButton(e.button.button);
            if (!button) return true;
            // Moved first, since mouseButtonDown and mouseButtonUp use the last mouse position.
            input.mouseMove(toPixels(e.button.x, e.button.y));
            e.type == SDL_MOUSEBUTTONDOWN ? input.mouseButtonDown(*button)
                                          : input.mouseButtonUp(*button);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they scale by the full
            // view: 0.5 of 1280 is 640.
            const glm::vec2 at = glm::vec2(e.tfinger.x, e.tfinger.y) * viewPixels_;
            const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                input.touchDown(finger, at);
            else if (e.type == SDL_FINGERUP)
                input.touchUp(finger, at);
            else
                input.touchMove(finger, at);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            input.loseFocus();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            input.loseFocus();
            return true;
        case SDL_SENSORUPDATE:
            if (tiltSensor_ && e.sensor.which == SDL_SensorGetInstanceID(tiltSensor_))
                input.setTilt(tiltFromAcceleration(e.sensor.data[0], e.sensor.data[1]));
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            handleController(e, input);
            return true;
        default:
            return false;
    }
}

void SdlInput::handleController(const SDL_Event& e, InputState& input) {
    if (e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // The event's which is a device index when a pad is added but an instance id when one is
        // removed.
        e.type == SDL_CONTROLLERDEVICEADDED ? openController(e.cdevice.which)
                                            : closeController(e.cdevice.which);
        // Counted from the open slots, so a pad that failed to open or found no slot is left out.
        input.setPadCount(controllerCount());
    } else if (e.type == SDL_CONTROLLERAXISMOTION) {
        if (const auto axis = padAxis(e.caxis.axis)) {
            // -32768 comes out just below -1; setPadAxis clamps it.
            input.setPadAxis(*axis, static_cast<float>(e.caxis.value) / 32767.0f);
        }
    } else {
        const std::string_view key = padKeyName(e.cbutton.button);
        if (key.empty()) return;
        e.type == SDL_CONTROLLERBUTTONDOWN ? input.keyDown(key) : input.keyUp(key);
    }
}

int SdlInput::addControllerMappings(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is no error: 0 and no log line.
    if (!std::filesystem::is_regular_file(file, ec)) return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) {
        log("gamepad mappings: cannot read ", file.string(), ": ", SDL_GetError());
        return 0;
    }
    log("gamepad mappings: ", added, " from ", file.string());
    return added;
}

void SdlInput::openController(int deviceIndex) {
    for (SDL_GameController*& slot : controllers_) {
        if (slot != nullptr) continue;
        slot = SDL_GameControllerOpen(deviceIndex);
        if (slot) log("gamepad connected: ", SDL_GameControllerName(slot));
        return;
    }
    log("gamepad ignored: ", kMaxControllers, " are connected already");
}

int SdlInput::controllerCount() const {
    int count = 0;
    for (const SDL_GameController* c : controllers_) count += c != nullptr;
    return count;
}

void SdlInput::closeController(SDL_JoystickID id) {
    for (SDL_GameController*& slot : controllers_) {
        if (slot && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot)) == id) {
            SDL_GameControllerClose(slot);
            // Frees the slot for the next openController and keeps close from closing the handle
            // again.
            slot = nullptr;
            log("gamepad disconnected");
        }
    }
}

}  // namespace fw
