/*
 * Runs one interstitial from load to disposal, driven by network callbacks that write to this
 * component. Enabling it loads an ad, the did-load callback lets ShowInterstitial through, and the
 * close callback disposes of the ad. The steps share the interstitialAd handle, which must be
 * created before callbacks, load or show can refer to it.
 */
#include "monetisation/CallbackInterstitialLoader.h"

#include "ads/AdNetworks.h"
#include "ads/CallbackInterstitialNetwork.h"
#include "core/Services.h"
#include "log/Log.h"
#include "scene/SceneObject.h"

FW_DEFINE_BEHAVIOUR(CallbackInterstitialLoader)
void CallbackInterstitialLoader::describe(fw::Describe<CallbackInterstitialLoader>& d) {
    d.field("defaultPlacementId", &CallbackInterstitialLoader::defaultPlacementId)
        .field("isLoaded", &CallbackInterstitialLoader::isLoaded)
        .method("LoadInterstitial", &CallbackInterstitialLoader::LoadInterstitial)
        .method("ShowInterstitial", &CallbackInterstitialLoader::ShowInterstitial);
}

void CallbackInterstitialLoader::onCreate() {
    fw::AdNetworks::of(world()).callback().initialise();
}

void CallbackInterstitialLoader::onEnable() {
    LoadInterstitial();
}

void CallbackInterstitialLoader::onDestroy() {
    release();
}

// Clearing the handle makes a second call do nothing, so an ad released on close is not disposed
// of again in onDestroy.
void CallbackInterstitialLoader::release() {
    if (!interstitialAd) return;
    fw::AdNetworks::of(world()).callback().dispose(interstitialAd);
    interstitialAd = {};
}

void CallbackInterstitialLoader::LoadInterstitial() {
    fw::AdNetworks& ads = fw::AdNetworks::of(world());
    fw::CallbackInterstitialNetwork& network = ads.callback();
    // Every enable comes through here, so the previous ad must go before its handle is
    // overwritten.
    release();
    const std::string& placement =
        defaultPlacementId.empty() ? ads.settings().ids.callbackPlacement : defaultPlacementId;
    interstitialAd = network.createInterstitial(placement);
    network.registerOwner(interstitialAd, *this);
    // A copy, so the logging callbacks hold their own text.
    const std::string name = object().name();
    network.setCallbacks(
        interstitialAd,
        {.didLoad =
             [this] {
                 isLoaded = true;
                 didClose = false;
             },
         .didFailWithError =
             [name](const std::string& message) {
                 fw::log("'", name, "': callback interstitial failed to load: ", message);
             },
         .willLogImpression = [name] { fw::log("'", name, "': callback interstitial seen"); },
         .didClick = [name] { fw::log("'", name, "': callback interstitial clicked"); },
         .didClose =
             [this] {
                 // Set before the screen goes away, which keeps activityDestroyed from logging a
                 // normal close.
                 didClose = true;
                 release();
             },
         .activityDestroyed =
             [this, name] {
                 if (!didClose)
                     fw::log("'", name, "': the callback interstitial's screen went away unclosed");
             }});
    // Asked for last, once owner and callbacks are in place to receive the result.
    network.load(interstitialAd);
}

void CallbackInterstitialLoader::ShowInterstitial() {
    if (readPref(*this, adFreeFlag()) != 0) return;
    if (!isLoaded) return;
    fw::AdNetworks::of(world()).callback().show(interstitialAd);
    // One load allows one show: a second call stops at the isLoaded check.
    isLoaded = false;
}
