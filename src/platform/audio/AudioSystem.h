#pragma once
// The game's sound: the synthesized clips (see SoundSynth.h), channels that play them, a volume
// for each group of sounds (the effects, the machines' engines: the player's settings) and the
// global volume (what a pause turns down), each 0 to 1 and applied on top of each sound's own.
//
// Sounds play in real time, whatever the time scale: pausing the game silences them through the
// global volume, not by freezing them. With no free channel, a new sound takes the channel of
// the oldest sound that does not loop; when every channel loops, it is not played (logged).
//
// Each World has at most one, a frame system owned by the World and kept across scene loads,
// that tracks which sounds have ended after the frame's behaviour updates. The game in a window
// installs one with the device; elsewhere (headless, tests) the first use makes a silent one.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/AudioVoice.h"
#include "audio/SoundGroup.h"
#include "scene/FrameSystem.h"
#include "scene/Handle.h"

namespace fw {

class World;

enum class AudioOutput {
    Silent,  // plays nothing but tracks what would play
    Device,  // SDL2_mixer on the default device; silent, with one log line, if none opens
};

// Handled, so that its voices name it.
class AudioSystem : public FrameSystem, public Handled {
  public:
    // Made by of or install, for a World.
    AudioSystem(World& world, AudioOutput output);
    ~AudioSystem() override;

    // The world's audio system; a silent one is made if none was installed.
    static AudioSystem& of(World& world);
    // Makes the world's audio system with this output (at start-up, before any sound). If the
    // world already has one, that one is kept and returned.
    static AudioSystem& install(World& world, AudioOutput output);

    bool silent() const { return backend_->silent(); }
    // Moves a silent system onto the sound device (a World that ran unheard and is now shown):
    // its looping sounds go on there from their start, sounds playing once end unheard. Stays
    // silent (logged) when no device opens.
    void hear();

    // Starts the named clip; an unknown name is logged and gives an empty voice.
    AudioVoice play(std::string_view clip, float volume = 1, bool loop = false,
                    SoundGroup group = SoundGroup::Effects);
    void stop(const AudioVoice& voice);
    bool isPlaying(const AudioVoice& voice) const;
    void setVoiceVolume(const AudioVoice& voice, float volume);
    // What the voice is heard at: its own volume times its group's and the global one (0 if not
    // playing).
    float heardVolume(const AudioVoice& voice) const;

    // The global volume, 0 (mute) to 1 (full); values outside are clamped, a non-number ignored.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // A group's volume, 0 to 1 (clamped; a non-number ignored), for what plays and what starts.
    void setGroupVolume(SoundGroup group, float volume);
    float groupVolume(SoundGroup group) const { return groups_[index(group)]; }

    bool hasClip(std::string_view clip) const { return clipIndex(clip) >= 0; }
    float clipSeconds(std::string_view clip) const;
    const std::vector<SoundClip>& clips() const { return clips_; }

    // What plays, for tests and tools: whether any voice plays the clip, and how many times the
    // clip has been started since the system was made.
    bool isClipPlaying(std::string_view clip) const;
    int timesStarted(std::string_view clip) const;
    int voicesPlaying() const;

    // Real time passes: ended sounds free their channels.
    void update(float realDt);
    void frameUpdate(World&, const FrameTime& t) override { update(t.realDt); }

  private:
    struct Voice {
        int clip = -1;
        float volume = 1;
        bool loop = false;
        SoundGroup group = SoundGroup::Effects;
        bool busy = false;
        uint32_t generation = 0;
        uint64_t order = 0;  // start order, for taking the oldest channel
    };

    int clipIndex(std::string_view clip) const;
    const Voice* live(const AudioVoice& v) const;
    int freeChannel();
    static float clamp01(float v);
    static size_t index(SoundGroup g) { return g == SoundGroup::Engine ? 1 : 0; }
    // What the backend plays the voice at.
    float output(const Voice& v) const { return v.volume * groups_[index(v.group)] * volume_; }
    void refreshVolumes();

    std::vector<SoundClip> clips_;
    std::vector<int> starts_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    float volume_ = 1;
    std::array<float, 2> groups_{1, 1};
    uint64_t nextOrder_ = 0;
};

}  // namespace fw
