// The ads in a real window over level 1 (a virtual display the test starts): the banner over the
// HUD and clear of the pedals, an interstitial covering the paused level until its close button
// is clicked once its countdown is over, and the rewarded video. FW_KEEP_SHOTS=1 keeps the
// screenshots.
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "WindowRunner.h"
#include "ads/AdNetworks.h"
#include "ads/CachedInterstitialNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "scene/World.h"
#include "support/LevelOneWindowTest.h"
#include "ui/Canvas.h"
#include "ui/UiRect.h"
#include "ui/UiSystem.h"
#include "vehicle/PedalButtons.h"

namespace {

// 30 frames a second, so run(0.5f) is 15 frames and a click, which takes two, about 0.07 s.
constexpr float kFrame = 1.0f / 30;

// All three channels must be high, so a bright but coloured part of the level does not count as
// the strip.
bool isLight(const glm::vec3& c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
bool isDark(const glm::vec3& c) {
    return c.r < 0.2f && c.g < 0.2f && c.b < 0.25f;
}

class AdsWindow : public fwtest::LevelOneWindowTest {
  public:
    AdsWindow() : LevelOneWindowTest("ads_window") {}

  protected:
    void start() override {
        // The world has to exist before its networks can be configured, and they are configured
        // before the level opens, so nothing in it meets other settings.
        makeLevelWorld();
        fw::AdSettings settings;
        settings.sandbox = {.fill = fw::AdFill::Always,
                            .latencyMin = 0.2f,
                            .latencyMax = 0.2f,
                            .closeAfter = 2,
                            .videoSeconds = 4,
                            .videoCloseAfter = 1};
        fw::AdNetworks::of(*world_).configure(settings);
        // A fatal failure inside the call only leaves that call; the wrapper ends start as well,
        // before frames are run on a level that did not open.
        ASSERT_NO_FATAL_FAILURE(openLevelOne(1280, 720));
        run(1);
    }

    fw::AdNetworks& ads() { return fw::AdNetworks::of(*world_); }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) runner_->frame(kFrame);
    }
    // Climbs from the object itself to the nearest canvas. The object must have one at or above
    // it, as the loop has no other end.
    const fw::Canvas& canvasOf(const fw::SceneObject& o) {
        const fw::SceneObject* c = &o;
        while (!c->component<fw::Canvas>()) c = c->parent();
        return *c->component<fw::Canvas>();
    }
    // A canvas rectangle of the object's canvas in window pixels: top left, bottom right.
    std::pair<glm::vec2, glm::vec2> pixelsOf(const fw::SceneObject& o, const fw::Rect& r) {
        runner_->ui().layout(runner_->window().drawableSize());
        const fw::Canvas& canvas = canvasOf(o);
        // Canvas y grows upwards and window y downwards, so the top left pixel comes from the
        // smallest x and the largest y.
        return {canvas.toView({r.min.x, r.max.y}), canvas.toView({r.max.x, r.min.y})};
    }
    void click(glm::vec2 at) {
        // Press and release are sent in separate frames, so the interface sees the button go down
        // before it comes up.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            pushMouseButton(type, at);
            runner_->frame(kFrame);
        }
    }
    glm::vec2 closeButton() {
        // The overlay must be on screen, as the path is followed without a check.
        const fw::SceneObject& close = *world_->findPath(fw::AdNetworks::kCloseButtonPath);
        const auto [a, b] = pixelsOf(close, fw::canvasRectOf(close));
        return (a + b) / 2.0f;
    }
};

TEST_F(AdsWindow, TheBannerShowsOverTheHudAndClearOfEveryPedal) {
    fw::SceneObject& owner = world_->createObject("BannerOwner");
    fw::RequestAdNetwork& request = ads().request();
    request.loadBanner(request.createBanner(owner, "banner-unit", {}, fw::AdPosition::Bottom, {}),
                       {});
    run(0.5f);
    ASSERT_TRUE(ads().bannerRect());
    const fw::Rect banner = *ads().bannerRect();
    int pedals = 0;
    for (fw::PedalButtons* pedal : world_->findComponents<fw::PedalButtons>()) {
        ++pedals;
        const fw::Rect r = fw::canvasRectOf(pedal->object());
        // Rectangles that only touch count as apart.
        const bool apart = r.max.x <= banner.min.x || banner.max.x <= r.min.x ||
                           r.max.y <= banner.min.y || banner.max.y <= r.min.y;
        EXPECT_TRUE(apart) << pedal->object().name() << " under the banner";
    }
    // Keeps the loop above from passing merely because it found no pedals.
    EXPECT_GE(pedals, 3);
    const fwtest::Shot shot = shoot("banner");
    ASSERT_GT(shot.width, 0);
    const auto [a, b] = pixelsOf(*world_->findPath("AdBanner/Strip"), banner);
    EXPECT_GT(shot.share(a, b, isLight), 0.6f) << "the strip is drawn over the level";
}

TEST_F(AdsWindow, AnInterstitialCoversThePausedLevelUntilItsCloseButtonIsClicked) {
    ads().cached().cacheInterstitial("Pause");
    run(0.5f);
    world_->setTimeScale(0);
    ads().cached().showInterstitial("Pause");
    run(kFrame);
    const fwtest::Shot shot = shoot("interstitial");
    ASSERT_GT(shot.width, 0);
    EXPECT_GT(shot.share({0, 0}, {float(shot.width), float(shot.height)}, isDark), 0.5f);
    click(closeButton());
    EXPECT_TRUE(ads().overlay()) << "a click before the countdown's end does nothing";
    // 60 frames on top of the three already run since the show, so the 2 s countdown is over.
    run(2);
    click(closeButton());
    EXPECT_FALSE(ads().overlay());
    // Closing ends the ad's own hold on time and does not touch the scale the game had set.
    EXPECT_EQ(world_->timeScale(), 0) << "the level stays as it was, paused";
}

TEST_F(AdsWindow, TheRewardedVideoShowsItsProgress) {
    fw::RequestAdNetwork& request = ads().request();
    request.loadRewardedVideo({}, "rewarded-unit");
    run(0.5f);
    request.showRewardedVideo();
    run(2);
    const fwtest::Shot shot = shoot("rewarded");
    ASSERT_GT(shot.width, 0);
    ASSERT_TRUE(ads().overlay());
    // The video lasts 4 s and has run for 2; the tolerance leaves room for one frame of 0.033 s.
    EXPECT_NEAR(ads().overlay()->videoLeft, 2, 0.05);
}

}  // namespace
