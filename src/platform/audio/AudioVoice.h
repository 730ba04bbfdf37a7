#pragma once

#include <cstdint>

#include "scene/Handle.h"

namespace fw {

// Names one sound started through an AudioSystem. Once the sound has ended, was stopped, or its
// channel went to a newer sound, the voice reads as not playing and stopping it does nothing.
struct AudioVoice {
    HandleId system;  // the AudioSystem that started it
    int32_t channel = -1;
    uint32_t generation = 0;

    bool empty() const { return channel < 0; }
};

}  // namespace fw
