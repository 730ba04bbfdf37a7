/*
 * Maps sounds to a fixed set of channels and hands them to a backend, a sound device or the silent
 * one. play() picks a channel, fills its Voice and returns an AudioVoice carrying channel and
 * generation; later calls pass that through live(), which rejects it once the channel has moved
 * on. update() has to run regularly to free the channels of ended sounds.
 */
#include "audio/AudioSystem.h"

#include <cmath>

#include "audio/internal/MixerBackend.h"
#include "audio/internal/SilentBackend.h"
#include "audio/internal/SoundSynth.h"
#include "log/Log.h"
#include "scene/World.h"

namespace fw {

AudioSystem::AudioSystem(World&, AudioOutput output)
    : clips_(synthesizeSounds()), starts_(clips_.size(), 0), voices_(AudioBackend::kChannels) {
    if (output == AudioOutput::Device) {
        std::string why;
        backend_ = MixerBackend::open(clips_, why);
        if (!backend_) log("audio: no sound device (", why, "); the game runs silent");
    }
    // Also reached when the device fails to open, so backend_ is set from here on.
    if (!backend_) backend_ = std::make_unique<SilentBackend>(clips_);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::hear() {
    if (!backend_->silent()) return;
    std::string why;
    std::unique_ptr<AudioBackend> device = MixerBackend::open(clips_, why);
    if (!device) {
        log("audio: no sound device (", why, "); the game runs silent");
        return;
    }
    backend_ = std::move(device);
    // The new backend knows none of the running sounds. Loops start over on their old channels, so
    // existing voices still name them; one-off sounds are not carried over.
    for (int c = 0; c < AudioBackend::kChannels; ++c) {
        const Voice& v = voices_[c];
        if (v.busy && v.loop) backend_->start(c, v.clip, true, v.volume * volume_);
    }
}

AudioSystem& AudioSystem::of(World& world) {
    return install(world, AudioOutput::Silent);
}

AudioSystem& AudioSystem::install(World& world, AudioOutput output) {
    return world.makeSystem<AudioSystem>(output);
}

int AudioSystem::clipIndex(std::string_view clip) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == clip) return static_cast<int>(i);
    return -1;
}

float AudioSystem::clipSeconds(std::string_view clip) const {
    const int i = clipIndex(clip);
    return i < 0 ? 0 : clips_[i].seconds();
}

// NaN fails both comparisons and gives 0; 1.7 gives 1 and -0.2 gives 0.
float AudioSystem::clamp01(float v) {
    return v > 1 ? 1 : (v > 0 ? v : 0);
}

// Takes the first idle channel, or else cuts the one-off sound started longest ago; loops are
// never cut. If all are busy and only channels 3 and 7 hold one-off sounds, with orders 40 and 35,
// channel 7 is cut. Gives -1 when every channel loops.
int AudioSystem::freeChannel() {
    int oldest = -1;
    for (int c = 0; c < AudioBackend::kChannels; ++c) {
        const Voice& v = voices_[c];
        if (!v.busy) return c;
        if (!v.loop && (oldest < 0 || v.order < voices_[oldest].order)) oldest = c;
    }
    if (oldest >= 0) backend_->stop(oldest);
    return oldest;
}

AudioVoice AudioSystem::play(std::string_view clip, float volume, bool loop, SoundGroup group) {
    const int index = clipIndex(clip);
    if (index < 0) {
        log("audio: no sound '", clip, "'; not played");
        return {};
    }
    const int channel = freeChannel();
    if (channel < 0) {
        log("audio: every channel plays a looping sound; '", clip, "' not played");
        return {};
    }
    Voice& v = voices_[channel];
    // The right side is built before the assignment, so generation counts on from the old value: 4
    // becomes 5, and voices still holding 4 no longer match.
    v = {.clip = index,
         .volume = clamp01(volume),
         .loop = loop,
         .group = group,
         .busy = true,
         .generation = v.generation + 1,
         .order = nextOrder_++};
    ++starts_[index];
    backend_->start(channel, index, loop, output(v));
    return {handle(), channel, v.generation};
}

const AudioSystem::Voice* AudioSystem::live(const AudioVoice& a) const {
    if (a.system != handle() || a.channel < 0 || a.channel >= AudioBackend::kChannels)
        return nullptr;
    const Voice& v = voices_[a.channel];
    // busy is cleared only in stop() and update(), so the backend is asked too, in case the sound
    // has ended since.
    if (!v.busy || v.generation != a.generation || !backend_->playing(a.channel)) return nullptr;
    return &v;
}

void AudioSystem::stop(const AudioVoice& a) {
    if (!live(a)) return;
    backend_->stop(a.channel);
    voices_[a.channel].busy = false;
}

bool AudioSystem::isPlaying(const AudioVoice& a) const {
    return live(a) != nullptr;
}

void AudioSystem::setVoiceVolume(const AudioVoice& a, float volume) {
    if (!live(a)) return;
    voices_[a.channel].volume = clamp01(volume);
    backend_->setVolume(a.channel, output(voices_[a.channel]));
}

float AudioSystem::heardVolume(const AudioVoice& a) const {
    return live(a) ? backend_->volume(a.channel) : 0;
}

void AudioSystem::setVolume(float volume) {
    // Tested before clamping, as clamp01() would turn NaN into 0 and mute everything.
    if (std::isnan(volume)) {
        log("audio: global volume ", volume, " is not a number; kept at ", volume_);
        return;
    }
    volume_ = clamp01(volume);
    refreshVolumes();
}

void AudioSystem::setGroupVolume(SoundGroup group, float volume) {
    if (std::isnan(volume)) {
        log("audio: group volume ", volume, " is not a number; kept");
        return;
    }
    groups_[index(group)] = clamp01(volume);
    refreshVolumes();
}

// Each Voice keeps its own volume unscaled, so turning a setting down and up again loses nothing.
void AudioSystem::refreshVolumes() {
    for (int c = 0; c < AudioBackend::kChannels; ++c)
        if (voices_[c].busy) backend_->setVolume(c, output(voices_[c]));
}

bool AudioSystem::isClipPlaying(std::string_view clip) const {
    // An unknown name gives -1, which no busy voice holds.
    const int index = clipIndex(clip);
    for (int c = 0; c < AudioBackend::kChannels; ++c)
        if (voices_[c].busy && voices_[c].clip == index && backend_->playing(c)) return true;
    return false;
}

int AudioSystem::timesStarted(std::string_view clip) const {
    const int index = clipIndex(clip);
    return index < 0 ? 0 : starts_[index];
}

int AudioSystem::voicesPlaying() const {
    int n = 0;
    for (int c = 0; c < AudioBackend::kChannels; ++c) n += voices_[c].busy && backend_->playing(c);
    return n;
}

void AudioSystem::update(float realDt) {
    // Advance first: the silent backend ends sounds by elapsed time, and the loop then frees their
    // channels in the same call.
    backend_->advance(realDt);
    for (int c = 0; c < AudioBackend::kChannels; ++c)
        if (voices_[c].busy && !backend_->playing(c)) voices_[c].busy = false;
}

}  // namespace fw
