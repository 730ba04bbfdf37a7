#pragma once
// One change the player made to the InputState, as a value: a key, a pedal, a mouse button or
// its motion, a finger, a pad's stick or trigger, the pads connected, the tilt, the view's
// size, a quit. A run's input is the list of these in the order they came, so a recording of
// them (see replay/Recording.h) plays the run again: InputState::apply makes each change again.
//
// Each event has a one-line text form, "KIND ARGS" ("kd Space", "md 0", "mm 640 360.5",
// "td 1 20 30", "pa 5 0.75", "ti -0.25", "ti none"), whose numbers give back the same floats.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace fw {

struct InputEvent {
    enum class Kind {
        KeyDown,       // name
        KeyUp,         // name
        PedalHold,     // name
        PedalRelease,  // name
        MouseDown,     // id: the MouseButton
        MouseUp,       // id: the MouseButton
        MouseMove,     // at
        TouchDown,     // id: the finger; at
        TouchMove,     // id; at
        TouchUp,       // id; at
        PadAxis,       // id: the PadAxis; at.x: the value
        PadCount,      // id: how many
        Tilt,          // at.x, or none when !hasValue
        ViewSize,      // at: width and height in pixels
        Quit,
    };
    Kind kind = Kind::Quit;
    std::string name;
    std::int64_t id = 0;
    glm::vec2 at{0.0f};
    bool hasValue = true;  // a Tilt event: false when the sensor is gone

    std::string text() const;
    // The event of a text form; nullopt (with why in error) for anything else.
    static std::optional<InputEvent> parse(std::string_view text, std::string& error);

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace fw
