#pragma once
// Plays the named AnimationClips on its own object, one at a time: play a clip by name or the
// default one, stop, ask whether one plays. Starting a clip stops the one playing; stopping
// leaves the targets in their pose. With playOnEnable (the default), the default clip starts
// each time the player is enabled. Disabled, the player stands still; it steps in game time,
// so it stands still at time scale 0. An unknown clip name is logged and changes nothing.

#include <string>
#include <string_view>

#include "anim/ClipPlayback.h"

namespace fw {

class AnimationPlayer : public Behaviour {
    FW_BEHAVIOUR(AnimationPlayer)
  public:
    std::string defaultClip;
    bool playOnEnable = true;

    void play();  // the default clip
    void play(const std::string& clip);
    void stop() { state_.playback.stop(); }
    // A clip is playing (a clip that does not loop stops at its end).
    bool isPlaying() const { return state_.playback.playing(); }
    bool isPlaying(std::string_view clip) const;

    AnimationClip* findClip(std::string_view name) const;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame(const FrameTime& t) override { state_.playback.advance(t.dt); }

  private:
    // Run-time state; a copy of the component starts afresh from its fields.
    struct State {
        ClipPlayback playback;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) = delete;
    };
    State state_;
};

}  // namespace fw
