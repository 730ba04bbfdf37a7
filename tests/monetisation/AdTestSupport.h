#pragma once
// A scene with the ad components of a level (Datamanager, RequestAdsController, CallbackAds,
// AdsManager) on the sandbox networks, and a way to choose which networks have an ad ready:
// loads made while the sandbox is set to "never" fail and stay failed, loads made while it is
// set to "always" fill after their latency.

#include <optional>
#include <string>

#include "Harness.h"
#include "TypeList.h"
#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/CallbackInterstitialNetwork.h"
#include "ads/DefaultAdNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "monetisation/AdsManager.h"
#include "monetisation/CallbackAds.h"
#include "monetisation/Datamanager.h"
#include "monetisation/RequestAdsController.h"

namespace fwtest {

// Which networks have an ad ready.
struct Ready {
    bool callback = false, video = false, request = false, cached = false, defaults = false;
};

inline fw::AdSettings sandboxSettings(fw::AdFill fill) {
    fw::AdSettings s;
    s.sandbox.fill = fill;
    s.sandbox.latencyMin = s.sandbox.latencyMax = 0.1f;
    s.sandbox.closeAfter = 0.5f;
    s.sandbox.videoSeconds = 2;
    s.sandbox.videoCloseAfter = 0.5f;
    return s;
}

inline constexpr const char* kAdScene = R"({"objects": [
  {"name": "Ads", "components": [
    {"type": "Datamanager"}, {"type": "RequestAdsController"}, {"type": "CallbackAds"},
    {"type": "AdsManager"}]}]})";

class AdHarness : public Harness {
  public:
    AdHarness() {
        fw::registerAllTypes();
        ads().configure(sandboxSettings(fw::AdFill::Never));
    }
    fw::AdNetworks& ads() { return fw::AdNetworks::of(world); }

    template <class T>
    T& the() {
        return *world.findComponent<T>();
    }

    // Loads the scene with every load failing, then makes exactly the given networks ready.
    void loadWith(Ready ready, const char* scene = kAdScene) {
        ASSERT_TRUE(loadText(scene));
        runSeconds(0.5);                                       // the scene's loads fail
        ads().configure(sandboxSettings(fw::AdFill::Always));  // the default network reloads
        if (ready.callback) {
            the<CallbackAds>().LoadInterstitial();
            the<AdsManager>().LoadInterstitial();
        }
        if (ready.request) the<RequestAdsController>().RequestInterstitial();
        if (ready.cached) ads().cached().cacheInterstitial("Pause");
        if (ready.video) ads().video().initialise("1234567", false);
        if (!ready.defaults) ads().configure(sandboxSettings(fw::AdFill::Never));
        runSeconds(0.5);
        ASSERT_EQ(the<CallbackAds>().isLoaded, ready.callback);
        ASSERT_EQ(ads().video().isReady(), ready.video);
        ASSERT_EQ(ads().cached().hasInterstitial("Pause"), ready.cached);
        ASSERT_EQ(ads().defaults().hasAd(), ready.defaults);
    }

    // The network whose overlay is up, or "" when none shows.
    std::string shown() const {
        const std::optional<fw::AdOverlayState> o = const_cast<AdHarness*>(this)->ads().overlay();
        return o ? o->network : "";
    }

    // Waits out the overlay's countdown and closes it as a player would.
    void closeAd() {
        for (int i = 0; i < 600 && !ads().closeOverlay(); ++i) runFrames(1);
        runFrames(1);
    }
};

}  // namespace fwtest
