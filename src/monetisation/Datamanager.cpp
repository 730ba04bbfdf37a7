/*
 * Chooses which ad network answers each ad moment and keeps the cash balance and the ads-off flag
 * in the preference store. A call usually arrives through requestAd, passes the "AdsFree" check,
 * and then goes down a chain of networks until one is ready. Two chains first take a stored
 * counter, whose parity picks the order. The store is the shared state: cash and flag are read
 * from it afresh when needed, so several instances agree.
 */
#include "monetisation/Datamanager.h"

#include <cstdint>
#include <string>

#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/DefaultAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "core/Services.h"
#include "core/StoredNumber.h"
#include "log/Log.h"
#include "monetisation/CallbackAds.h"
#include "monetisation/RequestAdsController.h"
#include "scene/World.h"

namespace {

constexpr std::string_view kPauseLocation = "Pause";
constexpr int kCashReward = 100;
constexpr int kCashGrant = 3000;

}  // namespace

FW_DEFINE_BEHAVIOUR(Datamanager)
void Datamanager::describe(fw::Describe<Datamanager>& d) {
    d.field("cashText", &Datamanager::cashText)
        .field("AdsFreePref", &Datamanager::AdsFreePref)
        .method("ShowRequestOrCallbackInterstitial",
                &Datamanager::ShowRequestOrCallbackInterstitial)
        .method("ShowCallbackOrRequestInterstitial",
                &Datamanager::ShowCallbackOrRequestInterstitial)
        .method("ShowRequestOrVideoOrCachedInterstitial",
                &Datamanager::ShowRequestOrVideoOrCachedInterstitial)
        .method("ShowCallbackOrDefaultOrVideoOrRequestAd",
                &Datamanager::ShowCallbackOrDefaultOrVideoOrRequestAd)
        .method("ShowVideoOrCachedInterstitial", &Datamanager::ShowVideoOrCachedInterstitial)
        .method("ShowVideoOrRequestInterstitial", &Datamanager::ShowVideoOrRequestInterstitial)
        .method("ShowCachedInterstitial", &Datamanager::ShowCachedInterstitial)
        .method("updataCashReward", &Datamanager::updataCashReward)
        .method("updateCashText", &Datamanager::updateCashText)
        .method("grantCash", &Datamanager::grantCash)
        .method("grantRemoveAds", &Datamanager::grantRemoveAds)
        .method("StopAllAdsPermenantly", &Datamanager::StopAllAdsPermenantly);
}

// Caches for the same location that showCachedAtPause later shows. This happens before the flag is
// read, so it also runs when ads are off.
void Datamanager::onCreate() {
    fw::AdNetworks::of(world()).cached().cacheInterstitial(kPauseLocation);
    AdsFreePref = readPref(*this, PrefKeys::AdsFree);
}

// Reads the store and not the AdsFreePref field, which would miss a change made through another
// instance.
bool Datamanager::adsFree() const {
    return readPref(*this, PrefKeys::AdsFree) != 0;
}

bool Datamanager::videoReady() const {
    return fw::AdNetworks::of(world()).video().isReady();
}

void Datamanager::showVideo() {
    fw::AdNetworks::of(world()).video().show();
}

void Datamanager::showCachedAtPause() {
    fw::AdNetworks::of(world()).cached().showInterstitial(kPauseLocation);
}

// A missing component and an unloaded ad both give null, so callers need a single fallback branch.
CallbackAds* Datamanager::loadedCallbackAd() const {
    CallbackAds* callback = world().findComponent<CallbackAds>();
    return callback && callback->isLoaded ? callback : nullptr;
}

// Not a dead end when the request network has nothing loaded: the controller's ShowInterstitial
// then calls back into ShowVideoOrCachedInterstitial. That method never returns to the controller,
// so the two cannot loop.
void Datamanager::requestInterstitial() {
    if (RequestAdsController* request = world().findComponent<RequestAdsController>())
        request->ShowInterstitial();
    else
        fw::log("scene '", world().sceneName(),
                "' has no RequestAdsController: the request network shows nothing");
}

// Callers decide on the value before the step: a stored 1 returns 1 and leaves 2. At the top,
// 2147483647 (odd) is followed by -2147483648 (even). The addition is done unsigned because signed
// overflow is undefined.
int Datamanager::takeCount(const PrefKey& counter) {
    const int n = readPref(*this, counter);
    // Past the top the count wraps, as the parity it is read for keeps alternating.
    writePref(*this, counter, static_cast<int32_t>(static_cast<uint32_t>(n) + 1u));
    return n;
}

void Datamanager::ShowCachedInterstitial() {
    if (adsFree()) return;
    showCachedAtPause();
}

void Datamanager::ShowVideoOrCachedInterstitial() {
    if (adsFree()) return;
    if (videoReady())
        showVideo();
    else
        showCachedAtPause();
}

// The controller's chain reads no ad-free flag, so the check here is what stops it once ads are
// off.
void Datamanager::ShowRequestOrVideoOrCachedInterstitial() {
    if (adsFree()) return;
    if (RequestAdsController* request = world().findComponent<RequestAdsController>()) {
        request->ShowRequestOrVideoOrCachedInterstitial();
        return;
    }
    // No request controller: its chain without the interstitial it would own.
    ShowVideoOrCachedInterstitial();
}

void Datamanager::ShowCallbackOrRequestInterstitial() {
    if (adsFree()) return;
    if (CallbackAds* callback = loadedCallbackAd())
        callback->ShowInterstitial();
    else
        requestInterstitial();
}

// The ad-free check comes before the counter, so the alternation stands still while ads are off.
void Datamanager::ShowRequestOrCallbackInterstitial() {
    if (adsFree()) return;
    const int n = takeCount(PrefKeys::Ad132);
    // Testing the low bit also works for a wrapped, negative count, where n % 2 would give -1 for
    // odd values.
    if ((n & 1) == 0) {
        requestInterstitial();
    } else if (CallbackAds* callback = loadedCallbackAd()) {
        callback->ShowInterstitial();
    } else if (videoReady()) {
        showVideo();
    } else {
        // Last resort of the odd turn: the controller can still show its own interstitial or fall
        // back to the cached one.
        requestInterstitial();
    }
}

void Datamanager::ShowCallbackOrDefaultOrVideoOrRequestAd() {
    if (adsFree()) return;
    const int n = takeCount(PrefKeys::Ad133);
    // The parity sense is the same as in the "Ad132" chain: with 1 stored, this call takes the
    // video branch and the next, reading 2, tries the callback ad.
    if ((n & 1) != 0) {
        ShowVideoOrRequestInterstitial();
    } else if (CallbackAds* callback = loadedCallbackAd()) {
        callback->ShowInterstitial();
    } else {
        // Reached on an even turn without a loaded callback ad. The video and request networks are
        // not tried on this turn.
        fw::AdNetworks::of(world()).defaults().showAd(fw::DefaultAdType::Automatic);
    }
}

void Datamanager::ShowVideoOrRequestInterstitial() {
    if (adsFree()) return;
    if (videoReady())
        showVideo();
    else
        requestInterstitial();
}

// A balance of 250 becomes 350 in the store first; the label is then redrawn from the store, so it
// shows what was written.
void Datamanager::updataCashReward() {
    writePref(*this, PrefKeys::TotalCash,
              stored::add(readPref(*this, PrefKeys::TotalCash), kCashReward));
    updateCashText();
}

// Does nothing without a label, so an instance with no cash text can still change the balance.
void Datamanager::updateCashText() {
    if (cashText) cashText->setText(std::to_string(readPref(*this, PrefKeys::TotalCash)));
}

void Datamanager::grantCash() {
    writePref(*this, PrefKeys::TotalCash,
              stored::add(readPref(*this, PrefKeys::TotalCash), kCashGrant));
    // The instance granting the cash may not be the one found in the scene, so the found one
    // redraws its label.
    if (Datamanager* shown = world().findComponent<Datamanager>()) shown->updateCashText();
}

void Datamanager::grantRemoveAds() {
    StopAllAdsPermenantly();
}

// Hiding the banner is a separate step because the flag only stops later shows and would leave a
// banner already on screen.
void Datamanager::StopAllAdsPermenantly() {
    if (RequestAdsController* request = world().findComponent<RequestAdsController>())
        request->hideBanner();
    // A bought removal of ads is saved at once: a crash right after must not bring ads back.
    writePref(*this, PrefKeys::AdsFree.name, 1, true);
    AdsFreePref = readPref(*this, PrefKeys::AdsFree);
}

// The operations are virtual, so a call through the member pointer runs an override if the found
// object has one.
void requestAd(const fw::Behaviour& caller, void (Datamanager::*operation)()) {
    fw::World& world = caller.world();
    if (Datamanager* ads = world.findComponent<Datamanager>()) {
        (ads->*operation)();
        return;
    }
    fw::log("scene '", world.sceneName(), "' has no Datamanager: its ad call shows nothing");
}
