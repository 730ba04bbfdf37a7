#pragma once
// The game's settings: assets/settings.json. What the game leaves to configuration lives here:
// the running platform, the culture of number and date texts, how shadows are drawn, the ad
// networks' identifiers and sandbox behaviour, and (as they come) store and privacy addresses.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdSettings.h"
#include "core/StoreAddresses.h"
#include "input/InputState.h"
#include "render/ShadowMode.h"

namespace fw {

struct Settings {
    Platform platform = Platform::Desktop;
    std::string culture;  // empty: from the environment, else en-US
    // "auto" (the map on a graphics card, blobs on a software renderer), "map" (true shapes),
    // "blobs" (round, cheap) or "off".
    ShadowMode shadows = ShadowMode::Auto;
    // "addresses": the store pages and the privacy policy the menus open; https: only.
    StoreAddresses addresses;
    // "ads": {"fill": "never" | "always" | "mix" | "mix:SEED", "fillRate", "latency": [min, max],
    // "seed", "closeAfter", "videoSeconds", "videoCloseAfter" (seconds of real time), "ids": {...}}.
    // Without the block nothing fills; the shipped file fills a seeded mix.
    AdSettings ads;

    // Reads the file; a missing file gives the defaults. A broken file or value is reported in
    // errors (file, key, what was expected) and leaves that setting at its default.
    static Settings read(const std::filesystem::path& file, std::vector<std::string>& errors);
};

}  // namespace fw
