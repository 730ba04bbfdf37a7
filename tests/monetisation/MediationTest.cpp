// The mediation's chains: for each operation, with each combination of networks ready that
// walks its chain, the network whose ad shows (or none), on the sandbox networks; the two
// alternating counters; and the three ad-free flags, each silencing its own operations only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "prefs/PreferenceStore.h"
#include "support/ShotFolder.h"

namespace {

using fwtest::AdHarness;
using fwtest::Ready;
using Op = void (Datamanager::*)();

constexpr const char* kCallback = "CallbackInterstitialNetwork";
constexpr const char* kVideo = "VideoAdNetwork";
constexpr const char* kRequest = "RequestAdNetwork";
constexpr const char* kCached = "CachedInterstitialNetwork";
constexpr const char* kDefault = "DefaultAdNetwork";

constexpr Ready kAll{true, true, true, true, true};
constexpr Ready kNone{};

struct ChainCase {
    const char* operation;
    Op op;
    int counter;  // the value stored under the operation's counter before the call; 0: none
    Ready ready;
    const char* shown;  // "" when nothing shows
};

std::string describe(const Ready& r) {
    std::string s;
    if (r.callback) s += "callback ";
    if (r.video) s += "video ";
    if (r.request) s += "request ";
    if (r.cached) s += "cached ";
    if (r.defaults) s += "default ";
    return s.empty() ? "none" : s;
}

TEST(Mediation, EachChainAsksItsNetworksInOrder) {
    const Op cached = &Datamanager::ShowCachedInterstitial;
    const Op videoOrCached = &Datamanager::ShowVideoOrCachedInterstitial;
    const Op requestOrVideoOrCached = &Datamanager::ShowRequestOrVideoOrCachedInterstitial;
    const Op callbackOrRequest = &Datamanager::ShowCallbackOrRequestInterstitial;
    const Op requestOrCallback = &Datamanager::ShowRequestOrCallbackInterstitial;
    const Op fourWay = &Datamanager::ShowCallbackOrDefaultOrVideoOrRequestAd;
    const Op videoOrRequest = &Datamanager::ShowVideoOrRequestInterstitial;
    // Ready flags: callback, video, request, cached, default.
    const ChainCase cases[] = {
        {"Cached", cached, 0, kAll, kCached},
        {"Cached", cached, 0, {true, true, true, false, true}, ""},

        {"VideoOrCached", videoOrCached, 0, kAll, kVideo},
        {"VideoOrCached", videoOrCached, 0, {true, false, true, true, true}, kCached},
        {"VideoOrCached", videoOrCached, 0, {true, false, true, false, true}, ""},

        {"RequestOrVideoOrCached", requestOrVideoOrCached, 0, kAll, kRequest},
        {"RequestOrVideoOrCached",
         requestOrVideoOrCached,
         0,
         {true, true, false, true, true},
         kVideo},
        {"RequestOrVideoOrCached",
         requestOrVideoOrCached,
         0,
         {true, false, false, true, true},
         kCached},
        {"RequestOrVideoOrCached",
         requestOrVideoOrCached,
         0,
         {true, false, false, false, true},
         ""},

        {"CallbackOrRequest", callbackOrRequest, 0, kAll, kCallback},
        {"CallbackOrRequest", callbackOrRequest, 0, {false, true, true, true, true}, kRequest},
        // The request controller falls back to the video, then the cached network.
        {"CallbackOrRequest", callbackOrRequest, 0, {false, true, false, true, true}, kVideo},
        {"CallbackOrRequest", callbackOrRequest, 0, {false, false, false, true, true}, kCached},
        {"CallbackOrRequest", callbackOrRequest, 0, {false, false, false, false, true}, ""},

        // "Ad132" odd: callback, video, then the request controller.
        {"RequestOrCallback odd", requestOrCallback, 1, kAll, kCallback},
        {"RequestOrCallback odd", requestOrCallback, 1, {false, true, true, true, true}, kVideo},
        {"RequestOrCallback odd", requestOrCallback, 1, {false, false, true, true, true}, kRequest},
        {"RequestOrCallback odd", requestOrCallback, 1, {false, false, false, true, true}, kCached},
        {"RequestOrCallback odd", requestOrCallback, 1, {false, false, false, false, true}, ""},
        // Even: the request controller only (its own fall-back included).
        {"RequestOrCallback even", requestOrCallback, 2, kAll, kRequest},
        {"RequestOrCallback even", requestOrCallback, 2, {true, true, false, true, true}, kVideo},
        {"RequestOrCallback even", requestOrCallback, 2, {true, false, false, true, true}, kCached},
        {"RequestOrCallback even", requestOrCallback, 2, {true, false, false, false, true}, ""},

        // "Ad133" odd: video, then the request controller.
        {"CallbackOrDefaultOrVideoOrRequest odd", fourWay, 1, kAll, kVideo},
        {"CallbackOrDefaultOrVideoOrRequest odd",
         fourWay,
         1,
         {true, false, true, true, true},
         kRequest},
        {"CallbackOrDefaultOrVideoOrRequest odd",
         fourWay,
         1,
         {true, false, false, true, true},
         kCached},
        {"CallbackOrDefaultOrVideoOrRequest odd",
         fourWay,
         1,
         {true, false, false, false, true},
         ""},
        // Even: callback, then the default network, asked without a readiness test.
        {"CallbackOrDefaultOrVideoOrRequest even", fourWay, 2, kAll, kCallback},
        {"CallbackOrDefaultOrVideoOrRequest even",
         fourWay,
         2,
         {false, true, true, true, true},
         kDefault},
        {"CallbackOrDefaultOrVideoOrRequest even",
         fourWay,
         2,
         {false, true, true, true, false},
         ""},

        {"VideoOrRequest", videoOrRequest, 0, kAll, kVideo},
        {"VideoOrRequest", videoOrRequest, 0, {true, false, true, true, true}, kRequest},
        {"VideoOrRequest", videoOrRequest, 0, {true, false, false, true, true}, kCached},
        {"VideoOrRequest", videoOrRequest, 0, {true, false, false, false, true}, ""},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " with ready: " + describe(c.ready));
        AdHarness h;
        if (c.counter) {
            h.prefs.setInt("Ad132", c.counter);
            h.prefs.setInt("Ad133", c.counter);
        }
        h.loadWith(c.ready);
        (h.the<Datamanager>().*c.op)();
        h.runFrames(2);
        EXPECT_EQ(h.shown(), c.shown);
    }
}

TEST(Mediation, TheCountersAlternateAndSurviveARestartOfTheStore) {
    struct Counter {
        const char* key;
        Op op;
        std::vector<std::string> want;  // every network ready: odd chain, even chain, ...
    };
    // Fresh install: both counters read 1, so each takes its odd chain first.
    const Counter counters[] = {
        {"Ad132",
         &Datamanager::ShowRequestOrCallbackInterstitial,
         {kCallback, kRequest, kCallback, kRequest}},
        {"Ad133",
         &Datamanager::ShowCallbackOrDefaultOrVideoOrRequestAd,
         {kVideo, kCallback, kVideo, kCallback}},
    };
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.key);
        const std::filesystem::path dir = fwtest::freshShotFolder("mediation");
        const std::filesystem::path file = dir / "prefs.db";
        std::vector<std::string> shown;
        for (int run = 0; run < 2; ++run) {
            fw::PreferenceStore store(file);
            AdHarness h;
            h.world.setService(&store);
            for (int i = 0; i < 2; ++i) {
                h.loadWith(kAll);
                (h.the<Datamanager>().*c.op)();
                h.runFrames(2);
                shown.push_back(h.shown());
                h.closeAd();
            }
            EXPECT_EQ(store.getInt(c.key, 0), 3 + 2 * run);
            h.world.setService<fw::PreferenceStore>(&h.prefs);
        }
        EXPECT_EQ(shown, c.want);
        fw::PreferenceStore reopened(file);
        EXPECT_EQ(reopened.getInt(c.key, 0), 5);
        fwtest::dropShotFolder(dir);
    }
}

// Each flag set alone, every network ready: which ad operations still show.
TEST(Mediation, EachAdFreeFlagSilencesItsOwnOperationsOnly) {
    struct Call {
        const char* name;
        void (*run)(AdHarness&);
    };
    const Call calls[] = {
        {"Datamanager.ShowCachedInterstitial",
         [](AdHarness& h) { h.the<Datamanager>().ShowCachedInterstitial(); }},
        {"Datamanager.ShowVideoOrRequestInterstitial",
         [](AdHarness& h) { h.the<Datamanager>().ShowVideoOrRequestInterstitial(); }},
        {"Datamanager.ShowRequestOrCallbackInterstitial (even)",
         [](AdHarness& h) {
             h.prefs.setInt("Ad132", 2);
             h.the<Datamanager>().ShowRequestOrCallbackInterstitial();
         }},
        {"CallbackAds.ShowInterstitial",
         [](AdHarness& h) { h.the<CallbackAds>().ShowInterstitial(); }},
        {"AdsManager.ShowInterstitial",
         [](AdHarness& h) { h.the<AdsManager>().ShowInterstitial(); }},
        {"RequestAdsController.ShowInterstitial",
         [](AdHarness& h) { h.the<RequestAdsController>().ShowInterstitial(); }},
        {"RequestAdsController.ShowRewardBasedVideo",
         [](AdHarness& h) {
             h.the<RequestAdsController>().ShowRewardBasedVideo();  // requests the first
             h.runSeconds(0.5);
             h.the<RequestAdsController>().ShowRewardBasedVideo();
         }},
    };
    struct FlagCase {
        const char* flag;
        std::vector<bool> shows;  // per call, in the order above
    };
    const FlagCase flags[] = {
        {"", {true, true, true, true, true, true, true}},
        {"AdsFree", {false, false, false, false, true, true, true}},
        // The request network's interstitial is never requested, so its show falls back.
        {"No_Ads", {true, true, false, true, false, false, true}},
        {"CurrentNo", {true, true, true, true, true, true, true}},
    };
    for (const FlagCase& f : flags) {
        for (size_t i = 0; i < std::size(calls); ++i) {
            SCOPED_TRACE(std::string("flag '") + f.flag + "', " + calls[i].name);
            AdHarness h;
            if (*f.flag) h.prefs.setInt(f.flag, 1);
            // Every network ready; the request interstitial only where the flag lets it load.
            h.loadWith(kAll);
            calls[i].run(h);
            h.runFrames(2);
            EXPECT_EQ(!h.shown().empty(), f.shows[i]) << "shown: " << h.shown();
            // Silenced, the alternating operation does not move its counter on either.
            if (std::string(f.flag) == "AdsFree") {
                EXPECT_EQ(h.prefs.getInt("Ad132", 1), i == 2 ? 2 : 1);
            }
        }
    }
}

}  // namespace
