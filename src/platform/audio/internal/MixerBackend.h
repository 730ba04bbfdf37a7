#pragma once
// Plays through SDL2_mixer on the default sound device. open() fails (and says why) on a
// machine without one.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"

struct Mix_Chunk;

namespace fw {

class MixerBackend : public AudioBackend {
  public:
    static std::unique_ptr<MixerBackend> open(std::span<const SoundClip> clips, std::string& why);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool silent() const override { return false; }
    void start(int channel, int clip, bool loop, float volume) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool playing(int channel) const override;
    float volume(int channel) const override { return volumes_[channel]; }

  private:
    MixerBackend() = default;

    // Mixer chunks point into these buffers: the backend owns both.
    std::vector<std::vector<int16_t>> buffers_;
    std::vector<Mix_Chunk*> chunks_;
    std::array<float, kChannels> volumes_{};
};

}  // namespace fw
