#pragma once
// What the player pressed: keys that went down or up in this frame, keys held, the named
// on-screen pedals (gas, brake, reverse) held, mouse buttons, pointers (the mouse and every
// finger on a touch screen), a gamepad's sticks and triggers, and the back key. Filled once a
// frame, in the input phase, by the window's events (SdlInput) or by a script; read by
// behaviours and by the UI's hit testing.
//
// It also carries what the game asks of the device it runs on: which platform that is (a
// setting), a request to quit, and opening a web address.
//
// Key names are SDL's ("Space", "Return", "Escape", "A", "Left"); gamepad buttons are keys
// named "Pad" + the button ("PadA", "PadB", "PadStart", "PadDpUp"), and a pad's triggers are
// keys too ("PadLeftTrigger", "PadRightTrigger": down while pulled past half way), so that
// scene data binds keys and pads the same way.
//
// It remembers which kind of device the player last pressed something on (a pointer, a
// keyboard or a pad), so that the screen can show the keys of the device in use, and what the
// device offers for tilt steering (a tilt sensor's reading, a connected pad).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "input/InputJournal.h"

namespace fw {

enum class MouseButton { Primary, Secondary, Middle };

// Where the game runs. The back key's meaning depends on it: the phone's back button, or
// Escape in the editor; a plain desktop build ignores it in places.
enum class Platform { Desktop, Phone, Editor };

std::optional<Platform> parsePlatform(std::string_view name);  // "desktop", "phone", "editor"
std::string_view platformName(Platform platform);

// One point of contact: the mouse (id kMousePointer, down while its primary button is) or a
// finger. Positions are in pixels of the drawn view, origin at the top left.
struct Pointer {
    std::int64_t id = 0;
    glm::vec2 position{0.0f};
    bool down = false;
    bool wentDown = false;  // in this frame
    bool wentUp = false;    // in this frame
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

// What the player last pressed something on: the mouse or a finger, a keyboard, a gamepad.
enum class InputDevice { Pointer, Keyboard, Pad };

class InputState {
  public:
    static constexpr std::int64_t kMousePointer = -1;
    static constexpr std::size_t kMaxPointers = 11;  // the mouse and ten fingers
    // Keys that count as the back key: Escape on a keyboard, the phone's back button, a
    // gamepad's back button.
    static constexpr std::array<std::string_view, 3> kBackKeys = {"Escape", "AC Back", "PadBack"};

    // Starts a new frame: the went-down and went-up sets empty out; held keys stay held;
    // pointers lifted in the last frame are gone.
    void beginFrame();

    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    bool keyWentDown(std::string_view key) const { return contains(wentDown_, key); }
    bool keyWentUp(std::string_view key) const { return contains(wentUp_, key); }
    bool keyHeld(std::string_view key) const { return contains(held_, key); }
    bool anyKeyWentDown() const { return !wentDown_.empty(); }
    // Every key that went down in this frame, by name.
    const std::set<std::string, std::less<>>& keysWentDown() const { return wentDown_; }
    // Something answers this frame's keys on its own (a key being bound on the controls
    // screen): from now to the frame's end, no key reads as gone down; held keys stay held.
    void takeKeys() { wentDown_.clear(); }
    // The back key went down in this frame.
    bool backWentDown() const;
    // Something on top of the game answers this frame's back key (a full-screen ad): from now
    // to the frame's end, backWentDown reads false and the back keys read as not gone down.
    void takeBackKey();
    // A gamepad's key ("PadA", "PadRightTrigger"), as against a keyboard's.
    static bool isPadKey(std::string_view key) { return key.substr(0, 3) == "Pad"; }

    // The device of the last press (a key or pad button going down, a pad stick pushed well
    // over, a mouse button or a finger going down). Before any press: the keyboard on a
    // desktop or in the editor, a pointer on a phone.
    InputDevice lastDevice() const;

    void holdPedal(std::string_view pedal);
    void releasePedal(std::string_view pedal);
    bool pedalHeld(std::string_view pedal) const { return contains(pedals_, pedal); }

    // Mouse buttons. The primary button also moves the mouse pointer down and up.
    void mouseButtonDown(MouseButton button);
    void mouseButtonUp(MouseButton button);
    bool mouseWentDown(MouseButton button) const { return mouse_[index(button)].wentDown; }
    bool mouseWentUp(MouseButton button) const { return mouse_[index(button)].wentUp; }
    bool mouseHeld(MouseButton button) const { return mouse_[index(button)].held; }
    void mouseMove(glm::vec2 position);

    // Touches. A finger beyond kMaxPointers is ignored (and logged once).
    void touchDown(std::int64_t finger, glm::vec2 position);
    void touchMove(std::int64_t finger, glm::vec2 position);
    void touchUp(std::int64_t finger, glm::vec2 position);
    // Every pointer down now or lifted in this frame, in the order they went down.
    std::span<const Pointer> pointers() const { return {pointers_.data(), pointerCount_}; }

    // Gamepad sticks from -1 to 1 (up is negative on the sticks, as SDL reports them) and
    // triggers from 0 to 1. A trigger also holds its key from over half way until it is let
    // back below a quarter.
    void setPadAxis(PadAxis axis, float value);
    float padAxis(PadAxis axis) const { return padAxes_[static_cast<std::size_t>(axis)]; }
    // How many gamepads are connected.
    void setPadCount(int count);
    int padCount() const { return padCount_; }

    // The device's tilt from its tilt sensor, -1 (full left) to 1 (full right); none without
    // a sensor.
    void setTilt(std::optional<float> tilt);
    std::optional<float> tilt() const { return tilt_; }
    // Whether tilt steering means anything here: on a phone, with a tilt sensor, or with a
    // gamepad, whose left stick stands in for the tilt.
    bool canTilt() const { return platform_ == Platform::Phone || tilt_ || padCount_ > 0; }

    // The size in pixels of the view pointers are given in (the window's drawable size).
    void setViewSize(glm::ivec2 size);
    glm::ivec2 viewSize() const { return viewSize_; }

    // The device.
    Platform platform() const { return platform_; }
    void setPlatform(Platform platform) { platform_ = platform; }
    // The window lost the focus, or the app went to the background, in this frame.
    void loseFocus() { focusLost_ = true; }
    bool focusLost() const { return focusLost_; }
    // Asks the program to end after this frame.
    void requestQuit();
    bool quitRequested() const { return quitRequested_; }

    // Opens a web address in the device's browser or store. Only https: addresses are opened
    // (see isOpenableAddress); anything else is refused with a log line. Without an opener
    // (headless runs, tests) the address is only logged. True when handed to the opener.
    using AddressOpener = std::function<bool(const std::string& address)>;
    void setAddressOpener(AddressOpener opener) { opener_ = std::move(opener); }
    bool openAddress(std::string_view address);

    // Every change made from now on is told to the journal (none: nullptr), until another is
    // set. The sources of the player's input set it while they feed the state; what the game
    // derives from that input (a bot, an on-screen pedal) is left out, as it comes again.
    void setJournal(InputJournal* journal) { journal_ = journal; }
    InputJournal* journal() const { return journal_; }
    // Makes a change again, as the call it stands for made it (a replay).
    void apply(const InputEvent& event);

  private:
    using Names = std::set<std::string, std::less<>>;
    struct ButtonState {
        bool held = false, wentDown = false, wentUp = false;
    };
    static bool contains(const Names& s, std::string_view key) { return s.find(key) != s.end(); }
    static std::size_t index(MouseButton b) { return static_cast<std::size_t>(b); }
    Pointer* findPointer(std::int64_t id);
    void pointerDown(std::int64_t id, glm::vec2 position);
    void pointerUp(std::int64_t id, glm::vec2 position);
    void triggerKey(PadAxis axis, float value);
    void pressKey(std::string_view key);
    void releaseKey(std::string_view key);
    void movePointer(std::int64_t id, glm::vec2 position);
    void note(InputEvent event) {
        if (journal_) journal_->inputEvent(event);
    }

    Names wentDown_, wentUp_, held_, pedals_;
    std::array<ButtonState, 3> mouse_{};
    glm::vec2 mousePosition_{0.0f};
    std::array<Pointer, kMaxPointers> pointers_{};
    std::size_t pointerCount_ = 0;
    bool reportedTooManyPointers_ = false;
    std::array<float, 6> padAxes_{};
    int padCount_ = 0;
    std::optional<float> tilt_;
    std::optional<InputDevice> lastDevice_;
    glm::ivec2 viewSize_{0, 0};
    Platform platform_ = Platform::Desktop;
    bool quitRequested_ = false;
    bool focusLost_ = false;
    AddressOpener opener_;
    InputJournal* journal_ = nullptr;
};

}  // namespace fw
