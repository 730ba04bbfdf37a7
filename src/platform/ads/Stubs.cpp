// Until the sandbox fills: every network answers "nothing ready" and shows nothing.
#include <charconv>

#include "ads/AdSettings.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/CallbackInterstitialNetwork.h"
#include "ads/DefaultAdNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "log/Log.h"

namespace fw {

// This and the network methods below have the same signatures as the definitions in the networks'
// own source files, so a program can link this file or those, not both. The option is still parsed
// in full here, though no network below reads the result.
bool applyAdFill(std::string_view text, AdSandbox& sandbox) {
    if (text == "never") {
        sandbox.fill = AdFill::Never;
        return true;
    }
    if (text == "always") {
        sandbox.fill = AdFill::Always;
        return true;
    }
    if (text == "mix") {
        sandbox.fill = AdFill::Mix;
        return true;
    }
    constexpr std::string_view kMix = "mix:";
    // substr stops at the end of the text, so a shorter text such as "mi" is compared as it is and
    // refused.
    if (text.substr(0, kMix.size()) != kMix) return false;
    const std::string_view digits = text.substr(kMix.size());
    uint64_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    // "mix:7" passes with seed 7. "mix:" has no digits, "mix:-1" fails because an unsigned parse
    // takes no minus sign, and a number over 64 bits reports an error. The sandbox is written only
    // after this check.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return false;
    sandbox.fill = AdFill::Mix;
    sandbox.seed = seed;
    return true;
}

void CachedInterstitialNetwork::cacheInterstitial(std::string_view) {}
void CachedInterstitialNetwork::showInterstitial(std::string_view location) {
    log("ads: CachedInterstitialNetwork: nothing cached for '", location, "' (not filled)");
}
bool CachedInterstitialNetwork::hasInterstitial(std::string_view) const {
    return false;
}

// Leaves nothing behind, so initialised stays false even after this call; a caller must not wait
// for it to turn true.
void VideoAdNetwork::initialise(std::string_view, bool) {}
bool VideoAdNetwork::initialised() const {
    return false;
}
bool VideoAdNetwork::isReady() const {
    return false;
}
bool VideoAdNetwork::isReady(std::string_view) const {
    return false;
}
void VideoAdNetwork::show() {
    log("ads: VideoAdNetwork: not ready (not filled)");
}
void VideoAdNetwork::show(std::string_view) {
    // Both forms end in the same log line, which does not name the placement.
    show();
}

void RequestAdNetwork::initialise(std::string_view) {}
AdObjectId RequestAdNetwork::createBanner(Handled&, std::string_view, AdSize, AdPosition,
                                          AdEvents) {
    // An empty id has index 0 and tests false; the banner calls below accept it and do nothing,
    // without logging.
    return {};
}
void RequestAdNetwork::loadBanner(AdObjectId, const AdRequest&) {}
void RequestAdNetwork::showBanner(AdObjectId) {}
void RequestAdNetwork::hideBanner(AdObjectId) {}
void RequestAdNetwork::destroyBanner(AdObjectId) {}
AdObjectId RequestAdNetwork::createInterstitial(Handled&, std::string_view, AdEvents) {
    return {};
}
void RequestAdNetwork::loadInterstitial(AdObjectId, const AdRequest&) {}
bool RequestAdNetwork::isInterstitialLoaded(AdObjectId) const {
    return false;
}
void RequestAdNetwork::showInterstitial(AdObjectId) {}
void RequestAdNetwork::destroyInterstitial(AdObjectId) {}
// The events are dropped on return, so no callback follows a later load or show. Game code that
// resumes on a callback needs another way on.
void RequestAdNetwork::subscribeRewardedVideo(Handled&, RewardedVideoEvents) {}
void RequestAdNetwork::loadRewardedVideo(const AdRequest&, std::string_view) {}
bool RequestAdNetwork::isRewardedVideoLoaded() const {
    return false;
}
void RequestAdNetwork::showRewardedVideo() {}

void CallbackInterstitialNetwork::initialise() {}
AdObjectId CallbackInterstitialNetwork::createInterstitial(std::string_view) {
    return {};
}
void CallbackInterstitialNetwork::registerOwner(AdObjectId, Handled&) {}
void CallbackInterstitialNetwork::setCallbacks(AdObjectId, CallbackAdCallbacks) {}
void CallbackInterstitialNetwork::load(AdObjectId) {}
void CallbackInterstitialNetwork::show(AdObjectId) {}
void CallbackInterstitialNetwork::dispose(AdObjectId) {}

void DefaultAdNetwork::showAd(DefaultAdType, std::string_view) {}
bool DefaultAdNetwork::hasAd() const {
    return false;
}
void DefaultAdNetwork::showSplash(const SplashConfig&) {}

}  // namespace fw
