// The sandbox networks on a World of their own, stepped by hand at a fixed real step: fill and
// failure by the settings and the seed, latency, callbacks at the start of a frame, the close
// countdown on real time, the rewarded video's payment, and callbacks whose owner is gone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/CallbackInterstitialNetwork.h"
#include "ads/DefaultAdNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "input/InputState.h"
#include "log/Log.h"
#include "scene/Describe.h"
#include "scene/World.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/ClearOfReserved.h"
#include "ui/Rect.h"
#include "ui/UiRect.h"
#include "ui/UiSystem.h"

namespace {

// A fiftieth of a second, so run(1) is 50 frames and run(1.1f) is 55. The waits below are picked
// against it, often one step past a limit.
constexpr float kStep = 0.02f;

// Owns ads as a game component would, and notes what reached it and in which frame phase.
class Listener : public fw::Behaviour {
    FW_BEHAVIOUR(Listener)
  public:
    // Written by the callbacks of ads this component owns, so the list ends with the component.
    // Tests that must read it afterwards use the fixture's own list instead.
    std::vector<std::string> heard;
    int pokes = 0;
    void poke() { ++pokes; }
    bool loaded = false;
    bool loadedSeenByUpdate = false;
    // -1 until a callback stores the frame number in which it ran.
    long long loadedFrame = -1;

  protected:
    void onFrame(const fw::FrameTime&) override {
        // Latches once an update finds loaded already set. By itself that only proves the callback
        // came before some update; a test must stop in the very frame of the callback to prove it
        // came before that frame's update.
        if (loaded && !loadedSeenByUpdate) loadedSeenByUpdate = true;
    }
};

FW_DEFINE_BEHAVIOUR(Listener)
void Listener::describe(fw::Describe<Listener>& d) {
    d.method("poke", &Listener::poke);
}

struct Ads : ::testing::Test {
    // Members are destroyed in reverse order, so being declared before world is what lets ui
    // outlive it. Keep the two in this order.
    fw::UiSystem ui;  // outlives the World; a test that wants it sets it as the World's service
    fw::World world;
    // Bound while the fixture is built, so it has to stay below world.
    fw::AdNetworks& ads = fw::AdNetworks::of(world);
    std::vector<std::string> heard;  // what reached owners that are not Listeners

    // Every test starts with loads that fill after exactly one second; a test wanting other odds
    // or latencies calls configure again.
    Ads() { configure(fw::AdFill::Always); }

    // Equal latency bounds leave nothing to draw, which makes the load time exact. The three
    // overlay times are fixed for all tests: an interstitial can close after 3 s, a video runs 6 s
    // and can close after 2 s, so closing early and watching to the end are told apart.
    void configure(fw::AdFill fill, float latencyMin = 1.0f, float latencyMax = 1.0f,
                   uint64_t seed = 1, float fillRate = 0.5f) {
        fw::AdSettings s;
        s.sandbox.fill = fill;
        s.sandbox.fillRate = fillRate;
        s.sandbox.seed = seed;
        s.sandbox.latencyMin = latencyMin;
        s.sandbox.latencyMax = latencyMax;
        s.sandbox.closeAfter = 3;
        s.sandbox.videoSeconds = 6;
        s.sandbox.videoCloseAfter = 2;
        ads.configure(s);
    }
    void run(float seconds) {
        // The added half rounds to the nearest frame count. Without it a quotient that lands just
        // under 55 would be cut to 54, and a test would stop a frame short.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i)
            world.runFrame(kStep);
    }
    // Each event appends one line, so a test compares what happened and in which order with a
    // single vector. The list is held by reference and must outlive the ad's last callback; who is
    // copied, because callers pass temporaries.
    static fw::AdEvents listen(std::vector<std::string>& out, const std::string& who) {
        return {.loaded = [&out, who] { out.push_back(who + " loaded"); },
                .failedToLoad =
                    [&out, who](const std::string& why) { out.push_back(who + " failed: " + why); },
                .opened = [&out, who] { out.push_back(who + " opened"); },
                .closed = [&out, who] { out.push_back(who + " closed"); },
                .leftApplication = {}};
    }
    // The world owns the component, so the reference is good only until its object is destroyed or
    // its scene is left.
    Listener& listener(const char* name = "Owner") {
        return world.createObject(name).addComponent<Listener>();
    }
    // Presses the overlay's close button by its path, as a script or the bot does.
    bool pressClose() {
        // True means an active button was found and pressed, not that the ad closed: during the
        // countdown this returns true and the overlay stays. Tests check ads.overlay() for the
        // outcome.
        fw::SceneObject* close = world.findPath(fw::AdNetworks::kCloseButtonPath);
        if (!close || !close->activeInScene()) return false;
        close->component<fw::Button>()->press();
        return true;
    }
    // A request-network interstitial of the owner, loaded and ready.
    fw::AdObjectId readyInterstitial(fw::Handled& owner, std::vector<std::string>& out) {
        fw::RequestAdNetwork& net = ads.request();
        const fw::AdObjectId ad = net.createInterstitial(owner, "unit", listen(out, "i"));
        net.loadInterstitial(ad, {});
        // 55 frames carry the load just past its one second of latency. Time passes for every
        // other ad of the test as well, and "i loaded" is added to out.
        run(1.1f);
        // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns an id.
        EXPECT_TRUE(net.isInterstitialLoaded(ad));
        return ad;
    }
};

TEST_F(Ads, AnInterstitialLoadsAfterItsLatencyShowsAndClosesUnderTimeScaleZero) {
    fw::SceneObject& owner = world.createObject("Owner");
    fw::RequestAdNetwork& net = ads.request();
    const fw::AdObjectId ad = net.createInterstitial(owner, "unit", listen(heard, "i"));
    net.loadInterstitial(ad, {});
    // 45 frames, 0.9 s, end short of the one second latency; the 10 frames of the next run bring
    // it to 1.1 s.
    run(0.9f);
    EXPECT_FALSE(net.isInterstitialLoaded(ad));
    run(0.2f);
    EXPECT_TRUE(net.isInterstitialLoaded(ad));
    EXPECT_EQ(heard, (std::vector<std::string>{"i loaded"}));

    world.setTimeScale(0);  // a paused game still counts its ad down
    net.showInterstitial(ad);
    ASSERT_TRUE(ads.overlay());
    EXPECT_EQ(ads.overlay()->network, "RequestAdNetwork");
    EXPECT_EQ(ads.overlay()->placement, "unit");
    EXPECT_EQ(heard.size(), 1u) << "no callback from inside the show";
    // Showing uses the load up at once, before the ad has closed.
    EXPECT_FALSE(net.isInterstitialLoaded(ad));
    run(1);
    // The press finds the button and returns true, yet after 1 s of the 3 s countdown it closes
    // nothing, which leaves closeIn at 2.
    EXPECT_TRUE(pressClose());
    EXPECT_TRUE(ads.overlay()) << "the close button counts down first";
    EXPECT_NEAR(ads.overlay()->closeIn, 2, 1e-3);
    // With the second already run this makes 3.02 s, one frame past the countdown.
    run(2.02f);
    EXPECT_TRUE(pressClose());
    EXPECT_FALSE(ads.overlay());
    // The press empties overlay() immediately, but callbacks wait for a frame. This one delivers
    // "i closed", and after it nothing is left at the overlay's path.
    run(kStep);
    EXPECT_EQ(world.findPath(fw::AdNetworks::kOverlayRoot), nullptr) << "taken down";
    EXPECT_EQ(heard, (std::vector<std::string>{"i loaded", "i opened", "i closed"}));
    EXPECT_FALSE(net.isInterstitialLoaded(ad)) << "a new request loads the next one";
}

TEST_F(Ads, TheKeysCloseTheAdOnceItCanCloseAndPressNothingUnderIt) {
    fw::InputState input;
    world.setService(&input);
    // A full tap: the press and the release each get a frame of their own, so every call also
    // moves the countdown on by 0.04 s.
    const auto key = [&](const char* name) {
        input.beginFrame();
        input.keyDown(name);
        world.runFrame(kStep);
        input.beginFrame();
        input.keyUp(name);
        world.runFrame(kStep);
        input.beginFrame();
    };
    Listener& owner = listener();
    const fw::AdObjectId ad = readyInterstitial(owner, owner.heard);
    fw::SceneObject& hud = world.createObject("Hud");
    hud.addComponent<fw::Canvas>();
    fw::Button& ok = world.createObject("Ok", &hud).addComponent<fw::Button>();
    // Bound to the same key that closes the ad, on a button made before the overlay. The one made
    // after it further down uses the key too, so neither order of creation may let the press
    // through.
    ok.keys = {"Return"};
    ok.onPress.push_back({fw::Ref<fw::Behaviour>(owner), "poke", {}});
    ads.request().showInterstitial(ad);
    // The level loads under the ad: its buttons come after the overlay's.
    fw::SceneObject& late = world.createObject("LateHud");
    late.addComponent<fw::Canvas>();
    fw::Button& next = world.createObject("Next", &late).addComponent<fw::Button>();
    next.keys = {"Return"};
    next.onPress.push_back({fw::Ref<fw::Behaviour>(owner), "poke", {}});
    key("Return");
    EXPECT_TRUE(ads.overlay()) << "not before the countdown's end";
    // Together with the tap before it this is 3.04 s, just over the 3 s countdown.
    run(3);
    key("Return");
    EXPECT_FALSE(ads.overlay());
    EXPECT_EQ(owner.pokes, 0) << "the key that closed the ad pressed nothing under it";
    key("Return");
    // One poke from each of the two buttons, which shows that both were live and had been held
    // back only by the ad.
    EXPECT_EQ(owner.pokes, 2) << "with the ad gone the keys reach the game again";
}

TEST_F(Ads, FillFollowsTheSettingsAndASeedRepeatsItsDraws) {
    // Per fill setting: the loads of 200 interstitials that fill.
    const auto filled = [&](fw::AdFill fill, uint64_t seed) {
        configure(fill, 0.1f, 0.4f, seed);
        fw::SceneObject& owner = world.createObject("Owner");
        std::vector<std::string> out;
        std::vector<fw::AdObjectId> made;
        for (int i = 0; i < 200; ++i) {
            made.push_back(ads.request().createInterstitial(owner, "unit", listen(out, "i")));
            ads.request().loadInterstitial(made.back(), {});
        }
        // Longer than the largest latency of 0.4 s, so each load has been answered before the
        // pattern is read.
        run(0.5f);
        std::vector<bool> pattern;
        for (fw::AdObjectId id : made) pattern.push_back(ads.request().isInterstitialLoaded(id));
        EXPECT_EQ(out.size(), 200u) << "one answer per load";
        // The callbacks write into out, which ends with this call. Destroying the owner and
        // running a frame releases its ads first, and leaves no loaded ones behind for the next
        // call.
        owner.destroy();
        run(kStep);
        return pattern;
    };
    const auto count = [](const std::vector<bool>& v) {
        return std::count(v.begin(), v.end(), true);
    };
    EXPECT_EQ(count(filled(fw::AdFill::Always, 1)), 200);
    EXPECT_EQ(count(filled(fw::AdFill::Never, 1)), 0);
    const std::vector<bool> seven = filled(fw::AdFill::Mix, 7);
    EXPECT_EQ(filled(fw::AdFill::Mix, 7), seven) << "the same seed fills the same loads";
    EXPECT_NE(filled(fw::AdFill::Mix, 8), seven);
    // 100 of 200 are expected, with a standard deviation of about 7, so the limits lie some four
    // deviations away. As the seed is fixed, the count does not change from run to run either.
    EXPECT_GT(count(seven), 70);  // a fill rate of one half
    EXPECT_LT(count(seven), 130);
}

TEST_F(Ads, AFailedLoadSaysWhyAndEachLatencyIsDrawnBetweenItsBounds) {
    configure(fw::AdFill::Never, 0.5f, 1.5f);
    fw::SceneObject& owner = world.createObject("Owner");
    std::vector<std::string> out;
    // Two reasons for failure side by side: the first load has a unit and meets the Never setting,
    // the second has an empty unit name and is told so instead.
    ads.request().loadInterstitial(
        ads.request().createInterstitial(owner, "unit", listen(out, "a")), {});
    ads.request().loadInterstitial(ads.request().createInterstitial(owner, "", listen(out, "b")),
                                   {});
    // 24 frames, one short of the 0.5 s minimum. The 52 frames that follow make 1.52 s, one past
    // the 1.5 s maximum.
    run(0.48f);
    EXPECT_TRUE(out.empty()) << "nothing answers before the shortest latency";
    run(1.04f);
    EXPECT_EQ(out,
              (std::vector<std::string>{"a failed: No fill", "b failed: No ad unit identifier"}))
        << "every load is answered by the longest latency";

    configure(fw::AdFill::Mix, 0.5f, 1.5f, 3, 1.0f);
    std::vector<double> answeredAt;
    for (int i = 0; i < 50; ++i) {
        // No handlers are given; the answer times are read from the falls in pendingCount instead.
        const fw::AdObjectId id = ads.request().createInterstitial(owner, "unit", {});
        ads.request().loadInterstitial(id, {});
    }
    const double start = world.time().realTime;
    size_t before = ads.pendingCount();
    double first = 0, last = 0;
    // Three seconds is twice the longest latency, so a load that was never answered ends the loop
    // and does not hang the test.
    while (ads.pendingCount() > 0 && world.time().realTime - start < 3) {
        world.runFrame(kStep);
        // Zero stands for "not seen yet". That works because a frame has always run before the
        // subtraction, so a real time of answer is above zero. last is simply overwritten at each
        // fall and keeps the final one.
        if (ads.pendingCount() < before && first == 0) first = world.time().realTime - start;
        if (ads.pendingCount() < before) last = world.time().realTime - start;
        before = ads.pendingCount();
    }
    EXPECT_GE(first, 0.5 - 1e-6);
    // Answers come only at frames, so one may be noticed up to a step after it was due.
    EXPECT_LE(last, 1.5 + kStep);
    EXPECT_GT(last - first, 0.5) << "latencies spread over the range";
}

TEST_F(Ads, CallbacksComeAtTheStartOfAFrameBeforeTheFrameUpdates) {
    Listener& owner = listener();
    fw::RequestAdNetwork& net = ads.request();
    const fw::AdObjectId ad = net.createInterstitial(owner, "unit", {.loaded = [&owner, this] {
                                                         owner.loaded = true;
                                                         owner.loadedFrame = world.time().frame;
                                                     }});
    net.loadInterstitial(ad, {});
    run(1.1f);
    ASSERT_TRUE(owner.loaded);
    EXPECT_TRUE(owner.loadedSeenByUpdate) << "the frame's updates see what its callbacks did";
    // In the frame it arrived, before any update: the update of that frame already saw it.
    owner.loaded = false;
    owner.loadedSeenByUpdate = false;
    net.loadInterstitial(ad, {});
    long long updatesBefore = -1;
    // Stops right after the frame that delivered the callback. The flag read below can therefore
    // only have been set by that frame's own update, which the longer run above could not show.
    while (!owner.loaded) {
        updatesBefore = world.time().frame;
        world.runFrame(kStep);
    }
    // The frame counter has already moved on when callbacks run, so the callback belongs to the
    // frame now starting and not to the one before.
    EXPECT_EQ(owner.loadedFrame, updatesBefore + 1);
    EXPECT_TRUE(owner.loadedSeenByUpdate);
}

TEST_F(Ads, TheRewardedVideoPaysWhenWatchedToItsEndAndNotWhenClosedEarly) {
    Listener& owner = listener();
    fw::RequestAdNetwork& net = ads.request();
    // The handlers belong to the network's rewarded video and not to an ad id, so this one
    // subscription serves both loads below. It is made before the first load so that "loaded" is
    // heard.
    net.subscribeRewardedVideo(
        owner,
        {.loaded = [&] { owner.heard.push_back("loaded"); },
         .failedToLoad = {},
         .opened = [&] { owner.heard.push_back("opened"); },
         .started = [&] { owner.heard.push_back("started"); },
         .rewarded = [&](const fw::AdReward& r) { owner.heard.push_back("rewarded " + r.type); },
         .closed = [&] { owner.heard.push_back("closed"); },
         .leftApplication = {}});
    net.loadRewardedVideo({}, "rewarded-unit");
    run(1.1f);
    ASSERT_TRUE(net.isRewardedVideoLoaded());
    world.setTimeScale(0);
    net.showRewardedVideo();
    ASSERT_TRUE(ads.overlay());
    EXPECT_TRUE(ads.overlay()->rewarded);
    // 105 frames pass the 2 s after which it may be closed and leave almost 4 s unwatched. The
    // list below goes from started to closed with no reward.
    run(2.1f);  // skippable after 2 s, the video runs 6 s
    EXPECT_TRUE(pressClose());
    run(kStep);
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"loaded", "opened", "started", "closed"}));

    owner.heard.clear();
    net.loadRewardedVideo({}, "rewarded-unit");
    // The time scale is still 0 here, so the load's latency runs on real time just as the overlay
    // does.
    run(1.1f);
    net.showRewardedVideo();
    // 301 frames, one past the video's 6 s; the time left stops at exactly 0 and does not go below
    // it.
    run(6.02f);
    EXPECT_EQ(ads.overlay()->videoLeft, 0);
    EXPECT_TRUE(pressClose());
    run(kStep);
    // The reward is delivered before the close, so a handler of closed can already count on it.
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"loaded", "opened", "started",
                                                     "rewarded coins", "closed"}));
}

TEST_F(Ads, ACallbackForADestroyedOwnerIsDroppedAndItsAdReleased) {
    Listener* owner = &listener();
    fw::RequestAdNetwork& net = ads.request();
    // The handler writes into the owner: delivered after its end, it would write freed memory.
    const fw::AdObjectId ad =
        net.createInterstitial(*owner, "unit", {.loaded = [owner] { owner->loaded = true; }});
    net.loadInterstitial(ad, {});
    net.subscribeRewardedVideo(*owner, {.loaded = [owner] { owner->loaded = true; }});
    net.loadRewardedVideo({}, "r");
    // Halfway through the one second latency: both loads are still pending when their owner is
    // destroyed. The next run goes well past the moment they would have been answered.
    run(0.5f);
    owner->object().destroy();
    run(1);
    EXPECT_EQ(ads.pendingCount(), 0u);
    EXPECT_FALSE(net.isInterstitialLoaded(ad)) << "released with its owner";
    net.showInterstitial(ad);  // an id kept past its release names nothing
    EXPECT_FALSE(ads.overlay());
}

TEST_F(Ads, AnOverlayShownInTheFrameOfASceneLoadStaysOverTheNextSceneUntilClosed) {
    // Any name yields a scene holding one object of that name, so both loads work without files.
    world.setSceneSource([](std::string_view name) -> std::optional<std::string> {
        return std::string(R"({"objects": [{"name": ")") + std::string(name) + R"("}]})";
    });
    ASSERT_TRUE(world.loadSceneNow("Level"));
    Listener& owner = listener();  // a component of the scene that goes
    const fw::AdObjectId ad = readyInterstitial(owner, owner.heard);
    const auto heardBefore = owner.heard;
    // One press: the ad shows and the menu is requested.
    ads.request().showInterstitial(ad);
    world.loadScene("Menu");
    // The requested load takes place within this frame. The listener goes with its scene, so
    // neither owner nor its heard may be read from here on.
    run(kStep);
    ASSERT_EQ(world.sceneName(), "Menu");
    ASSERT_TRUE(ads.overlay()) << "the overlay belongs to the service, not to the scene";
    EXPECT_NE(world.findPath(fw::AdNetworks::kCloseButtonPath), nullptr);
    // With the frame above this is 3.02 s since the show: the countdown went on across the change
    // of scene.
    run(3);
    EXPECT_TRUE(pressClose());
    run(kStep);
    EXPECT_FALSE(ads.overlay());
    EXPECT_EQ(world.findPath(fw::AdNetworks::kOverlayRoot), nullptr);
}

// As the request controller does at every show: the interstitial on screen is let go at once and
// the next one made in its slot. The ad stays up until closed, the game's time runs again at
// its close, the close reaches no one (the successor is another ad), and the log says so once.
TEST_F(Ads, AnInterstitialLetGoWhileItShowsClosesForNoOneAndItsSuccessorWorks) {
    const fwtest::LogCapture log;
    fw::SceneObject& owner = world.createObject("Owner");
    fw::RequestAdNetwork& net = ads.request();
    std::vector<std::string> next;
    const fw::AdObjectId shown = readyInterstitial(owner, heard);
    net.showInterstitial(shown);
    net.destroyInterstitial(shown);
    const fw::AdObjectId successor = net.createInterstitial(owner, "unit", listen(next, "next"));
    // The new id shares the index of an ad that is still on screen, which is the case where a
    // close could be handed to the wrong ad.
    ASSERT_EQ(successor.index, shown.index) << "the slot is used again";
    net.loadInterstitial(successor, {});
    // Covers two waits at once: the successor's 1 s load and the 3 s countdown of the ad on
    // screen.
    run(3.02f);
    ASSERT_TRUE(ads.overlay());
    EXPECT_TRUE(world.clock().held());
    EXPECT_TRUE(pressClose());
    run(kStep);
    EXPECT_FALSE(ads.overlay());
    EXPECT_FALSE(world.clock().held()) << "the game's time runs again";
    EXPECT_EQ(heard, (std::vector<std::string>{"i loaded"})) << "nothing after it was let go";
    EXPECT_EQ(next, (std::vector<std::string>{"next loaded"}));
    EXPECT_EQ(log.count("'unit' closed; the game had already let go of it"), 1);
    // The line matched above contains these words too, so a count of one here means no other line
    // speaks of letting go.
    EXPECT_EQ(log.count("let go"), 1);
    net.showInterstitial(successor);
    run(3.02f);
    EXPECT_TRUE(pressClose());
    run(kStep);
    EXPECT_EQ(next, (std::vector<std::string>{"next loaded", "next opened", "next closed"}));
}

TEST_F(Ads, OneOverlayAtATimeAndASecondShowKeepsItsAdLoaded) {
    fw::SceneObject& owner = world.createObject("Owner");
    const fw::AdObjectId first = readyInterstitial(owner, heard);
    const fw::AdObjectId second = readyInterstitial(owner, heard);
    ads.request().showInterstitial(first);
    // Refused while the first is up. The ad is not used up by the attempt, so it can be shown
    // later without a new load.
    ads.request().showInterstitial(second);
    EXPECT_TRUE(ads.request().isInterstitialLoaded(second));
    run(3.02f);
    pressClose();
    // No frame runs between the close and this show: the screen is free as soon as the button is
    // pressed.
    ads.request().showInterstitial(second);
    EXPECT_TRUE(ads.overlay());
}

TEST_F(Ads, TheCallbackNetworkCallsItsRegisteredOwnerOnly) {
    Listener& owner = listener();
    fw::CallbackInterstitialNetwork& net = ads.callback();
    net.initialise();
    const auto callbacks = [&](std::vector<std::string>& out) {
        return fw::CallbackAdCallbacks{
            .didLoad = [&out] { out.push_back("load"); },
            .didFailWithError = [&out](const std::string&) { out.push_back("fail"); },
            .willLogImpression = [&out] { out.push_back("impression"); },
            .didClick = [&out] { out.push_back("click"); },
            .didClose = [&out] { out.push_back("close"); },
            .activityDestroyed = [&out] { out.push_back("activity destroyed"); }};
    };
    const fw::AdObjectId unregistered = net.createInterstitial("placement");
    // This ad has handlers and a load like the one below and lacks only the registration, so that
    // alone explains its silence.
    net.setCallbacks(unregistered, callbacks(heard));
    net.load(unregistered);
    const fw::AdObjectId ad = net.createInterstitial("placement");
    net.registerOwner(ad, owner);
    net.setCallbacks(ad, callbacks(owner.heard));
    net.load(ad);
    run(1.1f);
    EXPECT_TRUE(heard.empty()) << "an object with no owner registered gets no callbacks";
    net.show(ad);
    net.show(ad);  // once per load
    run(3.02f);
    EXPECT_TRUE(pressClose());
    run(kStep);
    // A single impression, although show was called twice, and no click, since nothing pressed the
    // ad itself.
    EXPECT_EQ(owner.heard,
              (std::vector<std::string>{"load", "impression", "close", "activity destroyed"}));
    net.dispose(ad);
    net.dispose(ad);  // twice: the second names nothing, logged
}

TEST_F(Ads, TheNetworksOwnAdsLoadTheirNextAfterAShow) {
    fw::CachedInterstitialNetwork& cached = ads.cached();
    cached.cacheInterstitial("Pause");
    fw::VideoAdNetwork& video = ads.video();
    video.initialise("12345", false);
    EXPECT_FALSE(video.initialised()) << "a game id is seven digits";
    video.initialise(ads.settings().ids.videoGameId, false);
    // Starting the network begins its first load by itself, and that takes the one second latency
    // like any other.
    EXPECT_FALSE(video.isReady());
    run(1.1f);
    EXPECT_TRUE(cached.hasInterstitial("Pause"));
    EXPECT_FALSE(cached.hasInterstitial("Main Menu"));
    EXPECT_TRUE(video.isReady());
    EXPECT_TRUE(video.isReady("rewardedVideo"));
    EXPECT_TRUE(ads.defaults().hasAd()) << "the default network loads from the start";

    cached.showInterstitial("Main Menu");  // nothing cached there: nothing shows
    EXPECT_FALSE(ads.overlay());
    cached.showInterstitial("Pause");
    EXPECT_EQ(ads.overlay()->network, "CachedInterstitialNetwork");
    run(3.02f);
    pressClose();
    // 3.02 s have passed since the show, three times the latency, and nothing is cached yet. So
    // the next load starts at the close and not at the show, and the 1.1 s below is enough for it.
    EXPECT_FALSE(cached.hasInterstitial("Pause"));
    run(1.1f);
    EXPECT_TRUE(cached.hasInterstitial("Pause"));

    video.show();
    EXPECT_TRUE(ads.overlay()->video);
    EXPECT_FALSE(ads.overlay()->rewarded);
    // A video can be closed after 2 s even when it pays nothing; the screen must be free before
    // the default network's ad can show.
    run(2.02f);
    pressClose();
    ads.defaults().showAd(fw::DefaultAdType::Automatic, "test");
    EXPECT_EQ(ads.overlay()->network, "DefaultAdNetwork");
}

TEST_F(Ads, TheSplashShowsOnceItLoads) {
    ads.defaults().showSplash();
    // The splash is asked for before its ad has arrived. The request is remembered, and the
    // overlay comes up without a second call.
    EXPECT_FALSE(ads.overlay());
    run(1.1f);
    ASSERT_TRUE(ads.overlay());
    EXPECT_EQ(ads.overlay()->placement, "splash");
}

TEST_F(Ads, TheBannerIsAStripAtItsEdgeThatKeepsClearOfTheControls) {
    world.setService(&ui);
    // Reserved edges are in pixels of the view, so the interface is laid out at 1920 by 1080
    // before they are read. The first figure is the bottom edge and the second the top.
    const auto reserved = [this] {
        ui.layout({1920, 1080});
        return ui.reservedEdges();
    };
    fw::SceneObject& owner = world.createObject("Owner");
    fw::RequestAdNetwork& net = ads.request();
    const fw::AdObjectId banner =
        net.createBanner(owner, "banner-unit", {}, fw::AdPosition::Bottom, listen(heard, "b"));
    net.loadBanner(banner, {});
    EXPECT_FALSE(ads.bannerRect());
    run(1.1f);
    ASSERT_TRUE(ads.bannerRect()) << "a banner shows by itself once loaded";
    fw::Rect r = *ads.bannerRect();
    EXPECT_EQ(r.size(), glm::vec2(640, 100));
    // (1920 - 640) / 2 = 640 from the left; y grows upwards, so 0 is the bottom edge.
    EXPECT_EQ(r.min, glm::vec2(640, 0)) << "centred at the bottom of the reference screen";
    // 100 for the strip and 8 for the gap.
    EXPECT_EQ(reserved(), (fw::ReservedEdges{108, 0})) << "its strip and its gap, in pixels";

    net.hideBanner(banner);
    run(kStep);
    EXPECT_FALSE(ads.bannerRect());
    EXPECT_EQ(reserved(), fw::ReservedEdges{});
    net.showBanner(banner);  // still loaded: back at once
    run(kStep);
    EXPECT_TRUE(ads.bannerRect());

    // A pedal in the strip's way, on a canvas of the game: the strip rises above it.
    fw::SceneObject& hud = world.createObject("Hud");
    hud.addComponent<fw::Canvas>();
    fw::SceneObject& pedal = world.createObject("Gas", &hud);
    fw::UiRect& rect = pedal.addComponent<fw::UiRect>();
    // Anchored at the bottom centre, the pedal covers x 1185 to 1335 on a canvas 1920 wide and y
    // 50 to 280. It meets the strip's x 640 to 1280, so the strip has to rise to 280 or more.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
    rect.size = {150, 230};
    rect.anchoredPosition = {300, 50};
    pedal.addComponent<fw::Button>();
    run(kStep);
    r = *ads.bannerRect();
    EXPECT_GE(r.min.y, 280) << "above the pedal";
    // Laid out clear of the reserved strip, the pedal leaves the strip at its edge.
    pedal.addComponent<fw::ClearOfReserved>();
    reserved();  // the interface's layout, which these frames do not run
    run(kStep);
    EXPECT_EQ(ads.bannerRect()->min.y, 0);
    EXPECT_GE(fw::canvasRectOf(pedal).min.y, 100);
    // By its own position the pedal would now cover y -150 to 80, across the strip's 0 to 100.
    // Without the component added above, the strip would have to move out of its way.
    rect.anchoredPosition = {300, -150};  // sliding in from below, through the strip
    run(kStep);
    EXPECT_EQ(ads.bannerRect()->min.y, 0) << "what keeps clear of the strip passes under it";

    // A top banner from another owner; the first goes with its owner.
    owner.destroy();
    fw::SceneObject& other = world.createObject("Other");
    const fw::AdObjectId top = net.createBanner(other, "banner-unit", {}, fw::AdPosition::Top, {});
    net.loadBanner(top, {});
    // Two frames are far less than the new banner's latency, so the empty rectangle checked next
    // can only mean that the first banner is gone.
    run(2 * kStep);  // the owner goes at the end of the first frame, its banner in the next
    EXPECT_FALSE(ads.bannerRect()) << "a banner ends with its owner";
    EXPECT_EQ(reserved(), fw::ReservedEdges{});
    run(1.1f);
    ASSERT_TRUE(ads.bannerRect());
    EXPECT_EQ(ads.bannerRect()->max.y, 1080);
    EXPECT_EQ(reserved(), (fw::ReservedEdges{0, 108}));
}

}  // namespace
