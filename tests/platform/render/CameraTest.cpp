/*
 * Checks how the camera fits its field of view to the window's shape and how it is aimed. The
 * parameterised cases run window shapes through verticalFovFor and compare the result with the
 * reference view, using horizontalFov to convert between the two directions. The remaining tests
 * cover extreme or meaningless aspects and the view matrix that lookingAt leads to.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>

#include "render/Camera.h"

namespace fw {
namespace {

// Angles are in radians. At distance 1 half the view's height is tan(verticalFov / 2); times the
// aspect that is half its width, and atan turns it back into an angle. A vertical 90 degrees at
// 16:9 gives 2 * atan(1.778), about 121 degrees.
float horizontalFov(float verticalFov, float aspect) {
    return 2.0f * std::atan(std::tan(verticalFov / 2) * aspect);
}

struct ShapeCase {
    const char* name;
    float aspect;
    bool keepsVertical;  // else keeps the reference shape's horizontal view
};

class CameraShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CameraShape, WiderSeesMoreAcrossTallerSeesMoreUpAndDown) {
    Camera camera;
    const float reference = glm::radians(camera.verticalFovDegrees);
    const float fov = camera.verticalFovFor(GetParam().aspect);
    if (GetParam().keepsVertical) {
        EXPECT_FLOAT_EQ(fov, reference);
    } else {
        EXPECT_GT(fov, reference);
        // Equal horizontal views mean that tan(fov / 2) grows by reference aspect over window
        // aspect: for 4:3 against 16:9 that is a factor of 1.333.
        EXPECT_NEAR(horizontalFov(fov, GetParam().aspect),
                    horizontalFov(reference, Camera::kReferenceAspect), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraShape,
                         ::testing::Values(ShapeCase{"phone_20_by_9", 20.0f / 9.0f, true},
                                           ShapeCase{"reference_16_by_9", 16.0f / 9.0f, true},
                                           ShapeCase{"tablet_4_by_3", 4.0f / 3.0f, false},
                                           ShapeCase{"square", 1.0f, false},
                                           ShapeCase{"portrait_9_by_16", 9.0f / 16.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, AVeryTallWindowStopsWideningAndNoShapeGivesNoNan) {
    Camera camera;
    EXPECT_FLOAT_EQ(camera.verticalFovFor(0.05f), glm::radians(Camera::kMaxVerticalFovDegrees));
    // Zero, negative and NaN aspects have no usable shape, yet every matrix element must stay
    // finite.
    for (float aspect : {0.0f, -1.0f, std::nanf("")}) {
        const glm::mat4 p = camera.projection(aspect);
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r])) << aspect;
        }
    }
}

TEST(Camera, LookingAtPutsTheTargetStraightAhead) {
    const glm::vec3 eye{-15, 8, 22}, target{1, 0.5f, -3};
    const Camera camera = Camera::lookingAt(eye, target);
    const glm::vec3 seen = glm::vec3(camera.view() * glm::vec4(target, 1));
    EXPECT_NEAR(seen.x, 0, 1e-4f);
    EXPECT_NEAR(seen.y, 0, 1e-4f);
    // View space looks along negative z, so a target straight ahead lands at minus its distance:
    // the offset (16, -7.5, -25) has length 30.61, giving z of about -30.61.
    EXPECT_NEAR(seen.z, -glm::length(target - eye), 1e-3f);
    // Up stays up: a point above the target is above the view's centre.
    EXPECT_GT((camera.view() * glm::vec4(target + glm::vec3(0, 1, 0), 1)).y, 0.5f);
}

}  // namespace
}  // namespace fw
