#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// Every sound is mono 16-bit at this rate.
inline constexpr int kAudioSampleRate = 44100;

// A named sound held in memory.
struct SoundClip {
    std::string name;
    std::vector<int16_t> samples;

    float seconds() const { return static_cast<float>(samples.size()) / kAudioSampleRate; }
};

}  // namespace fw
