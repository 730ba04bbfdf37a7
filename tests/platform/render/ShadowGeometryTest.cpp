/*
 * Checks the geometry behind the shadows as plain arithmetic, with no window and no renderer. For
 * the sun's view, the corners of the camera's near view are worked out here from its field of view
 * and pushed through the matrix that fitSunView() returns. For blobs, the matrix from
 * blobOnGround() is taken apart into its middle and its reach along x and z, and compared with
 * shadows worked out by hand. The names of the shadow modes are read back through their parser.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/ShadowGeometry.h"
#include "render/ShadowMode.h"

namespace fw {
namespace {

constexpr float kDistance = 45.0f;
constexpr int kMapSize = 1024;
// Points the way the light travels, downwards and at a slant to all three axes, so that a mix-up
// of axes shows.
const glm::vec3 kSun = glm::normalize(glm::vec3(0.5f, -0.72f, 0.48f));

Camera cameraTurned(float yawDegrees, float pitchDegrees) {
    Camera camera;
    camera.position = {12, 6.5f, -30};
    // The right-hand factor acts first: the camera pitches about its own x axis and is then turned
    // about the world's vertical.
    camera.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
    return camera;
}

TEST(SunView, HoldsTheNearViewAndKeepsItsSizeHoweverTheCameraTurns) {
    const float aspect = 16.0f / 9.0f;
    float radius = -1;
    for (const auto& [yaw, pitch] :
         {std::pair{0.f, -20.f}, {90.f, -20.f}, {37.f, -65.f}, {200.f, 10.f}, {-120.f, -89.f}}) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw << " pitch " << pitch);
        const Camera camera = cameraTurned(yaw, pitch);
        const SunView sun = fitSunView(camera, aspect, kSun, kDistance, kMapSize);
        // The first turn sets the radius the others must match; -1 means none has been seen yet. A
        // radius that changed with the view would change the size of a texel and make shadow edges
        // shimmer.
        if (radius < 0) radius = sun.radius;
        EXPECT_NEAR(sun.radius, radius, 1e-3f);

        // Half the height of the view at distance 1, and with the aspect half its width.
        // Multiplied by d they give the corners at that depth, and the camera looks along its own
        // -z.
        const float tanV = std::tan(0.5f * camera.verticalFovFor(aspect));
        const float tanH = tanV * aspect;
        for (float d : {camera.nearPlane, kDistance}) {
            for (float sx : {-1.f, 1.f}) {
                for (float sy : {-1.f, 1.f}) {
                    const glm::vec3 corner =
                        camera.position +
                        camera.rotation * glm::vec3(sx * tanH * d, sy * tanV * d, -d);
                    // Compared without dividing by w, which relies on the sun's projection being
                    // parallel and leaving w at 1.
                    const glm::vec4 clip = sun.viewProjection * glm::vec4(corner, 1);
                    EXPECT_LE(std::abs(clip.x), 1.0f + 1e-4f);
                    EXPECT_LE(std::abs(clip.y), 1.0f + 1e-4f);
                    // Just the side away from the sun is bounded here; x and y are held on both
                    // sides.
                    EXPECT_LE(clip.z, 1.0f + 1e-4f);
                    // The same corner seen from above: groundOrigin and groundScale must bring its
                    // world x and z into the range 0 to 1.
                    const glm::vec2 uv =
                        (glm::vec2(corner.x, corner.z) - sun.groundOrigin) * sun.groundScale;
                    EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)
                        << "a corner off the blob map: " << uv.x << ", " << uv.y;
                }
            }
        }
    }
}

// A still point must move across the map in whole texels as the camera glides, else shadow
// edges crawl.
TEST(SunView, MovesOverTheWorldInWholeTexels) {
    const glm::vec4 still(3, 0, 4, 1);
    float offset = -1;
    for (int step = 0; step < 40; ++step) {
        Camera camera = cameraTurned(30, -20);
        // Steps far smaller than a texel on most frames and uneven between the axes, so a view
        // that merely followed the camera would drift by fractions.
        camera.position += glm::vec3(0.013f, 0.004f, 0.021f) * static_cast<float>(step);
        const SunView sun = fitSunView(camera, 16.0f / 9.0f, kSun, kDistance, kMapSize);
        const glm::vec4 clip = sun.viewProjection * still;
        const float texels = (clip.x * 0.5f + 0.5f) * kMapSize;
        // The part of a texel by which the point is off the grid. Moving from 300.25 to 299.25
        // keeps it at 0.25, while a move of half a texel would change it.
        const float fraction = texels - std::floor(texels);
        if (offset < 0) offset = fraction;
        EXPECT_NEAR(fraction, offset, 2e-3f) << "step " << step;
    }
}

struct BlobCase {
    const char* name;
    glm::mat4 caster;
    glm::vec3 sun;
    glm::vec3 centre;  // where the blob's middle lies
    glm::vec2 extent;  // its size along world x and z
};

// Applied from the right: the size first, then the turn, then the move, so the size is measured
// along the caster's own axes.
glm::mat4 placed(glm::vec3 at, glm::vec3 size, float yawDegrees = 0) {
    return glm::scale(
        glm::rotate(glm::translate(glm::mat4(1), at), glm::radians(yawDegrees), glm::vec3(0, 1, 0)),
        size);
}

TEST(BlobOnGround, CoversTheCastersShadowOnTheGround) {
    const glm::vec3 down(0, -1, 0);
    const glm::vec3 slanting = glm::normalize(glm::vec3(1, -1, 0));
    // At 45 degrees a point lands as far along x as it is high. The pole's middle at height 2
    // lands at x = 2, and the crown at x = -5 and height 6 lands at x = 1. The extents combine
    // width and height: sqrt(4 * 4 + 0.2 * 0.2) is about 4.005 and sqrt(2 * 2 + 2 * 2) about
    // 2.828.
    const BlobCase cases[] = {
        {"sun overhead: the footprint", placed({3, 0.5f, 5}, {2, 1, 4}), down, {3, 0, 5}, {2, 4}},
        {"turned a quarter", placed({3, 0.5f, 5}, {2, 1, 4}, 90), down, {3, 0, 5}, {4, 2}},
        {"mirrored", placed({3, 0.5f, 5}, {-2, 1, 4}), down, {3, 0, 5}, {2, 4}},
        {"a pole leans away from the sun",
         placed({0, 2, 0}, {0.2f, 4, 0.2f}),
         slanting,
         {2, 0, 0},
         {4.005f, 0.2f}},
        {"a crown high up lands where the sun puts it",
         placed({-5, 6, 0}, glm::vec3(2)),
         slanting,
         {1, 0, 0},
         {2.828f, 2}},
    };
    for (const BlobCase& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::mat4 blob = blobOnGround(c.caster, c.sun);
        const glm::vec3 centre(blob * glm::vec4(0, 0, 0, 1));
        EXPECT_NEAR(glm::distance(centre, c.centre), 0.0f, 1e-3f);
        // The square's corners reach the extent along x and z.
        const glm::vec3 alongX(blob * glm::vec4(1, 0, 0, 0));
        const glm::vec3 alongZ(blob * glm::vec4(0, 0, 1, 0));
        // The corners lie at plus or minus half of both columns, so the full size along a world
        // axis is the sum of the absolute parts. Absolute values also let the turned and mirrored
        // casters pass whichever way their columns point.
        EXPECT_NEAR(std::abs(alongX.x) + std::abs(alongZ.x), c.extent.x, 2e-3f);
        EXPECT_NEAR(std::abs(alongX.z) + std::abs(alongZ.z), c.extent.y, 2e-3f);
    }
}

TEST(BlobOnGround, ASunAtTheHorizonStillGivesAShadowOfBoundedLength) {
    // A level sun, one shining upwards and one with no direction at all. Projecting along the
    // first would divide by zero, and the last cannot be normalised.
    for (const glm::vec3& sun : {glm::vec3(1, 0, 0), glm::vec3(0, 0.3f, -1), glm::vec3(0)}) {
        const glm::mat4 blob = blobOnGround(placed({0, 1, 0}, {1, 2, 1}), sun);
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_TRUE(std::isfinite(blob[column][row]));
                // The caster is 2 high, so 10 leaves room for a long shadow but not for one that
                // runs away as the sun sinks.
                EXPECT_LT(std::abs(blob[column][row]), 10.0f);
            }
        }
    }
}

TEST(ShadowMode, NamesReadBackInAnyCaseAndOthersAreRefused) {
    for (ShadowMode mode :
         {ShadowMode::Off, ShadowMode::Blobs, ShadowMode::Map, ShadowMode::Auto}) {
        // The round trip ties the two functions together: a name changed in one and not in the
        // other fails here.
        EXPECT_EQ(parseShadowMode(shadowModeName(mode)), mode);
    }
    EXPECT_EQ(parseShadowMode("MAP"), ShadowMode::Map);
    // An unknown name gives no value rather than some default mode, so the caller can tell a
    // typing mistake from a choice.
    EXPECT_EQ(parseShadowMode("soft"), std::nullopt);
    EXPECT_EQ(parseShadowMode(""), std::nullopt);
}

}  // namespace
}  // namespace fw
