#pragma once
// Plays nothing, but keeps what would be heard: which clip each channel plays, at what volume,
// and for how long (a clip that does not loop ends when its length of real time has passed).

#include <array>
#include <vector>

#include "audio/AudioBackend.h"

namespace fw {

class SilentBackend : public AudioBackend {
  public:
    explicit SilentBackend(std::span<const SoundClip> clips);

    bool silent() const override { return true; }
    void start(int channel, int clip, bool loop, float volume) override;
    void stop(int channel) override { channels_[channel].playing = false; }
    void setVolume(int channel, float volume) override { channels_[channel].volume = volume; }
    bool playing(int channel) const override { return channels_[channel].playing; }
    float volume(int channel) const override { return channels_[channel].volume; }
    void advance(float realDt) override;

  private:
    struct Channel {
        bool playing = false;
        bool loop = false;
        float remaining = 0;
        float volume = 0;
    };
    std::vector<float> lengths_;
    std::array<Channel, kChannels> channels_{};
};

}  // namespace fw
