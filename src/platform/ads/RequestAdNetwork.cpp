/*
 * Fills in the sandbox's ad objects for banners, interstitials and the shared rewarded video, and
 * passes loads and shows on to it. The caller creates a banner or interstitial, then uses the
 * returned id to load, show and destroy it; those calls go through forCall and do nothing when it
 * returns null. The rewarded video has no id for the caller: its methods ask the sandbox for it.
 */
#include "ads/RequestAdNetwork.h"

#include "ads/internal/Sandbox.h"
#include "log/Log.h"

namespace fw {

using ads::AdKind;
using ads::AdObject;

namespace {

constexpr std::string_view kName = "RequestAdNetwork";

}  // namespace

// The app id goes only to the log and no state is set, so the other methods do not depend on this
// call.
void RequestAdNetwork::initialise(std::string_view appId) {
    log("ads: RequestAdNetwork initialised",
        appId.empty() ? std::string(" (no app id)") : " for " + std::string(appId));
}

AdObjectId RequestAdNetwork::createBanner(Handled& owner, std::string_view unitId, AdSize size,
                                          AdPosition position, AdEvents events) {
    const AdObjectId id = sandbox_.make(AdKind::Banner, unitId);
    // The id was made on the line above, so the result is used without a null check. Owner and
    // events are in place before the caller gets the id and can start a load.
    AdObject& ad = *sandbox_.find(id);
    ad.owner = owner.handle();
    ad.ownerGiven = true;
    ad.size = size;
    ad.position = position;
    ad.events = std::move(events);
    return id;
}

void RequestAdNetwork::loadBanner(AdObjectId banner, const AdRequest& request) {
    if (AdObject* ad = sandbox_.forCall(banner, kName, "loadBanner")) {
        // Stored before the load starts, so the ad already carries the request it is loaded for.
        ad->request = request;
        sandbox_.load(banner);
    }
}

void RequestAdNetwork::showBanner(AdObjectId banner) {
    if (AdObject* ad = sandbox_.forCall(banner, kName, "showBanner")) {
        // The flag is changed before the sandbox is called, so whatever that call reads from the
        // ad is up to date.
        ad->hidden = false;
        sandbox_.showBannerOf(banner);
    }
}

void RequestAdNetwork::hideBanner(AdObjectId banner) {
    if (AdObject* ad = sandbox_.forCall(banner, kName, "hideBanner")) {
        ad->hidden = true;
        sandbox_.hideBannerOf(banner);
    }
}

void RequestAdNetwork::destroyBanner(AdObjectId banner) {
    if (sandbox_.forCall(banner, kName, "destroyBanner")) sandbox_.release(banner);
}

AdObjectId RequestAdNetwork::createInterstitial(Handled& owner, std::string_view unitId,
                                                AdEvents events) {
    const AdObjectId id = sandbox_.make(AdKind::Interstitial, unitId);
    AdObject& ad = *sandbox_.find(id);
    ad.owner = owner.handle();
    ad.ownerGiven = true;
    ad.events = std::move(events);
    return id;
}

void RequestAdNetwork::loadInterstitial(AdObjectId interstitial, const AdRequest& request) {
    if (AdObject* ad = sandbox_.forCall(interstitial, kName, "loadInterstitial")) {
        ad->request = request;
        sandbox_.load(interstitial);
    }
}

bool RequestAdNetwork::isInterstitialLoaded(AdObjectId interstitial) const {
    return sandbox_.ready(interstitial);
}

void RequestAdNetwork::showInterstitial(AdObjectId interstitial) {
    if (sandbox_.forCall(interstitial, kName, "showInterstitial"))
        sandbox_.show(interstitial, kName);
}

void RequestAdNetwork::destroyInterstitial(AdObjectId interstitial) {
    if (sandbox_.forCall(interstitial, kName, "destroyInterstitial"))
        sandbox_.release(interstitial);
}

void RequestAdNetwork::subscribeRewardedVideo(Handled& owner, RewardedVideoEvents events) {
    sandbox_.subscribe(owner.handle(), std::move(events));
}

void RequestAdNetwork::loadRewardedVideo(const AdRequest& request, std::string_view unitId) {
    // There is a single rewarded video, so a load overwrites the last one's name and request:
    // after loads for "a" and then "b" the object is named "b".
    AdObject& ad = *sandbox_.find(sandbox_.rewardedVideo());
    ad.name = std::string(unitId);
    ad.request = request;
    sandbox_.load(sandbox_.rewardedVideo());
}

bool RequestAdNetwork::isRewardedVideoLoaded() const {
    return sandbox_.ready(sandbox_.rewardedVideo());
}

void RequestAdNetwork::showRewardedVideo() {
    sandbox_.show(sandbox_.rewardedVideo(), kName);
}

}  // namespace fw
