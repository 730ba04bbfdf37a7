#pragma once
// The player's settings, as the settings panel offers them and the program applies them: each
// a key of the preference store (PrefKeys.h) with the values the panel steps through. Reads
// check what the store holds (a value written by hand outside a setting's range reads as its
// default), so a setting never applies a value it does not offer.
//
//   const int32_t scale = PlayerSettings::read(store, PlayerSettings::of(Setting::InterfaceScale));
//   PlayerSettings::step(store, PlayerSettings::of(Setting::FrameCap), +1);   // 30, 60, no cap

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/PrefKeys.h"

namespace fw {
class PreferenceStore;
}

enum class Setting : int32_t {
    EffectsVolume,
    EffectsMuted,
    EngineVolume,
    EngineMuted,
    Fullscreen,
    Vsync,
    FrameCap,
    InterfaceScale,
    ShowFrameTimes,
    PauseOnFocusLoss,
    Culture,  // a text: a culture name, empty for the system's
};

// How a setting's value reads on the panel.
enum class SettingShown : int32_t { Percent, OnOff, WindowMode, FramesPerSecond, CultureName };

struct PlayerSetting {
    Setting id;
    PrefKey key;                       // for Culture only the name counts
    std::span<const int32_t> choices;  // the values the panel steps through, in its order
    int32_t min, max;                  // what a read accepts
    bool wraps;                        // stepping past the last choice comes to the first
    SettingShown shown;
};

namespace PlayerSettings {

// Every setting, in the order of the Setting enum.
std::span<const PlayerSetting> all();
const PlayerSetting& of(Setting id);

// The setting's value: the store's when it lies within the setting's range, else the default
// (also without a store). For Culture: the index of the stored name among cultures() (0, the
// system's, for a name not offered).
int32_t read(const fw::PreferenceStore* store, const PlayerSetting& setting);
// Writes the value (clamped to the range); for Culture the index into cultures().
void write(fw::PreferenceStore& store, const PlayerSetting& setting, int32_t value);
// Moves to the next (+1) or the previous (-1) choice and writes it; from a value that is not a
// choice, to the nearest one. Returns the value now held.
int32_t step(fw::PreferenceStore& store, const PlayerSetting& setting, int direction);

// The cultures offered: "" (the system's) first, then culture names.
std::span<const std::string_view> cultures();
// The stored culture name ("" for the system's, also for a name not offered).
std::string_view cultureName(const fw::PreferenceStore* store);

// What the panel shows for the value ("80%", "ON", "FULL SCREEN", "60 FPS", "de-DE"); the
// system's culture shows as "SYSTEM (" + its name + ")".
std::string text(const PlayerSetting& setting, int32_t value, std::string_view systemCulture);

// The volume a sound group is heard at, 0 to 1: its volume setting, or 0 while muted.
float volume(const fw::PreferenceStore* store, Setting volumeSetting, Setting mutedSetting);

}  // namespace PlayerSettings
