#pragma once
// A sound on a scene object: its own clip (with volume and loop), played on request or each
// time the source is enabled, and any number of one-off sounds on top.
//
// play() starts the source's clip from its beginning (again, if it plays); stop() stops it;
// isPlaying() is about that clip only. playOnce(clip) starts a one-off sound at the source's
// volume that plays to its end on its own: stopping, disabling or destroying the source does not
// cut it, so a button's click is still heard when the button starts a scene load. Disabling the
// source (or hiding its object) stops its clip. A source that is disabled or on a hidden object
// plays nothing (logged), and an unknown clip name is logged and plays nothing.

#include <string>

#include "audio/AudioVoice.h"
#include "audio/SoundGroup.h"
#include "scene/Describe.h"

namespace fw {

class AudioSystem;

class AudioSource : public Behaviour {
    FW_BEHAVIOUR(AudioSource)
  public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnEnable = false;
    // Whose volume setting it follows ("Effects" or "Engine").
    SoundGroup group = SoundGroup::Effects;

    void play();
    void stop();
    bool isPlaying() const;
    void playOnce(const std::string& clip);
    // Changes the volume, also of the clip playing now.
    void setVolume(float v);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override { stop(); }

  private:
    AudioSystem& audio() const;
    bool canPlay(const std::string& what) const;

    // Run-time state: a copy of the source does not share the original's sound.
    struct State {
        AudioVoice voice;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) = delete;
    };
    State state_;
};

}  // namespace fw
