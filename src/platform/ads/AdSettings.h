#pragma once
// How the sandbox networks behave and the identifiers they are asked with. The program reads
// them from assets/settings.json ("ads") and the command line (--ads); a World whose networks
// were never configured fills nothing, so tests of other services see no ads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

enum class AdFill {
    Never,   // every load fails: no ad shows, nothing waits
    Always,  // every load fills
    Mix,     // a load fills with the fill rate, drawn from the seed
};

struct AdSandbox {
    AdFill fill = AdFill::Never;
    float fillRate = 0.8f;         // for Mix: the share of loads that fill
    float latencyMin = 0.5f;       // seconds of real time from a load to its answer
    float latencyMax = 2.0f;       // each load's latency is drawn between the two
    uint64_t seed = 1;             // the draws of fill and latency
    float closeAfter = 5.0f;       // seconds of real time before an interstitial can close
    float videoSeconds = 15.0f;    // length of a video; a rewarded video pays at its end
    float videoCloseAfter = 5.0f;  // a video can be skipped (unpaid) after this long
};

// The identifiers the game's ad components ask the networks with.
struct AdIdentifiers {
    std::string videoGameId = "1234567";   // VideoAdNetwork: seven digits
    std::string videoPlacement = "video";  // its default placement
    std::string rewardedPlacement = "rewardedVideo";
    std::string requestAppId;  // RequestAdNetwork's app id: empty by default
    std::string bannerUnit = "sandbox-banner";
    std::string interstitialUnit = "sandbox-interstitial";
    std::string rewardedUnit = "sandbox-rewarded";
    std::string callbackPlacement = "sandbox-callback-interstitial";
};

struct AdSettings {
    AdSandbox sandbox;
    AdIdentifiers ids;
};

// Reads "never", "always", "mix" or "mix:SEED" (a decimal seed) into the sandbox's fill (and
// seed); false, leaving it as it was, for anything else.
bool applyAdFill(std::string_view text, AdSandbox& sandbox);

}  // namespace fw
