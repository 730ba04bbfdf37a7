/*
 * Opens the sound device, wraps each clip's samples in a mixer chunk, and forwards channel
 * commands to SDL2_mixer. Clip numbers index chunks_ in the order the clips were given to open(),
 * and volumes_ keeps the exact volume last asked for on each channel.
 */
#include "audio/internal/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace fw {
namespace {

// Rounds to the mixer's integer scale, where full is 128: 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(std::span<const SoundClip> clips,
                                                 std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts our mono 16-bit sounds to whatever the device takes.
    if (Mix_OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        why = Mix_GetError();
        // Undoes the subsystem start above; the error text is taken first.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerBackend> b(new MixerBackend());
    Mix_AllocateChannels(kChannels);
    b->buffers_.reserve(clips.size());
    for (const SoundClip& c : clips) {
        // Mix_QuickLoad_RAW does not copy samples, so the chunk needs this copy to stay alive and
        // unresized.
        b->buffers_.push_back(c.samples);
        std::vector<int16_t>& data = b->buffers_.back();
        b->chunks_.push_back(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(data.data()),
                                               static_cast<Uint32>(data.size() * sizeof(int16_t))));
    }
    return b;
}

MixerBackend::~MixerBackend() {
    // Halts all channels before their chunks are freed; the device closes after that.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::start(int channel, int clip, bool loop, float volume) {
    volumes_[channel] = volume;
    Mix_Volume(channel, mixerVolume(volume));
    if (chunks_[clip]) Mix_PlayChannel(channel, chunks_[clip], loop ? -1 : 0);
}

void MixerBackend::stop(int channel) {
    Mix_HaltChannel(channel);
}

void MixerBackend::setVolume(int channel, float volume) {
    volumes_[channel] = volume;
    Mix_Volume(channel, mixerVolume(volume));
}

bool MixerBackend::playing(int channel) const {
    return Mix_Playing(channel) != 0;
}

}  // namespace fw
