#pragma once
// Every run is recorded into the data folder's replays/ folder (replay_0001.fwr, ...; the last
// kKept are kept): what the run started from that neither its assets nor its input give (the
// platform, the culture, the ad sandbox's fill and seed, whether the interface takes pointers,
// whether the autoplay or the campaign bot plays, and every saved preference), then its input as it goes (see
// replay/ReplayWriter.h). `fieldwork --replay FILE` plays it (ReplayRun.h).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "ads/AdSettings.h"
#include "input/InputState.h"
#include "replay/Recording.h"
#include "replay/ReplayWriter.h"

namespace fw {

class PreferenceStore;
class World;

struct RunFacts {
    Platform platform = Platform::Desktop;
    std::string culture;
    AdSandbox ads;                   // its fill and seed are recorded; the rest is the assets'
    bool ui = false;                 // an interface lays out on the view and takes pointers
    std::optional<double> autoplay;  // the bot plays, with this time limit (0: its own)
    bool campaign = false;           // the campaign bot plays the whole game
};

inline constexpr int kKeptReplays = 20;

// A writer of this run's recording into dataDir/replays, with the facts and the store's
// contents in its header; the older recordings beyond the last kKeptReplays are removed. Null
// (logged) when the folder cannot be made. The input state's view, pads and tilt as they are
// now go in as the run's first input.
std::unique_ptr<ReplayWriter> startRunRecording(const World& world, const RunFacts& facts,
                                                const std::filesystem::path& dataDir,
                                                const std::filesystem::path& assetDir,
                                                const PreferenceStore& store,
                                                const InputState& input);

// The facts a recording's header gives; what is missing or wrong there is left as the
// defaults, and said in `problems`.
RunFacts recordedFacts(const Recording& recording, std::string& problems);
// Puts the recorded preferences into the store.
void restoreRecordedStore(const Recording& recording, PreferenceStore& store);
// The assets hash as the header writes it, for the folder now.
std::string assetsHash(const std::filesystem::path& assetDir);

}  // namespace fw
