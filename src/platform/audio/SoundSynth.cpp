#include "audio/internal/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A clip of `seconds`, each sample from f(time in seconds), clipped to [-1, 1] then scaled.
template <class F>
SoundClip make(std::string name, float seconds, F f) {
    SoundClip clip{std::move(name), {}};
    const int count = static_cast<int>(std::lround(seconds * kAudioSampleRate));
    clip.samples.resize(count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kAudioSampleRate;
        clip.samples[i] = static_cast<int16_t>(std::clamp(f(t), -1.0f, 1.0f) * 32000);
    }
    return clip;
}

// A fixed-seed noise source: the same sounds every run.
struct Noise {
    uint32_t state = 0x2545f491u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / (1 << 23) - 1.0f;
    }
};

// Short fades at both ends so that no clip starts or stops with a click.
float edges(float t, float seconds, float fade = 0.004f) {
    return std::min({1.0f, t / fade, (seconds - t) / fade});
}

SoundClip engineHum() {
    // 1 s of a 60 Hz fundamental with 120 and 180 Hz and a 6 Hz throb: all whole cycles.
    return make("engine_hum", 1.0f, [](float t) {
        const float throb = 0.8f + 0.2f * std::sin(kTau * 6 * t);
        const float tone = 0.5f * std::sin(kTau * 60 * t) + 0.3f * std::sin(kTau * 120 * t) +
                           0.15f * std::sin(kTau * 180 * t);
        return 0.6f * throb * tone;
    });
}

SoundClip buttonClick() {
    Noise noise;
    const float length = 0.03f;
    return make("button_click", length, [&](float t) {
        const float decay = std::exp(-t * 250);
        return edges(t, length, 0.0005f) * decay *
               (0.6f * std::sin(kTau * 2200 * t) + 0.3f * noise.next());
    });
}

SoundClip levelComplete() {
    // C5, E5, G5 struck 0.15 s apart, each ringing out.
    const float notes[] = {523.25f, 659.25f, 783.99f};
    const float length = 1.2f;
    return make("level_complete", length, [&](float t) {
        float sum = 0;
        for (int n = 0; n < 3; ++n) {
            const float local = t - 0.15f * n;
            if (local < 0) continue;
            const float ring = std::exp(-local * 3.5f);
            sum += ring * (std::sin(kTau * notes[n] * local) +
                           0.3f * std::sin(kTau * 2 * notes[n] * local));
        }
        return edges(t, length) * 0.3f * sum;
    });
}

SoundClip failTone() {
    // Falls from 400 to 200 Hz; the phase is integrated so that the sweep stays smooth.
    const float length = 0.8f;
    float phase = 0;
    return make("fail_tone", length, [&](float t) {
        const float freq = 400 - 250 * (t / length);
        phase += kTau * freq / kAudioSampleRate;
        const float buzz = std::tanh(3 * std::sin(phase));  // a softened square
        return edges(t, length, 0.02f) * 0.35f * buzz;
    });
}

SoundClip coinTick() {
    const float length = 0.12f;
    return make("coin_tick", length, [&](float t) {
        const float decay = std::exp(-t * 40);
        return edges(t, length) * 0.5f * decay *
               (std::sin(kTau * 1800 * t) + 0.6f * std::sin(kTau * 2700 * t));
    });
}

SoundClip slideWhoosh() {
    // Noise through a one-pole low-pass whose cutoff rises and falls with the swell.
    Noise noise;
    const float length = 0.4f;
    float low = 0;
    return make("slide_whoosh", length, [&](float t) {
        const float swell = std::sin(std::numbers::pi_v<float> * t / length);
        const float cutoff = 300 + 2500 * swell;
        const float k = 1 - std::exp(-kTau * cutoff / kAudioSampleRate);
        low += k * (noise.next() - low);
        return 0.9f * swell * swell * low;
    });
}

}  // namespace

std::vector<SoundClip> synthesizeSounds() {
    std::vector<SoundClip> clips;
    clips.push_back(engineHum());
    clips.push_back(buttonClick());
    clips.push_back(levelComplete());
    clips.push_back(failTone());
    clips.push_back(coinTick());
    clips.push_back(slideWhoosh());
    return clips;
}

}  // namespace fw
