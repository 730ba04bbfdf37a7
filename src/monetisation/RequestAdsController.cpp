/*
 * Owns the request network's banner and interstitial for a scene and drives its rewarded video.
 * Creation requests the first two, and the first frame initialises the network and subscribes to
 * the video's events. Show calls use what is loaded, fall back to other networks for
 * interstitials, and ask for a replacement. Most events are only logged; the reward event pays
 * coins and the close event loads the next video. The two handles are the state the methods share,
 * and an empty handle means there is no ad object.
 */
#include "monetisation/RequestAdsController.h"

#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "core/Services.h"
#include "farm/VehicleCameraController.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "monetisation/Datamanager.h"
#include "scene/World.h"

namespace {

// Cached at creation, while ShowCachedInterstitial shows at "Pause", the location Datamanager
// caches.
constexpr std::string_view kMainMenuLocation = "Main Menu";
constexpr std::string_view kPauseLocation = "Pause";

// Each handler names the ad and what happened; only the reward does more.
std::function<void()> logs(std::string what) {
    // The text is moved into the closure, so the handler owns it long after the call that built it
    // has returned.
    return [what = std::move(what)] { fw::log("request network: ", what); };
}
std::function<void(const std::string&)> logsFailure(std::string what) {
    // Puts the network's message after the ad's name, as in "request network: banner failed to
    // load: " and then the message.
    return [what = std::move(what)](const std::string& message) {
        fw::log("request network: ", what, " failed to load: ", message);
    };
}

}  // namespace

FW_DEFINE_BEHAVIOUR(RequestAdsController)
void RequestAdsController::describe(fw::Describe<RequestAdsController>& d) {
    d.field("BannerId", &RequestAdsController::BannerId)
        .field("InterstialId", &RequestAdsController::InterstialId)
        .field("rewardeVideoId", &RequestAdsController::rewardeVideoId)
        .field("AppID", &RequestAdsController::AppID)
        .method("ShowInterstitial", &RequestAdsController::ShowInterstitial)
        .method("ShowRequestOrVideoOrCachedInterstitial",
                &RequestAdsController::ShowRequestOrVideoOrCachedInterstitial)
        .method("ShowCachedInterstitial", &RequestAdsController::ShowCachedInterstitial)
        .method("RequestInterstitial", &RequestAdsController::RequestInterstitial)
        .method("showBanner", &RequestAdsController::showBanner)
        .method("hideBanner", &RequestAdsController::hideBanner)
        .method("ShowRewardBasedVideo", &RequestAdsController::ShowRewardBasedVideo);
}

// Reads "No_Ads", a different key from the "AdsFree" that Datamanager checks. An interstitial
// asked for through Datamanager passes both checks when it ends in ShowInterstitial.
bool RequestAdsController::noAds() const {
    return readPref(*this, PrefKeys::No_Ads) != 0;
}

// Returns a reference to one of its arguments, so neither may be a temporary that ends before the
// result is used. Callers pass a member and a field of the ad settings.
const std::string& RequestAdsController::idOr(const std::string& own,
                                              const std::string& setting) const {
    return own.empty() ? setting : own;
}

// Built anew for each load; banner, interstitial and rewarded video all send the same content.
fw::AdRequest RequestAdsController::CreateAdRequest() {
    return {.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"},
            .keywords = {"game"},
            .gender = fw::AdGender::Male,
            .birthday = {1985, 1, 1},
            .childDirected = false,
            .extras = {{"color_bg", "9B30FF"}}};
}

void RequestAdsController::onCreate() {
    // Placed before the "No_Ads" check, so the cached network is prepared even when the request
    // network's ads are not.
    fw::AdNetworks::of(world()).cached().cacheInterstitial(kMainMenuLocation);
    if (noAds()) return;
    // The handle check matters because RequestInterstitial destroys the ad it finds and would
    // throw away a load under way.
    if (!interstitial) RequestInterstitial();
    if (!bannerView) RequestBanner();
}

void RequestAdsController::onFirstFrame() {
    fw::AdNetworks& ads = fw::AdNetworks::of(world());
    // An AppID set on the component wins over the one in the settings, as with the unit
    // identifiers.
    ads.request().initialise(idOr(AppID, ads.settings().ids.requestAppId));
    ads.request().subscribeRewardedVideo(
        *this, {.loaded = logs("rewarded video loaded"),
                .failedToLoad = logsFailure("rewarded video"),
                .opened = logs("rewarded video opened"),
                .started = logs("rewarded video started"),
                .rewarded =
                    [this](const fw::AdReward& reward) {
                        // The only event handler here that changes the game; it passes the reward
                        // on to be logged and paid.
                        HandleRewardBasedVideoRewarded(reward.type, reward.amount);
                    },
                // The network takes no load while its video shows, so the request made at
                // the show comes to nothing; the next video is asked for once this one closed.
                .closed =
                    [this] {
                        fw::log("request network: rewarded video closed");
                        RequestRewardBasedVideo();
                    },
                .leftApplication = logs("rewarded video left the game")});
    rewardBasedVideo = true;
}

void RequestAdsController::onDestroy() {
    fw::RequestAdNetwork& network = fw::AdNetworks::of(world()).request();
    if (bannerView) network.destroyBanner(bannerView);
    if (interstitial) network.destroyInterstitial(interstitial);
    // Both handles are emptied, so a later showBanner or hideBanner finds no banner and does
    // nothing.
    bannerView = interstitial = {};
}

// Checks the flag itself, unlike RequestInterstitial, so no caller can create a banner while
// "No_Ads" is set.
void RequestAdsController::RequestBanner() {
    if (noAds()) return;
    fw::AdNetworks& ads = fw::AdNetworks::of(world());
    // Destroys the old banner before its handle is replaced, so the component holds at most one.
    if (bannerView) ads.request().destroyBanner(bannerView);
    bannerView = ads.request().createBanner(*this, idOr(BannerId, ads.settings().ids.bannerUnit),
                                            fw::AdSize{}, fw::AdPosition::Bottom,
                                            {.loaded = logs("banner loaded"),
                                             .failedToLoad = logsFailure("banner"),
                                             .opened = logs("banner opened"),
                                             .closed = logs("banner closed"),
                                             .leftApplication = logs("banner left the game")});
    ads.request().loadBanner(bannerView, CreateAdRequest());
}

// Reads no ad-free flag: a direct call loads an ad even with "No_Ads" set. The old ad is destroyed
// first, because its handle is about to be overwritten.
void RequestAdsController::RequestInterstitial() {
    fw::AdNetworks& ads = fw::AdNetworks::of(world());
    if (interstitial) ads.request().destroyInterstitial(interstitial);
    interstitial = ads.request().createInterstitial(
        *this, idOr(InterstialId, ads.settings().ids.interstitialUnit),
        {.loaded = logs("interstitial loaded"),
         .failedToLoad = logsFailure("interstitial"),
         .opened = logs("interstitial opened"),
         .closed = logs("interstitial closed"),
         .leftApplication = logs("interstitial left the game")});
    ads.request().loadInterstitial(interstitial, CreateAdRequest());
}

void RequestAdsController::ShowInterstitial() {
    if (noAds()) return;
    showInterstitial();
}

// The part of ShowInterstitial after the flag check. With nothing loaded it goes through the
// scene's Datamanager, which applies its own "AdsFree" check before trying video or cached ads.
void RequestAdsController::showInterstitial() {
    fw::RequestAdNetwork& network = fw::AdNetworks::of(world()).request();
    if (network.isInterstitialLoaded(interstitial))
        network.showInterstitial(interstitial);
    else
        requestAd(*this, &Datamanager::ShowVideoOrCachedInterstitial);
    // Runs on both paths, so an interstitial that failed to load gets a new attempt at the next
    // show call.
    RequestInterstitial();
}

void RequestAdsController::ShowRequestOrVideoOrCachedInterstitial() {
    fw::AdNetworks& ads = fw::AdNetworks::of(world());
    if (ads.request().isInterstitialLoaded(interstitial)) {
        ads.request().showInterstitial(interstitial);
        // Requested only after a show. On the other branches the current ad object stays, so a
        // load still under way is not cut off, but a failed one is not retried here either.
        RequestInterstitial();
    } else if (ads.video().isReady()) {
        ads.video().show();
    } else {
        ShowCachedInterstitial();
    }
}

void RequestAdsController::ShowCachedInterstitial() {
    fw::AdNetworks::of(world()).cached().showInterstitial(kPauseLocation);
}

// Without a banner, as when "No_Ads" was set at creation, this does nothing; it does not request
// one.
void RequestAdsController::showBanner() {
    if (bannerView) fw::AdNetworks::of(world()).request().showBanner(bannerView);
}

void RequestAdsController::hideBanner() {
    if (bannerView) fw::AdNetworks::of(world()).request().hideBanner(bannerView);
}

// The rewarded video has no handle here because the network shares a single one; the component
// only names the unit to load.
void RequestAdsController::RequestRewardBasedVideo() {
    fw::AdNetworks& ads = fw::AdNetworks::of(world());
    ads.request().loadRewardedVideo(CreateAdRequest(),
                                    idOr(rewardeVideoId, ads.settings().ids.rewardedUnit));
}

void RequestAdsController::ShowRewardBasedVideo() {
    fw::RequestAdNetwork& network = fw::AdNetworks::of(world()).request();
    // With no video loaded, the press shows nothing and only starts a load, so a later press can
    // show it.
    if (network.isRewardedVideoLoaded()) network.showRewardedVideo();
    RequestRewardBasedVideo();
}

// The type and amount are only logged: a network reward of 10 pays the same as one of 50.
void RequestAdsController::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    fw::log("rewarded video paid out: ", amount, " ", type);
    // The amount the network names is not used: a video pays the level's fixed reward.
    VehicleCameraController* camera = VehicleCameraController::instance.get();
    // Both the camera controller and the level script must exist; in a menu, for example, the
    // event ends with a log line.
    if (!camera || !GamePlayScriptNew::instance) {
        fw::log("rewarded video: no level in play, nothing paid");
        return;
    }
    camera->buy_coins();
}
