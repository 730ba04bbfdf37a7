// A frame of the ads service with all five networks loading and one overlay counting down: the
// service's own step (answers due, callbacks, the countdown, the banner's place), and the whole
// frame of a World that holds nothing else but a HUD of 30 buttons for the banner to keep clear
// of (the overlay's objects included, not their drawing).
#include <benchmark/benchmark.h>

#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/CallbackInterstitialNetwork.h"
#include "ads/DefaultAdNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "log/Log.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/UiRect.h"

namespace {

constexpr float kStep = 1.0f / 60;

struct Loading {
    fw::World world;
    fw::AdNetworks& ads = fw::AdNetworks::of(world);
    fw::SceneObject& owner = world.createObject("Owner");

    Loading() {
        fw::setLogToStderr(false);
        fw::AdSettings s;
        s.sandbox.fill = fw::AdFill::Always;
        s.sandbox.latencyMin = s.sandbox.latencyMax = 0.1f;
        s.sandbox.closeAfter = 1e9f;  // the overlay counts down through every run
        ads.configure(s);
        // One ad ready to show, then every network kept loading: answers far in the future.
        ads.cached().cacheInterstitial("Shown");
        fw::RequestAdNetwork& request = ads.request();
        request.loadBanner(
            request.createBanner(owner, s.ids.bannerUnit, {}, fw::AdPosition::Bottom, {}), {});
        for (int i = 0; i < 10; ++i) world.runFrame(kStep);
        ads.cached().showInterstitial("Shown");
        s.sandbox.latencyMin = s.sandbox.latencyMax = 1e9f;
        ads.configure(s);
        ads.cached().cacheInterstitial("Pause");
        ads.cached().cacheInterstitial("Main Menu");
        ads.video().initialise(s.ids.videoGameId, false);
        request.loadInterstitial(request.createInterstitial(owner, s.ids.interstitialUnit, {}), {});
        request.subscribeRewardedVideo(owner, {});
        request.loadRewardedVideo({}, s.ids.rewardedUnit);
        fw::CallbackInterstitialNetwork& callback = ads.callback();
        const fw::AdObjectId ad = callback.createInterstitial(s.ids.callbackPlacement);
        callback.registerOwner(ad, owner);
        callback.load(ad);
        // A level's HUD: the banner keeps clear of 30 buttons every frame.
        fw::SceneObject& hud = world.createObject("Hud");
        hud.addComponent<fw::Canvas>();
        for (int i = 0; i < 30; ++i) {
            fw::SceneObject& b = world.createObject("Button", &hud);
            fw::UiRect& r = b.addComponent<fw::UiRect>();
            r.anchorMin = r.anchorMax = {static_cast<float>(i % 10) / 10, i < 10 ? 0.0f : 0.6f};
            r.size = {120, 120};
            b.addComponent<fw::Button>();
        }
        world.runFrame(kStep);
    }
};

void BM_AdsServiceStep(benchmark::State& state) {
    Loading f;
    if (!f.ads.overlay() || !f.ads.bannerRect() || f.ads.pendingCount() < 7)
        state.SkipWithError("not all loading");
    for (auto _ : state) {
        f.world.clock().advance(kStep);
        f.ads.readInput(f.world);
    }
}
BENCHMARK(BM_AdsServiceStep);

void BM_FrameWithAdsLoadingAndAnOverlay(benchmark::State& state) {
    Loading f;
    for (auto _ : state) f.world.runFrame(kStep);
}
BENCHMARK(BM_FrameWithAdsLoadingAndAnOverlay);

}  // namespace
