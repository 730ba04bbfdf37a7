#pragma once
// Where sounds go: a sound device (SDL2_mixer) or nowhere (the silent backend). The AudioSystem
// talks to channels by number, 0 to kChannels - 1; volumes are 0 to 1, the global volume
// already applied.

#include <span>

#include "audio/SoundClip.h"

namespace fw {

class AudioBackend {
  public:
    static constexpr int kChannels = 32;

    virtual ~AudioBackend() = default;
    virtual bool silent() const = 0;
    // Starts clip (an index into the clips given at opening) on the channel, from its start.
    virtual void start(int channel, int clip, bool loop, float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual bool playing(int channel) const = 0;
    virtual float volume(int channel) const = 0;
    // Real time passes; the silent backend ends the sounds whose length has run out.
    virtual void advance(float /*realDt*/) {}
};

}  // namespace fw
