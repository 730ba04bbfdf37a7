/*
 * Routes each menu ad call to the network that serves it. Calls for the request network's
 * interstitial and rewarded video go through a controller found in the caller's scene; the others
 * reach their network through the world's AdNetworks. The calling behaviour serves as the way to
 * the world, so nothing is kept here between calls.
 */
#include "menus/MenuAds.h"

#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/DefaultAdNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "log/Log.h"
#include "monetisation/RequestAdsController.h"
#include "scene/World.h"

namespace {

fw::AdNetworks& networks(const fw::Behaviour& caller) {
    return fw::AdNetworks::of(caller.world());
}

}  // namespace

namespace {

RequestAdsController* requestAds(const fw::Behaviour& caller) {
    fw::World& world = caller.world();
    // Looked up at each call instead of being kept, since the controller belongs to the scene.
    // Callers must expect null, which is logged here.
    RequestAdsController* ads = world.findComponent<RequestAdsController>();
    if (!ads)
        fw::log("scene '", world.sceneName(),
                "' has no RequestAdsController: its ad shows nothing");
    return ads;
}

}  // namespace

void showRequestInterstitial(const fw::Behaviour& caller) {
    if (RequestAdsController* ads = requestAds(caller)) ads->ShowInterstitial();
}

void showRewardBasedVideo(const fw::Behaviour& caller) {
    if (RequestAdsController* ads = requestAds(caller)) ads->ShowRewardBasedVideo();
}

bool videoReady(const fw::Behaviour& caller, std::string_view placement) {
    fw::VideoAdNetwork& video = networks(caller).video();
    // An empty placement selects the overload without a name. showVideo decides the same way, so
    // both calls need the same argument for the answer to fit the video shown.
    return placement.empty() ? video.isReady() : video.isReady(placement);
}

void showVideo(const fw::Behaviour& caller, std::string_view placement) {
    fw::VideoAdNetwork& video = networks(caller).video();
    placement.empty() ? video.show() : video.show(placement);
}

void startVideoNetwork(const fw::Behaviour& caller) {
    fw::AdNetworks& ads = networks(caller);
    ads.video().initialise(ads.settings().ids.videoGameId, false);
}

void showSplashAd(const fw::Behaviour& caller) {
    networks(caller).defaults().showSplash();
}

void showCachedInterstitial(const fw::Behaviour& caller, std::string_view location) {
    networks(caller).cached().showInterstitial(location);
}

void onRewardedVideoWatched(fw::Behaviour& listener, std::function<void()> watched) {
    // The callback is moved into the subscription, so the caller need not keep it. The reward's
    // details are dropped: a listener learns that a video was watched, not what it was worth.
    networks(listener).request().subscribeRewardedVideo(
        listener, {.rewarded = [watched = std::move(watched)](const fw::AdReward&) { watched(); }});
}
