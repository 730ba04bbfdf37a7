#include <cmath>

#include "UiFixture.h"
#include "ui/Canvas.h"
#include "ui/UiRect.h"

namespace fw {
namespace {

struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, size, position;
    Rect expected;  // in a 1920 x 1080 parent
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, PlaceTheElementInItsParent) {
    const AnchorCase& c = GetParam();
    UiRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.size = c.size;
    r.anchoredPosition = c.position;
    const Rect got = r.placeIn(Rect{{0, 0}, {1920, 1080}});
    EXPECT_NEAR(got.min.x, c.expected.min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, c.expected.min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, c.expected.max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, c.expected.max.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        AnchorCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {0, 0},
                   {{860, 490}, {1060, 590}}},
        AnchorCase{"centred_moved",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {-1000, 40},
                   {{-140, 530}, {60, 630}}},
        AnchorCase{"top_left_corner",
                   {0, 1},
                   {0, 1},
                   {0, 1},
                   {200, 200},
                   {48, -168},
                   {{48, 712}, {248, 912}}},
        AnchorCase{"bottom_right_corner",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {380, 150},
                   {-70, 70},
                   {{1470, 70}, {1850, 220}}},
        AnchorCase{
            "top_strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, 0}, {{0, 960}, {1920, 1080}}},
        AnchorCase{"stretched_with_margins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-40, -60},
                   {10, 0},
                   {{30, 30}, {1910, 1050}}},
        AnchorCase{"pivot_off_the_element",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {2, 0},
                   {100, 100},
                   {0, 0},
                   {{760, 540}, {860, 640}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScale, FollowsWidthHeightOrTheirBlendAndMapsPointsBothWays) {
    Canvas canvas;
    struct Case {
        glm::ivec2 view;
        float match;
        float scale;
    };
    for (const Case& c :
         {Case{{1280, 720}, 0.5f, 2.0f / 3}, Case{{3840, 2160}, 0.0f, 2.0f},
          Case{{1024, 768}, 0.0f, 1024.0f / 1920}, Case{{1024, 768}, 1.0f, 768.0f / 1080},
          // Twice as wide, half as tall: the blend keeps the reference size.
          Case{{3840, 540}, 0.5f, 1.0f}, Case{{0, 0}, 0.5f, 1.0f}}) {
        canvas.matchHeight = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.view), c.scale, 1e-4f) << c.view.x << "x" << c.view.y;
    }
    canvas.matchHeight = 0.5f;
    canvas.fitTo({1280, 720});
    EXPECT_NEAR(canvas.rect().max.x, 1920, 1e-3f);
    // The view's top left is the canvas's top left; y turns over.
    const glm::vec2 topLeft = canvas.toCanvas({0, 0});
    EXPECT_NEAR(topLeft.y, 1080, 1e-3f);
    const glm::vec2 back = canvas.toView(canvas.toCanvas({321, 654}));
    EXPECT_NEAR(back.x, 321, 1e-3f);
    EXPECT_NEAR(back.y, 654, 1e-3f);
    // A wider phone keeps the height and sees more canvas to the sides.
    canvas.matchHeight = 1;
    canvas.fitTo({2400, 1080});
    EXPECT_NEAR(canvas.rect().max.x, 2400, 1e-3f);
}

// The interface scale multiplies the canvas's scale; above 1 it stops where the canvas would
// hold less than its least room (its sides turned for a view taller than wide), never below 1.
TEST(CanvasScale, TheInterfaceScaleGrowsTheCanvasAsFarAsItsLeastRoomAllows) {
    struct Case {
        glm::ivec2 view;
        float interfaceScale;
        glm::vec2 minimumSize;
        glm::vec2 size;  // what the canvas holds then
    };
    const glm::vec2 none{0, 0}, screens = Canvas::kMinimumSize;
    for (const Case& c : {
             Case{{1280, 720}, 0.75f, screens, {2560, 1440}},
             Case{{1280, 720}, 1.5f, none, {1280, 720}},
             Case{{1280, 720}, 1.5f, screens, {1600, 900}},
             Case{{1280, 720}, 1.1f, screens, {1920 / 1.1f, 1080 / 1.1f}},
             Case{{720, 1280}, 1.5f, screens, {900, 1600}},
             // Less room than the least at 1 already: the scale stays 1, never below.
             Case{{1280, 720}, 1.5f, {2000, 1500}, {1920, 1080}},
         }) {
        Canvas canvas;
        canvas.minimumSize = c.minimumSize;
        canvas.fitTo(c.view, c.interfaceScale);
        EXPECT_NEAR(canvas.rect().max.x, c.size.x, 0.5f) << c.view.x << "x" << c.view.y;
        EXPECT_NEAR(canvas.rect().max.y, c.size.y, 0.5f) << c.view.x << "x" << c.view.y;
    }
    Canvas canvas;
    canvas.fitTo({1280, 720}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(canvas.rect().max.x, 1920, 1e-3f) << "a scale that is no number is 1";
}

}  // namespace
}  // namespace fw

namespace fwtest {
namespace {

class NestedRects : public UiFixture {};

// Parents place their children; an object without a rectangle of its own passes its parent's
// on; a slide moves the element and what is under it.
TEST_F(NestedRects, ChildrenFollowTheirParentsAndItsSlides) {
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "UiRect", "fields": {
             "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "size": [400, 300], "anchoredPosition": [100, 50]}}],
         "children": [{"name": "Group", "children": [
             {"name": "Corner", "components": [{"type": "UiRect", "fields": {
                  "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                  "size": [40, 30]}}]}]}]}]})");
    ui.layout(kView);
    EXPECT_EQ(fw::canvasRectOf(*world.findPath("Canvas/Panel/Group")),
              (fw::Rect{{100, 50}, {500, 350}}));
    auto& corner = component<fw::UiRect>("Canvas/Panel/Group/Corner");
    EXPECT_EQ(corner.rect(), (fw::Rect{{460, 320}, {500, 350}}));

    auto& panel = component<fw::UiRect>("Canvas/Panel");
    panel.setAnchoredPosition({-1000, 50});
    EXPECT_EQ(panel.getAnchoredPosition(), glm::vec2(-1000, 50));
    EXPECT_EQ(corner.rect(), (fw::Rect{{-640, 320}, {-600, 350}}));
}

// A strip reserved at the view's bottom or top edge (in view pixels, so in the units of each
// canvas's scale) moves the elements that keep clear of it, with their children, and the
// presses go where they are drawn; the others stay; a released strip gives the room back.
TEST_F(NestedRects, ElementsThatKeepClearOfAReservedStripAreLaidOutInWhatIsLeft) {
    load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "UiRect", "fields": {
             "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
             {"type": "ClearOfReserved"}],
         "children": [
             {"name": "Low", "components": [{"type": "UiRect", "fields": {
                  "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                  "size": [200, 80], "anchoredPosition": [0, 20]}}, {"type": "Button"}]},
             {"name": "High", "components": [{"type": "UiRect", "fields": {
                  "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                  "size": [200, 80], "anchoredPosition": [0, -20]}}, {"type": "Button"}]}]},
        {"name": "Backdrop", "components": [{"type": "UiRect", "fields": {
             "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}],
         "children": [{"name": "Box", "components": [{"type": "UiRect", "fields": {
             "size": [400, 200]}}, {"type": "ClearOfReserved"}]}]}]})");
    struct Case {
        fw::ReservedEdges pixels;
        float low, high, boxCentre;  // bottom of Low, top of High, Box's centre height
    };
    for (const Case& c : {Case{{100, 0}, 120, 1060, 590}, Case{{0, 150}, 20, 910, 465},
                          Case{{100, 150}, 120, 910, 515}, Case{{}, 20, 1060, 540}}) {
        SCOPED_TRACE(c.pixels.bottom + 1000 * c.pixels.top);
        ui.reserveEdges(c.pixels);
        ui.layout(kView);
        const fw::Rect low = component<fw::UiRect>("Canvas/Panel/Low").rect();
        EXPECT_FLOAT_EQ(low.min.y, c.low);
        EXPECT_FLOAT_EQ(component<fw::UiRect>("Canvas/Panel/High").rect().max.y, c.high);
        EXPECT_FLOAT_EQ(component<fw::UiRect>("Canvas/Backdrop/Box").rect().centre().y,
                        c.boxCentre);
        EXPECT_EQ(fw::canvasRectOf(*world.findPath("Canvas/Backdrop")),
                  (fw::Rect{{0, 0}, {1920, 1080}}));
        EXPECT_EQ(targetName(low.centre()), "Low");
    }
    // On a view twice the reference, a strip of 100 pixels is 50 canvas units.
    ui.reserveEdges({100, 0});
    ui.layout(kView * 2);
    EXPECT_FLOAT_EQ(component<fw::UiRect>("Canvas/Panel/Low").rect().min.y, 70);
}

}  // namespace
}  // namespace fwtest
