/*
 * Turns clip lengths, read once at construction, into countdowns that end one-shot channels as
 * real time advances.
 */
#include "audio/internal/SilentBackend.h"

namespace fw {

SilentBackend::SilentBackend(std::span<const SoundClip> clips) {
    for (const SoundClip& c : clips) lengths_.push_back(c.seconds());
}

void SilentBackend::start(int channel, int clip, bool loop, float volume) {
    channels_[channel] = {
        .playing = true, .loop = loop, .remaining = lengths_[clip], .volume = volume};
}

void SilentBackend::advance(float realDt) {
    for (Channel& c : channels_) {
        // Looping channels skip the countdown and play until stop() or another start().
        if (!c.playing || c.loop) continue;
        c.remaining -= realDt;
        if (c.remaining <= 0) c.playing = false;
    }
}

}  // namespace fw
