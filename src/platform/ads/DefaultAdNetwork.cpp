/*
 * Shows a default ad and a splash, each kept in the sandbox under a fixed name. The default ad is
 * only looked up here, never loaded; the splash is loaded here, and its showing is left to the
 * sandbox.
 */
#include "ads/DefaultAdNetwork.h"

#include "ads/internal/Sandbox.h"
#include "log/Log.h"

namespace fw {

using ads::AdKind;
using ads::AdState;

namespace {

constexpr std::string_view kName = "DefaultAdNetwork";
constexpr std::string_view kSplash = "splash";

}  // namespace

void DefaultAdNetwork::showAd(DefaultAdType, std::string_view tag) {
    const auto id = sandbox_.lookUp(AdKind::DefaultAd, ads::kDefaultAdName);
    if (!id || !sandbox_.ready(*id)) {
        log("ads: DefaultAdNetwork: no ad loaded", tag.empty() ? "" : " for ", tag);
        return;
    }
    sandbox_.show(*id, kName);
}

bool DefaultAdNetwork::hasAd() const {
    const auto id = sandbox_.lookUp(AdKind::DefaultAd, ads::kDefaultAdName);
    return id && sandbox_.ready(*id);
}

void DefaultAdNetwork::showSplash(const SplashConfig&) {
    const AdObjectId id = sandbox_.own(AdKind::Splash, kSplash);
    // A splash that has left Idle is not loaded a second time.
    if (sandbox_.find(id)->state == AdState::Idle) sandbox_.load(id);
}

}  // namespace fw
