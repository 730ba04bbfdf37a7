// The main menu's entrance tweens and the slide of interface elements, which runs on real time.
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "menus/ButtonSlideAnimation.h"

namespace {

using fwtest::kMain;
using fwtest::MenuHarness;

// Counts time in whole frames of 0.02 s and looks from both sides: a move that is there too early
// fails as much as one that is late.
TEST(MenuTweens, EachElementEndsOnItsShiftedMarkerAtItsDuration) {
    struct Move {
        const char* element;
        const char* marker;
        double seconds;
    };
    const Move moves[] = {
        {"PlayButton", "PlayMarker", 1.3},         {"MoreApps", "MoreMarker", 1.7},
        {"RemoveAds", "RemoveAdsMarker", 1.5},     {"RateUs", "RateUsMarker", 1.9},
        {"LeaderBoard", "LeaderBoardMarker", 2.0}, {"Logo", "LogoMarker", 2.5}};
    const float step = 0.02f;
    MenuHarness h(FW_ASSET_DIR, step);
    ASSERT_TRUE(h.load("MyMenu"));
    std::vector<fw::Vec2> markers;
    // Read before any frame runs, because the first frame shifts each marker by -2 in x; the loop
    // after it compares with these places.
    for (const Move& m : moves) markers.push_back(h.anchored(kMain + m.marker));
    h.runFrames(1);  // the first frame starts the moves; they step from the next one
    for (size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(moves[i].element);
        EXPECT_EQ(h.anchored(kMain + moves[i].marker), markers[i] + fw::Vec2(-2, 0));
    }
    // Within a frame of its duration each move arrives: not a frame before, by a frame after.
    for (int frame = 1; frame <= 130; ++frame) {
        // 130 frames are 2.6 s, just past the longest move, the logo's 2.5 s.
        h.runFrames(1);
        const double elapsed = frame * static_cast<double>(step);
        for (const Move& m : moves) {
            // Leaves out the frame that falls on the duration itself, where rounding decides.
            // PlayButton's 1.3 s is frame 65, so frame 64 (1.28 s) must not be there yet and frame
            // 66 (1.32 s) must be.
            if (std::abs(elapsed - m.seconds) < step / 2) continue;
            const fw::Vec2 at = h.anchored(kMain + m.element);
            const bool arrived = glm::length(at - h.anchored(kMain + m.marker)) < 1e-3f;
            EXPECT_EQ(arrived, elapsed > m.seconds) << m.element << " at " << elapsed << " s";
        }
    }
    EXPECT_EQ(h.world.timeScale(), 1);
}

TEST(MenuTweens, TheMoveEasesInSlowlyFirst) {
    MenuHarness h(FW_ASSET_DIR, 0.1f);
    ASSERT_TRUE(h.load("MyMenu"));
    const fw::Vec2 from = h.anchored(kMain + "Logo");
    h.runFrames(1);
    const fw::Vec2 to = h.anchored(kMain + "LogoMarker");
    h.runFrames(13);  // 1.3 s of 2.5: t = 0.52, eased 1 - sqrt(1 - t^2) = 0.146
    // The share of the way covered, in y alone, so the marker's shift in x does not enter. A
    // linear move would give 0.52 here.
    const float fraction = (h.anchored(kMain + "Logo").y - from.y) / (to.y - from.y);
    EXPECT_NEAR(fraction, 1 - std::sqrt(1 - 0.52 * 0.52), 1e-3);
}

// Left waits for a call to Animate, Top for Left to end, and Stuck for Never, which nothing
// starts. Left has no actWhenEnabled, which the last test relies on.
const char* kSlides = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Left", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [200, -50]}},
      {"type": "ButtonSlideAnimation", "fields": {"slideFrom": "Left"}}]},
    {"name": "Top", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [0, 100]}},
      {"type": "ButtonSlideAnimation", "fields": {"slideFrom": "Top", "actWhenEnabled": true,
        "playWhenThisEnds": {"object": "Canvas/Left"}}}]},
    {"name": "Stuck", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [0, 0]}},
      {"type": "ButtonSlideAnimation", "fields": {"slideFrom": "Buttom", "actNow": true,
        "playWhenThisEnds": {"object": "Canvas/Never"}}}]},
    {"name": "Never", "components": [{"type": "UiRect"},
      {"type": "ButtonSlideAnimation", "fields": {"slideFrom": "Right"}}]}]}]})";

// Dereferences without a check: the name must be a child of Canvas that carries the slide.
ButtonSlideAnimation& slide(MenuHarness& h, const std::string& name) {
    return *h.find("Canvas/" + name)->component<ButtonSlideAnimation>();
}

TEST(MenuSlides, ParkedOffScreenThenInOnRealTimeWhilePausedThenChainedAfterIt) {
    MenuHarness h(FW_ASSET_DIR, 0.02f);
    ASSERT_TRUE(h.loadText(kSlides));
    // Paused for the whole test: a slide that ran on scaled time would not move at all.
    h.world.setTimeScale(0);
    h.runFrames(1);
    // The first frame parks each element 1000 units out to the side or 500 up or down and keeps
    // its other coordinate, as Left keeps y = -50.
    EXPECT_EQ(h.anchored("Canvas/Left"), fw::Vec2(-1000, -50));
    EXPECT_EQ(h.anchored("Canvas/Top"), fw::Vec2(0, 500));
    EXPECT_EQ(h.anchored("Canvas/Never"), fw::Vec2(1000, 0));
    EXPECT_EQ(h.anchored("Canvas/Stuck"), fw::Vec2(0, -500));

    slide(h, "Left").Animate();
    h.runFrames(19);  // 0.38 s: 1200 units at 3000 a second need 0.4 s
    EXPECT_FALSE(slide(h, "Left").endedAnimation);
    EXPECT_EQ(h.anchored("Canvas/Top"), fw::Vec2(0, 500));  // waits for Left
    // After 19 frames Left has covered 1140 of its 1200 units; the twentieth brings the last 60.
    h.runFrames(1);
    EXPECT_TRUE(slide(h, "Left").endedAnimation);
    EXPECT_EQ(h.anchored("Canvas/Left"), fw::Vec2(200, -50));  // exactly there
    EXPECT_FALSE(slide(h, "Left").enabled());                  // done for good

    h.runFrames(7);  // 400 units: 0.14 s
    EXPECT_EQ(h.anchored("Canvas/Top"), fw::Vec2(0, 100));
    EXPECT_TRUE(slide(h, "Top").enabled());                    // ready for the next showing
    EXPECT_EQ(h.anchored("Canvas/Stuck"), fw::Vec2(0, -500));  // its predecessor never ends

    // Shown again, the element slides in again from its parked place.
    h.find("Canvas/Top")->setActive(false);
    h.find("Canvas/Top")->setActive(true);
    // No frame has run since the switch, so the activation itself parks the element. Left has
    // ended already, and eight frames (0.16 s, up to 480 units) cover the 400.
    EXPECT_EQ(h.anchored("Canvas/Top"), fw::Vec2(0, 500));
    h.runFrames(8);
    EXPECT_EQ(h.anchored("Canvas/Top"), fw::Vec2(0, 100));
}

TEST(MenuSlides, WithoutActWhenEnabledAShowingAgainLeavesTheElementWhereItIs) {
    MenuHarness h(FW_ASSET_DIR, 0.02f);
    ASSERT_TRUE(h.loadText(kSlides));
    h.runFrames(1);
    slide(h, "Left").Animate();
    // 0.5 s, more than the 0.4 s the slide needs, so Left has ended before it is hidden.
    h.runFrames(25);
    h.find("Canvas/Left")->setActive(false);
    h.find("Canvas/Left")->setActive(true);
    h.runFrames(1);
    EXPECT_EQ(h.anchored("Canvas/Left"), fw::Vec2(200, -50));
}

}  // namespace
