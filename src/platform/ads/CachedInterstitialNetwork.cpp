/*
 * Keeps one sandbox ad per location name: caching obtains the ad and may load it, while showing
 * and asking only look it up.
 */
#include "ads/CachedInterstitialNetwork.h"

#include "ads/internal/Sandbox.h"
#include "log/Log.h"

namespace fw {

using ads::AdKind;
using ads::AdState;

void CachedInterstitialNetwork::cacheInterstitial(std::string_view location) {
    const AdObjectId id = sandbox_.own(AdKind::Location, location);
    // An ad in another state than Idle is left alone, so repeated calls do not start a second
    // load.
    if (sandbox_.find(id)->state == AdState::Idle) sandbox_.load(id);
}

void CachedInterstitialNetwork::showInterstitial(std::string_view location) {
    const auto id = sandbox_.lookUp(AdKind::Location, location);
    if (!id) {
        log("ads: CachedInterstitialNetwork: nothing cached for '", location, "'");
        return;
    }
    sandbox_.show(*id, "CachedInterstitialNetwork");
}

bool CachedInterstitialNetwork::hasInterstitial(std::string_view location) const {
    const auto id = sandbox_.lookUp(AdKind::Location, location);
    return id && sandbox_.ready(*id);
}

}  // namespace fw
