#pragma once
// What the player pressed: keys that went down or up in this frame, keys held, and the named
// on-screen pedals (gas, brake, reverse) held. Filled once a frame, in the input phase, by the
// window's events or by a script; read by behaviours.

#include <set>
#include <string>
#include <string_view>

namespace fw {

class InputState {
public:
    // Starts a new frame: the went-down and went-up sets empty out; held keys stay held.
    void beginFrame();

    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    bool keyWentDown(std::string_view key) const { return contains(wentDown_, key); }
    bool keyWentUp(std::string_view key) const { return contains(wentUp_, key); }
    bool keyHeld(std::string_view key) const { return contains(held_, key); }

    void holdPedal(std::string_view pedal) { pedals_.emplace(pedal); }
    void releasePedal(std::string_view pedal) { pedals_.erase(std::string(pedal)); }
    bool pedalHeld(std::string_view pedal) const { return contains(pedals_, pedal); }

private:
    using Names = std::set<std::string, std::less<>>;
    static bool contains(const Names& s, std::string_view key) { return s.find(key) != s.end(); }

    Names wentDown_, wentUp_, held_, pedals_;
};

}  // namespace fw
