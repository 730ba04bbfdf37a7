// Leaving out what later opaque panels cover: which quads hide which, the pieces that stay and
// their local coordinates. That the frame comes out the same is shown in UiWindowTest.
#include <gtest/gtest.h>

#include <vector>

#include "ui/HiddenParts.h"

namespace fw {
namespace {

UiQuad plain(PixelRect r, std::uint8_t alpha = 255) {
    return UiQuad{r, r.min, r.max, {0, 0, 0, UiQuad::Plain}, {0, 1}, {10, 20, 30, alpha}};
}

// A rounded shape over all of r; its local coordinates are pixels from its centre.
UiQuad rounded(PixelRect r, float radius, UiQuad::Kind kind = UiQuad::Shape) {
    const glm::vec2 centre = (r.min + r.max) / 2.0f, half = (r.max - r.min) / 2.0f;
    return UiQuad{r,         r.min - centre,      r.max - centre, {half, radius, kind},
                  {0.5f, 1}, {200, 200, 200, 255}};
}

UiQuad glyph(PixelRect r) {
    return UiQuad{r,      {0.25f, 0.5f},       {0.75f, 1.0f}, {0, 0, 0, UiQuad::Glyph},
                  {0, 1}, {255, 255, 255, 255}};
}

float area(const PixelRect& r) {
    return (r.max.x - r.min.x) * (r.max.y - r.min.y);
}

float areaOf(const std::vector<UiQuad>& quads) {
    float sum = 0;
    for (const UiQuad& q : quads) sum += area(q.rect);
    return sum;
}

// Whether p lies in (or on the edge of) some quad of the list.
bool covered(const std::vector<UiQuad>& quads, glm::vec2 p) {
    for (const UiQuad& q : quads) {
        if (p.x >= q.rect.min.x && p.x <= q.rect.max.x && p.y >= q.rect.min.y &&
            p.y <= q.rect.max.y)
            return true;
    }
    return false;
}

TEST(HiddenParts, ABackdropUnderAPanelKeepsFourBandsWithTheirOwnLocalCoordinates) {
    // A dimmed backdrop (translucent, full view), a panel over its middle, a label on the panel.
    UiQuad backdrop = plain({{0, 0}, {1000, 800}}, 160);
    backdrop.localMin = {-500, -400};  // as a shape's would be: pixels from its centre
    backdrop.localMax = {500, 400};
    std::vector<UiQuad> quads = {backdrop, plain({{200, 100}, {800, 700}}),
                                 glyph({{300, 300}, {340, 340}})};
    HiddenParts hidden;
    EXPECT_FLOAT_EQ(hidden.drop(quads), 600.0f * 600.0f);

    ASSERT_EQ(quads.size(), 6u);  // four bands of the backdrop, the panel, the label
    EXPECT_EQ(quads[4].rect.min, glm::vec2(200, 100));
    EXPECT_EQ(quads[5].kind(), UiQuad::Glyph);
    EXPECT_FLOAT_EQ(areaOf({quads.begin(), quads.begin() + 4}), 1000.0f * 800 - 600.0f * 600);
    for (int i = 0; i < 4; ++i) {
        const UiQuad& band = quads[i];
        EXPECT_EQ(band.colour[3], 160);
        // Local coordinates stay what they were at the same place: position - (500, 400).
        EXPECT_EQ(band.localMin, band.rect.min - glm::vec2(500, 400));
        EXPECT_EQ(band.localMax, band.rect.max - glm::vec2(500, 400));
        EXPECT_FALSE(covered({band}, {500, 400})) << "a band reaches under the panel";
    }
    for (glm::vec2 p : {glm::vec2(100, 400), glm::vec2(900, 400), glm::vec2(500, 50),
                        glm::vec2(500, 750), glm::vec2(10, 10)}) {
        EXPECT_TRUE(covered({quads.begin(), quads.begin() + 4}, p)) << p.x << ", " << p.y;
    }
}

// Only a large, opaque, whole-coverage quad drawn later hides anything.
TEST(HiddenParts, WhatHidesNothing) {
    const PixelRect big{{0, 0}, {400, 400}};
    const PixelRect under{{100, 100}, {200, 200}};
    UiQuad radial = rounded(big, 20, UiQuad::Radial);
    struct Case {
        const char* what;
        std::vector<UiQuad> quads;
    } cases[] = {
        {"translucent panel", {plain(under), plain(big, 254)}},
        {"glyph", {plain(under), glyph(big)}},
        {"radial fill", {plain(under), radial}},
        {"small panel", {plain(under), plain({{100, 100}, {200, 200}})}},
        {"panel drawn first", {plain(big), plain(under)}},
    };
    HiddenParts hidden;
    for (Case& c : cases) {
        const std::vector<UiQuad> before = c.quads;
        EXPECT_EQ(hidden.drop(c.quads), 0.0f) << c.what;
        ASSERT_EQ(c.quads.size(), before.size()) << c.what;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(c.quads[i].rect.min, before[i].rect.min) << c.what;
            EXPECT_EQ(c.quads[i].rect.max, before[i].rect.max) << c.what;
        }
    }
}

// A rounded panel hides the cross its corners leave, a little inside its whole coverage: a
// quad in its middle goes, one in a corner stays whole, one across its edge keeps what sticks out.
TEST(HiddenParts, ARoundedPanelHidesOnlyWhereItsCoverageIsWhole) {
    const PixelRect panel{{0, 0}, {400, 300}};
    std::vector<UiQuad> quads = {plain({{150, 100}, {250, 200}}),  // middle
                                 plain({{2, 2}, {30, 30}}),        // corner, inside r = 40
                                 plain({{350, 100}, {450, 200}}),  // across the right edge
                                 rounded(panel, 40)};
    HiddenParts hidden;
    hidden.drop(quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].rect.min, glm::vec2(2, 2));
    EXPECT_EQ(quads[0].rect.max, glm::vec2(30, 30));
    // What is left of the one across the edge: from where the panel's coverage stops being
    // whole (half a pixel and the margin in from x = 400) to its own end.
    EXPECT_NEAR(quads[1].rect.min.x, 400 - 0.5f - 0.125f, 1e-4f);
    EXPECT_EQ(quads[1].rect.max, glm::vec2(450, 200));
    EXPECT_EQ(quads[2].kind(), UiQuad::Shape);
}

TEST(HiddenParts, AQuadCutByManyPanelsStopsAtTheCapAndStaysDrawn) {
    std::vector<UiQuad> quads = {plain({{0, 0}, {2000, 2000}}, 100)};
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const glm::vec2 at(200.0f * i + 20, 200.0f * j + 20);
            quads.push_back(plain({at, at + glm::vec2(150, 150)}));
        }
    }
    HiddenParts hidden;
    const float dropped = hidden.drop(quads);
    EXPECT_GT(dropped, 0.0f);
    EXPECT_LT(dropped, 100 * 150.0f * 150.0f);  // not every panel's share was cut out
    // Everything the backdrop showed between the panels is still drawn.
    EXPECT_TRUE(covered(quads, {10, 10}));
    EXPECT_TRUE(covered(quads, {1990, 1990}));
    EXPECT_TRUE(covered(quads, {185, 185}));
}

}  // namespace
}  // namespace fw
