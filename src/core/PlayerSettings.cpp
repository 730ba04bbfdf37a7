/*
 * Works from one table: a row ties a setting to its key, accepted range, choices and way of
 * showing. A step reads the present value, picks a choice, writes it and reads it back, so the
 * caller gets what later readers will see. Culture is the exception throughout: the store holds
 * its name as text, while callers handle it as an index into kCultures.
 */
#include "core/PlayerSettings.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "prefs/PreferenceStore.h"

namespace {

constexpr std::array<int32_t, 11> kPercents{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
constexpr std::array<int32_t, 2> kOnOff{0, 1};
// No cap last: the panel goes from the most frugal to the smoothest.
constexpr std::array<int32_t, 3> kCaps{30, 60, 0};
constexpr std::array<int32_t, 6> kScales{75, 90, 100, 110, 125, 150};

// Index 0, the empty name, means the system's culture. The store keeps the name rather than the
// index, so a new order here leaves saved choices intact. The index array below takes its size
// from this one, and an index left out there would become 0.
constexpr std::array<std::string_view, 12> kCultures{"",      "en-US", "en-GB", "de-DE",
                                                     "fr-FR", "es-ES", "it-IT", "nl-NL",
                                                     "pl-PL", "pt-BR", "sv-SE", "ja-JP"};
constexpr std::array<int32_t, kCultures.size()> kCultureIndices{0, 1, 2, 3, 4,  5,
                                                                6, 7, 8, 9, 10, 11};

using S = Setting;
using Shown = SettingShown;
// Rows must stand in the order of the Setting enum, because of() uses the enum's number as the
// index.
const std::array<PlayerSetting, 11> kSettings{{
    {S::EffectsVolume, PrefKeys::EffectsVolume, kPercents, 0, 100, false, Shown::Percent},
    {S::EffectsMuted, PrefKeys::EffectsMuted, kOnOff, 0, 1, true, Shown::OnOff},
    {S::EngineVolume, PrefKeys::EngineVolume, kPercents, 0, 100, false, Shown::Percent},
    {S::EngineMuted, PrefKeys::EngineMuted, kOnOff, 0, 1, true, Shown::OnOff},
    {S::Fullscreen, PrefKeys::Fullscreen, kOnOff, 0, 1, true, Shown::WindowMode},
    {S::Vsync, PrefKeys::Vsync, kOnOff, 0, 1, true, Shown::OnOff},
    // A cap below 15 frames a second would make the game unplayable: it reads as no cap.
    {S::FrameCap, PrefKeys::FrameCap, kCaps, 0, 1000, true, Shown::FramesPerSecond},
    {S::InterfaceScale, PrefKeys::InterfaceScale, kScales, 75, 150, false, Shown::Percent},
    {S::ShowFrameTimes, PrefKeys::ShowFrameTimes, kOnOff, 0, 1, true, Shown::OnOff},
    {S::PauseOnFocusLoss, PrefKeys::PauseOnFocusLoss, kOnOff, 0, 1, true, Shown::OnOff},
    {S::Culture,
     {PrefKeys::Culture, 0},
     kCultureIndices,
     0,
     static_cast<int32_t>(kCultures.size()) - 1,
     true,
     Shown::CultureName},
}};

// A name that is not listed gives 0, the same as the system's culture.
int32_t cultureIndex(std::string_view name) {
    const auto it = std::find(kCultures.begin(), kCultures.end(), name);
    return it == kCultures.end() ? 0 : static_cast<int32_t>(it - kCultures.begin());
}

}  // namespace

namespace PlayerSettings {

std::span<const PlayerSetting> all() {
    return kSettings;
}

// The index is not checked, so an id without a row would read past the table.
const PlayerSetting& of(Setting id) {
    return kSettings[static_cast<size_t>(id)];
}

std::span<const std::string_view> cultures() {
    return kCultures;
}

std::string_view cultureName(const fw::PreferenceStore* store) {
    if (!store) return kCultures[0];
    // Going through the index turns an unlisted name into "" and returns a view of the constant
    // table, which stays valid for the whole run.
    return kCultures[static_cast<size_t>(cultureIndex(store->getString(PrefKeys::Culture, "")))];
}

int32_t read(const fw::PreferenceStore* store, const PlayerSetting& s) {
    // Must come before the integer read, since this key holds text.
    if (s.id == Setting::Culture) return cultureIndex(cultureName(store));
    const int32_t v = store ? store->getInt(s.key.name, s.key.fallback) : s.key.fallback;
    // Out of range gives the default, not the nearest end: an interface scale of 200 reads as 100,
    // not 150. A value inside the range passes even when it is no choice, such as a frame cap of
    // 45.
    if (v < s.min || v > s.max) return s.key.fallback;
    if (s.id == Setting::FrameCap && v > 0 && v < 15) return 0;
    return v;
}

void write(fw::PreferenceStore& store, const PlayerSetting& s, int32_t value) {
    // For Culture the clamp also keeps the index inside kCultures, as its max is the last index.
    const int32_t v = std::clamp(value, s.min, s.max);
    if (s.id == Setting::Culture)
        store.setString(PrefKeys::Culture, kCultures[static_cast<size_t>(v)]);
    else
        store.setInt(s.key.name, v);
}

int32_t step(fw::PreferenceStore& store, const PlayerSetting& s, int direction) {
    const int32_t now = read(&store, s);
    const auto n = static_cast<int>(s.choices.size());
    const auto exact = std::find(s.choices.begin(), s.choices.end(), now);
    int at = 0;
    if (exact != s.choices.end()) {
        at = static_cast<int>(exact - s.choices.begin()) + (direction > 0 ? 1 : -1);
        // Adding n keeps a step back from the first choice positive: with three caps, (-1 + 3) % 3
        // gives 2, no cap. Settings that do not wrap stay at the end they have reached.
        at = s.wraps ? (at + n) % n : std::clamp(at, 0, n - 1);
    } else {
        // The nearest choice is taken whatever the direction, and a tie keeps the earlier one: a
        // cap of 45 lies 15 from both 30 and 60 and becomes 30.
        for (int i = 1; i < n; ++i)
            if (std::abs(s.choices[i] - now) < std::abs(s.choices[at] - now)) at = i;
    }
    write(store, s, s.choices[static_cast<size_t>(at)]);
    return read(&store, s);
}

std::string text(const PlayerSetting& s, int32_t value, std::string_view systemCulture) {
    switch (s.shown) {
        case SettingShown::Percent:
            return std::to_string(value) + "%";
        case SettingShown::OnOff:
            return value ? "ON" : "OFF";
        case SettingShown::WindowMode:
            return value ? "FULL SCREEN" : "WINDOW";
        case SettingShown::FramesPerSecond:
            return value > 0 ? std::to_string(value) + " FPS" : "NO CAP";
        case SettingShown::CultureName: {
            const auto i = static_cast<size_t>(std::clamp<int32_t>(value, 0, s.max));
            if (i == 0) return "SYSTEM (" + std::string(systemCulture) + ")";
            return std::string(kCultures[i]);
        }
    }
    return {};
}

float volume(const fw::PreferenceStore* store, Setting volumeSetting, Setting mutedSetting) {
    // Muting leaves the volume setting untouched, so unmuting brings back the old level. Without a
    // store the defaults apply, unmuted at 100, which gives 1.
    if (read(store, of(mutedSetting))) return 0;
    return static_cast<float>(read(store, of(volumeSetting))) / 100.0f;
}

}  // namespace PlayerSettings
