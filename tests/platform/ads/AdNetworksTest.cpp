// The sandbox networks on a World of their own, stepped by hand at a fixed real step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/CallbackInterstitialNetwork.h"
#include "ads/DefaultAdNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "scene/World.h"
#include "ui/Button.h"

namespace {

constexpr float kStep = 0.02f;

struct Ads : ::testing::Test {
    fw::World world;
    fw::AdNetworks& ads = fw::AdNetworks::of(world);
    std::vector<std::string> heard;

    void configure(fw::AdFill fill, float latency = 1.0f) {
        fw::AdSettings s;
        s.sandbox.fill = fill;
        s.sandbox.latencyMin = s.sandbox.latencyMax = latency;
        s.sandbox.closeAfter = 3;
        s.sandbox.videoSeconds = 6;
        s.sandbox.videoCloseAfter = 2;
        ads.configure(s);
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i)
            world.runFrame(kStep);
    }
    fw::AdEvents listen(const std::string& who) {
        return {
            .loaded = [this, who] { heard.push_back(who + " loaded"); },
            .failedToLoad = [this, who](const std::string&) { heard.push_back(who + " failed"); },
            .opened = [this, who] { heard.push_back(who + " opened"); },
            .closed = [this, who] { heard.push_back(who + " closed"); },
            .leftApplication = {}};
    }
    bool pressClose() {
        fw::SceneObject* close = world.findPath(fw::AdNetworks::kCloseButtonPath);
        if (!close) return false;
        close->component<fw::Button>()->press();
        return true;
    }
};

TEST_F(Ads, AnInterstitialLoadsAfterItsLatencyShowsAndClosesUnderTimeScaleZero) {
    configure(fw::AdFill::Always);
    fw::SceneObject& owner = world.createObject("Owner");
    fw::RequestAdNetwork& net = ads.request();
    const fw::AdObjectId ad = net.createInterstitial(owner, "unit", listen("i"));
    net.loadInterstitial(ad, {});
    run(0.9f);
    EXPECT_FALSE(net.isInterstitialLoaded(ad));
    run(0.2f);
    EXPECT_TRUE(net.isInterstitialLoaded(ad));
    EXPECT_EQ(heard, (std::vector<std::string>{"i loaded"}));

    world.setTimeScale(0);
    net.showInterstitial(ad);
    ASSERT_TRUE(ads.overlay());
    EXPECT_EQ(heard.size(), 1u) << "no callback from inside the show";
    run(1);
    EXPECT_TRUE(pressClose());
    EXPECT_TRUE(ads.overlay()) << "the close button counts down first";
    run(2.1f);
    EXPECT_TRUE(pressClose());
    EXPECT_FALSE(ads.overlay());
    run(kStep);
    EXPECT_EQ(heard, (std::vector<std::string>{"i loaded", "i opened", "i closed"}));
}

}  // namespace
