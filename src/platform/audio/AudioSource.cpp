/*
 * Plays the source's own clip through the world's AudioSystem and remembers the voice it returns,
 * which stop(), isPlaying() and setVolume() use to reach that sound. One-off sounds keep no voice,
 * so nothing here can reach them afterwards.
 */
#include "audio/AudioSource.h"

#include "audio/AudioSystem.h"
#include "log/Log.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(AudioSource)

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .field("group", &AudioSource::group,
               {{"Effects", SoundGroup::Effects}, {"Engine", SoundGroup::Engine}})
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("playOnce", &AudioSource::playOnce)
        .method("setVolume", &AudioSource::setVolume);
}

AudioSystem& AudioSource::audio() const {
    return AudioSystem::of(world());
}

void AudioSource::onCreate() {
    if (!clip.empty() && !audio().hasClip(clip))
        log("audio source on '", object().name(), "': no sound '", clip, "'");
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

bool AudioSource::canPlay(const std::string& what) const {
    if (isLive()) return true;
    log("audio source on '", object().name(), "' is disabled or hidden; '", what, "' not played");
    return false;
}

void AudioSource::play() {
    if (!canPlay(clip)) return;
    AudioSystem& a = audio();
    // The old sound stops first, so its channel is free for the new one; if the new one can't
    // start, the voice is left empty.
    a.stop(state_.voice);
    state_.voice = a.play(clip, volume, loop, group);
}

void AudioSource::stop() {
    // A voice whose sound ended by itself stays set until here; the system ignores it.
    if (state_.voice.empty()) return;
    audio().stop(state_.voice);
    state_.voice = {};
}

bool AudioSource::isPlaying() const {
    return !state_.voice.empty() && audio().isPlaying(state_.voice);
}

void AudioSource::playOnce(const std::string& once) {
    if (canPlay(once)) audio().play(once, volume, false, group);
}

// The field keeps v as given; the system clamps its own copy to 0 to 1.
void AudioSource::setVolume(float v) {
    volume = v;
    audio().setVoiceVolume(state_.voice, v);
}

}  // namespace fw
