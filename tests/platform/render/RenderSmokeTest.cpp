/*
 * Draws small scenes through the renderer and judges what comes back: pixel colours, picture
 * sizes, saved files and draw statistics. A test fills a DrawList, hands it to shoot() with a
 * camera, a Lighting and a scale, and compares the picture with colours worked out here from that
 * same Lighting. Statistics describe the latest shot, so they are read straight after it. The
 * tests that resize the window or make it fullscreen put it back before they end.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "render/Screenshot.h"
#include "support/DemoScene.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Each channel is compared by itself and the limit is inclusive. The default allows three steps of
// an 8-bit channel, about 0.012, which absorbs rounding in the picture.
bool near(const glm::vec3& a, const glm::vec3& b, float tolerance = 3.0f / 255.0f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

// What the world shader makes of an upward face of this colour in open light, before fog.
glm::vec3 litFromAbove(const glm::vec3& srgb, const Lighting& l) {
    // Light is multiplied in linear space, so colours are raised to 2.2 first and the product is
    // brought back with 1/2.2. A stored 0.5 counts as about 0.22 here.
    const glm::vec3 linear = glm::pow(srgb, glm::vec3(2.2f));
    // sunDirection is the way the light travels, so it is negated before the dot product with
    // straight up. A sun along (1, -1, 0) gives about 0.71, and one shining from below gives 0
    // instead of taking light away.
    const float sun = std::max(glm::dot(glm::vec3(0, 1, 0), -glm::normalize(l.sunDirection)), 0.f);
    const glm::vec3 light =
        glm::pow(l.sunColour, glm::vec3(2.2f)) * sun + glm::pow(l.ambientSky, glm::vec3(2.2f));
    return glm::pow(linear * light, glm::vec3(1 / 2.2f));
}

// The share of one row, from 0 to 1, that matches the colour within the default tolerance of
// near(). Row 0 is the top of the picture.
float shareOfRow(const fwtest::Shot& image, int y, const glm::vec3& colour) {
    int matching = 0;
    for (int x = 0; x < image.width; ++x)
        matching += near(image.at(glm::vec2(x, y)), colour) ? 1 : 0;
    return static_cast<float>(matching) / image.width;
}

// Looks at every second pixel of every second row, a quarter of the picture, and the factor 4 in
// the result makes up for it. In a 4 by 4 picture 4 pixels are tested, and if all match the share
// is 4 * 4 / 16 = 1. The test is a plain function pointer, so a lambda passed here must capture
// nothing.
float shareOf(const fwtest::Shot& image, bool (*test)(const glm::vec3&)) {
    int matching = 0;
    for (int y = 0; y < image.height; y += 2) {
        for (int x = 0; x < image.width; x += 2)
            matching += test(image.at(glm::vec2(x, y))) ? 1 : 0;
    }
    return 4.0f * matching / (image.width * image.height);
}

class RenderSmoke : public RenderTest {
  protected:
    // One box straight ahead: its front face fills the centre of the picture.
    glm::vec3 centreOfBox(const glm::vec3& scale, float distance) {
        DrawList list;
        list.add(renderer().primitive(Primitive::Box), glm::scale(glm::mat4(1), scale),
                 {0.2f, 0.4f, 0.8f, 1});
        const fwtest::Shot image =
            shoot(list, Camera::lookingAt({0, 0, distance}, {0, 0, 0}), Lighting{}, 1);
        // -1 lies outside the range of a colour, so a shot that failed cannot be taken for fog.
        return image.rgb.empty() ? glm::vec3(-1)
                                 : image.at(glm::vec2(image.width / 2, image.height / 2));
    }
};

TEST_F(RenderSmoke, DemoFarmShowsSkyAboveGroundWithTractorAndCrops) {
    DrawList list;
    fillDemoScene(list, renderer(), {});
    const Lighting lighting;
    const fwtest::Shot image = shoot(list, demoCamera(), lighting, 2);
    ASSERT_FALSE(image.rgb.empty());
    EXPECT_EQ(image.width, window().drawableSize().x * 2);
    EXPECT_EQ(image.height, window().drawableSize().y * 2);

    // Upright: the sky along the top, open ground along most of the bottom.
    EXPECT_GT(shareOfRow(image, 0, lighting.sky), 0.95f);
    // The expected colour leaves out fog and shadow, so half the row is enough: crops, tractor or
    // shade may cover the rest.
    EXPECT_GT(shareOfRow(image, image.height - 1, litFromAbove(kDemoGroundColour, lighting)), 0.5f);

    // Exact colours are collected, so a picture that is nearly flat yields a small set whatever
    // its colour is.
    std::set<std::tuple<int, int, int>> colours;
    // Steps over seven pixels at a time. The stride is a multiple of 3, which keeps i on a red
    // byte, and the i + 2 test keeps the blue byte inside the data.
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3 * 7) {
        colours.insert({image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]});
    }
    EXPECT_GT(colours.size(), 100u) << "the picture is nearly one flat colour";
    EXPECT_GT(
        shareOf(image, [](const glm::vec3& c) { return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f; }),
        0.003f)
        << "no red tractor to be seen";
    // Golden on the crops' sunlit sides, a darker gold on their shaded ones.
    EXPECT_GT(shareOf(image,
                      [](const glm::vec3& c) {
                          // Gold is told by its proportions more than by its brightness, so lit
                          // and shaded sides both count. (0.5, 0.4, 0.15) passes because 0.15 is
                          // under half of 0.4, while a grey fails on red having to exceed green.
                          return c.r > 0.45f && c.g > 0.35f && c.r > c.g && c.b < 0.5f * c.g;
                      }),
              0.03f)
        << "no golden crop field to be seen";
}

TEST_F(RenderSmoke, ScreenshotSizeIsTheWindowTimesTheScale) {
    DrawList list;
    fillDemoScene(list, renderer(), {2, 2, 0});
    const glm::ivec2 window = RenderTest::window().drawableSize();
    for (int scale : {1, 3}) {
        const fwtest::Shot image = shoot(list, demoCamera(), Lighting{}, scale);
        EXPECT_EQ(image.width, window.x * scale) << "scale " << scale;
        EXPECT_EQ(image.height, window.y * scale) << "scale " << scale;
    }
    // Just outside the accepted range at both ends: zero, a negative scale, and one more than the
    // largest allowed.
    for (int scale : {0, -2, kMaxScreenshotScale + 1}) {
        EXPECT_FALSE(renderer().saveScreenshot(dir_ / "refused.png", window, scale, list,
                                               demoCamera(), Lighting{}))
            << "scale " << scale;
    }
    EXPECT_FALSE(
        renderer().saveScreenshot(dir_ / "refused.png", {0, 0}, 1, list, demoCamera(), Lighting{}));
    // The scale is fine here and the width alone is the reason to refuse, so the size has a limit
    // separate from that of the scale.
    EXPECT_FALSE(renderer().saveScreenshot(dir_ / "refused.png", {60000, 10}, 1, list, demoCamera(),
                                           Lighting{}));
    // The five refused calls above share this path, so one check shows that none of them left a
    // file behind.
    EXPECT_FALSE(fs::exists(dir_ / "refused.png"));
    // Size and scale are valid this time. The folder does not exist, so the failure comes from
    // writing the file and must still be reported as false.
    EXPECT_FALSE(renderer().saveScreenshot(dir_ / "no" / "such" / "folder.png", window, 1, list,
                                           demoCamera(), Lighting{}));
}

TEST_F(RenderSmoke, AResizedWindowGivesScreenshotsOfItsNewSize) {
    SDL_SetWindowSize(window().sdlWindow(), 500, 300);
    // Read after the resize, so the later checks follow the size the window really reports, and
    // the next line ties that to the size asked for.
    const glm::ivec2 resized = window().drawableSize();
    EXPECT_EQ(resized, glm::ivec2(500, 300));
    DrawList list;
    fillDemoScene(list, renderer(), {2, 2, 0});
    const fwtest::Shot image = shoot(list, demoCamera(), Lighting{}, 2);
    EXPECT_EQ(image.width, resized.x * 2);
    EXPECT_EQ(image.height, resized.y * 2);
    // Undoes the resize. The size checks above are EXPECT and not ASSERT, so this line is still
    // reached when one of them fails.
    SDL_SetWindowSize(window().sdlWindow(), kWindowSize.x, kWindowSize.y);
}

TEST_F(RenderSmoke, EachMeshIsOneInstancedDrawPerDetailAndBadItemsAreSkipped) {
    DrawList list;
    const MeshId cone = renderer().primitive(Primitive::Cone);
    // A field of 40 columns and 25 rows, half a unit apart: x runs from -10 to 9.5 and z from 0
    // back to -12. The integer division i / 40 picks the row. The depth matters, since some cones
    // must be near the camera and others far off.
    for (int i = 0; i < 1000; ++i) {
        list.add(cone,
                 glm::translate(glm::mat4(1), glm::vec3(0.5f * (i % 40) - 10, 0, -0.5f * (i / 40))),
                 {0.9f, 0.8f, 0.3f, 1});
    }
    list.add(renderer().primitive(Primitive::Box), glm::mat4(1), {1, 0, 0, 1});
    list.add(MeshId{9999}, glm::mat4(1), {1, 0, 0, 1});                               // unknown
    list.add(cone, glm::translate(glm::mat4(1), glm::vec3(0, 0, 50)), {1, 1, 1, 1});  // behind
    const Camera camera = Camera::lookingAt({0, 6, 12}, {0, 0, -10});

    ASSERT_FALSE(shoot(list, camera, Lighting{}, 1).rgb.empty());
    // Kept as a copy, because the second shot below replaces the renderer's figures and the two
    // are compared.
    const RenderStats stats = renderer().stats();
    EXPECT_EQ(stats.drawCalls, 3);  // the near cones, the distant cones, the box
    // The 1000 cones of the field and the box. The unknown mesh counts as skipped and the cone
    // behind the camera as culled, and neither is an instance.
    EXPECT_EQ(stats.instances, 1001u);
    EXPECT_EQ(stats.skipped, 1u);
    EXPECT_EQ(stats.culled, 1u);
    // Together these two limits prove that both levels of detail were used in the one picture.
    EXPECT_GT(stats.distant, 0u);
    EXPECT_LT(stats.distant, 1000u);
    EXPECT_LT(stats.triangles, 1000u * 22) << "distant cones drawn in full detail";

    // Detail follows pixels: at twice the size, fewer cones are small enough to lose it.
    ASSERT_FALSE(shoot(list, camera, Lighting{}, 2).rgb.empty());
    EXPECT_LT(renderer().stats().distant, stats.distant);
}

// A negative scale on one axis turns the winding of the triangles round, which can swap front and
// back faces. A box is symmetric, so the mirrored one must give the same picture.
TEST_F(RenderSmoke, AMirroredItemIsDrawnAndLitLikeItsOriginal) {
    const glm::vec3 plain = centreOfBox({2, 2, 2}, 6);
    const glm::vec3 mirrored = centreOfBox({-2, 2, 2}, 6);
    // Makes sure the centre shows the box at all. Two pictures of bare sky would also agree with
    // each other.
    EXPECT_FALSE(near(plain, Lighting{}.sky, 0.1f));
    EXPECT_TRUE(near(plain, mirrored, 2.0f / 255)) << "mirrored box is culled or lit inside out";
}

TEST_F(RenderSmoke, FarThingsFadeIntoTheFog) {
    const Lighting lighting;
    const float beyondFog = lighting.fogEnd + 20;
    const glm::vec3 near = centreOfBox({2, 2, 2}, 6);
    // Forty units wide, so that the box still covers the centre pixel at this distance.
    const glm::vec3 far = centreOfBox({40, 40, 2}, beyondFog);
    // The local variable near hides the function of that name, hence the fw:: in front.
    EXPECT_FALSE(fw::near(near, lighting.fogColour, 0.1f));
    EXPECT_TRUE(fw::near(far, lighting.fogColour)) << far.r << " " << far.g << " " << far.b;
}

TEST_F(RenderSmoke, FullscreenTogglesOnAndOff) {
    ASSERT_FALSE(window().fullscreen());
    // ASSERT, since the states checked afterwards mean nothing if the toggle failed. The second
    // toggle also returns the window to how it was found.
    ASSERT_TRUE(window().toggleFullscreen());
    EXPECT_TRUE(window().fullscreen());
    ASSERT_TRUE(window().toggleFullscreen());
    EXPECT_FALSE(window().fullscreen());
}

}  // namespace
}  // namespace fw
