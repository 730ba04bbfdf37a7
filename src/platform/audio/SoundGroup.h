#pragma once

#include <cstdint>

namespace fw {

// The groups of sounds the player sets a volume for: the interface's and the game's effects,
// and the machines' engines.
enum class SoundGroup : int32_t { Effects = 0, Engine = 1 };

}  // namespace fw
