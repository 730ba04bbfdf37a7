#pragma once
// The game's sounds, made at start from a few oscillators and noise: no sound files.
//
//   engine_hum      a low two-stroke drone; a whole number of cycles, so it loops seamlessly
//   button_click    a short bright tick
//   level_complete  a rising three-note chime
//   fail_tone       a falling, buzzing tone
//   coin_tick       a metallic ping
//   slide_whoosh    a swell of filtered noise

#include <vector>

#include "audio/SoundClip.h"

namespace fw {

std::vector<SoundClip> synthesizeSounds();

}  // namespace fw
