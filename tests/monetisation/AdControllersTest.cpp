// The ad components on the sandbox networks: the callback loader's one show per load and its
// callbacks after its scene is gone, the request controller's banner and its ads-off step, the
// run-wide ad counter, and the mediation's cash balance.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "monetisation/AdsCounter.h"
#include "ui/Rect.h"
#include "ui/TextLabel.h"

namespace {

using fwtest::AdHarness;

TEST(CallbackAds, ShowsItsLoadedAdOnceAndLoadsAgainOnlyWhenEnabledAgain) {
    AdHarness h;
    h.ads().configure(fwtest::sandboxSettings(fw::AdFill::Always));
    ASSERT_TRUE(h.loadText(fwtest::kAdScene));
    CallbackAds& ad = h.the<CallbackAds>();
    EXPECT_FALSE(ad.isLoaded);  // loading
    h.runSeconds(0.5);
    ASSERT_TRUE(ad.isLoaded);
    ad.ShowInterstitial();
    EXPECT_FALSE(ad.isLoaded);
    h.runFrames(2);
    EXPECT_EQ(h.shown(), "CallbackInterstitialNetwork");
    h.closeAd();
    ad.ShowInterstitial();  // nothing loaded since
    h.runSeconds(1);
    EXPECT_EQ(h.shown(), "");
    EXPECT_FALSE(ad.isLoaded);
    ad.setEnabled(false);
    ad.setEnabled(true);  // the enable hook loads the next
    h.runSeconds(0.5);
    EXPECT_TRUE(ad.isLoaded);
}

TEST(CallbackAds, ALoadAnsweredAfterItsSceneWentIsDropped) {
    AdHarness h;
    h.ads().configure(fwtest::sandboxSettings(fw::AdFill::Always));
    h.addScene("Next", R"({"objects": [{"name": "Empty"}]})");
    ASSERT_TRUE(h.loadText(fwtest::kAdScene));
    h.world.loadScene("Next");  // before the callback ad's answer
    h.runSeconds(1);            // the answer comes to no one; nothing is touched
    EXPECT_EQ(h.world.findComponent<CallbackAds>(), nullptr);
    ASSERT_TRUE(h.load("Test"));  // a new scene's loader is the one that gets its answer
    h.runSeconds(0.5);
    EXPECT_TRUE(h.the<CallbackAds>().isLoaded);
}

TEST(RequestAdsController, TheBannerShowsUnlessNoAdsAndStopAllAdsHidesIt) {
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "No_Ads" : "ads on");
        AdHarness h;
        h.prefs.setInt("No_Ads", noAds ? 1 : 0);
        h.ads().configure(fwtest::sandboxSettings(fw::AdFill::Always));
        ASSERT_TRUE(h.loadText(fwtest::kAdScene));
        h.runSeconds(0.5);
        EXPECT_EQ(h.ads().bannerRect().has_value(), !noAds);
        if (noAds) continue;
        h.the<Datamanager>().StopAllAdsPermenantly();
        h.runFrames(1);
        EXPECT_FALSE(h.ads().bannerRect().has_value());
        EXPECT_EQ(h.prefs.getInt("AdsFree", 0), 1);
        EXPECT_EQ(h.the<Datamanager>().AdsFreePref, 1);
        h.the<RequestAdsController>().showBanner();  // still loaded
        h.runFrames(1);
        EXPECT_TRUE(h.ads().bannerRect().has_value());
    }
}

TEST(AdsCounter, FlipsBetweenZeroAndOneFromItsSeed) {
    struct Case {
        int seed;
        std::vector<int> after;  // Counter after each ShowAds
    };
    const Case cases[] = {{0, {1, 0, 1}}, {1, {0, 1}}, {5, {0, 1}}, {-2, {-1, 0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        AdsCounter::instance.reset();
        AdHarness h;
        h.prefs.setInt("CurrentAd", c.seed);
        ASSERT_TRUE(
            h.loadText(R"({"objects": [{"name": "C", "components": [{"type": "AdsCounter"}]}]})"));
        h.runFrames(1);
        AdsCounter& counter = *AdsCounter::instance;
        EXPECT_EQ(counter.Counter, c.seed);
        for (int want : c.after) {
            counter.ShowAds();
            EXPECT_EQ(counter.Counter, want);
        }
        // A later scene's copy removes itself; the first one lives on.
        ASSERT_TRUE(h.loadText(
            R"({"objects": [{"name": "C", "components": [{"type": "AdsCounter"}]}]})", "Other"));
        h.runFrames(1);
        EXPECT_EQ(AdsCounter::instance.get(), &counter);
    }
    AdsCounter::instance.reset();
}

TEST(Datamanager, CashGrantsAddToTotalCashAndShowIt) {
    AdHarness h;
    ASSERT_TRUE(h.loadText(R"({"objects": [
      {"name": "Cash", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
      {"name": "Ads", "components": [{"type": "Datamanager", "fields": {"cashText": {"object": "Cash"}}}]}]})"));
    Datamanager& data = h.the<Datamanager>();
    const fw::TextLabel& text = *h.find("Cash")->component<fw::TextLabel>();
    data.grantCash();
    data.grantCash();
    EXPECT_EQ(h.prefs.getInt("TotalCash", 0), 6000);
    EXPECT_EQ(text.getText(), "6000");
    data.updataCashReward();
    EXPECT_EQ(text.getText(), "6100");
}

}  // namespace
