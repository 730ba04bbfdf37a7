// The bot's geometry and steering, without a world: the sweep's lanes and turns, and the
// controls the steering holds for a pose and an aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bot/Steering.h"
#include "bot/SweepPlanner.h"

namespace {

// Every point of the rectangle lies within half a lane of a lane's straight stretch, and no
// turn is tighter than the radius asked for.
TEST(AutoplaySweep, LanesCoverTheRectangleAndTurnsKeepTheirRadius) {
    struct Case {
        fw::Vec2 start, far;
        float lane;
    };
    const float radius = 4.8f;
    for (const Case& c : {Case{{-6, 25}, {6, 55}, 3},       // four lanes, loops between them
                          Case{{40, -10}, {-20, 20}, 3},    // lanes along x, from the far side
                          Case{{0, 0}, {2, 20}, 3},         // narrower than one lane
                          Case{{0, 0}, {45, 30}, 2.5f}}) {  // wide: turns skip lanes
        SCOPED_TRACE(std::to_string(c.start.x) + "," + std::to_string(c.start.y));
        const bot::GroundPath p = bot::planSweep(c.start, c.far, c.lane, 6, radius);
        ASSERT_EQ(p.points.size(), p.turning.size());
        ASSERT_GE(p.points.size(), 2u);
        EXPECT_LT(glm::length(p.points.front() - c.start), c.lane + 6.01f);
        auto lanesNear = [&](fw::Vec2 q) {
            for (size_t k = 0; k + 1 < p.points.size(); ++k) {
                if (p.turning[k]) continue;
                const fw::Vec2 a = p.points[k], seg = p.points[k + 1] - a;
                const float t = std::clamp(glm::dot(q - a, seg) / glm::dot(seg, seg), 0.0f, 1.0f);
                if (glm::length(a + seg * t - q) <= c.lane / 2 + 1e-3f) return true;
            }
            return false;
        };
        const fw::Vec2 lo = glm::min(c.start, c.far), hi = glm::max(c.start, c.far);
        for (float x = lo.x; x <= hi.x; x += 0.5f)
            for (float z = lo.y; z <= hi.y; z += 0.5f)
                ASSERT_TRUE(lanesNear({x, z})) << "uncovered at " << x << ", " << z;
        for (size_t k = 1; k + 1 < p.points.size(); ++k) {
            const fw::Vec2 a = p.points[k - 1], b = p.points[k], d = p.points[k + 1];
            const float ab = glm::length(b - a), bd = glm::length(d - b), ad = glm::length(d - a);
            const float cross = std::abs((b - a).x * (d - a).y - (b - a).y * (d - a).x);
            if (cross < 1e-4f) continue;  // straight on
            EXPECT_GE(ab * bd * ad / (2 * cross), radius * 0.95f) << "at point " << k;
        }
    }
}

// A machine at the origin heading +z, 2.6 m wheel base, 35 degrees of lock, at the speed and
// wheel angle of each case; cruising at 18 km/h, turning at 9.
TEST(Steering, HoldsTheButtonsAndPedalsADriverWould) {
    struct Case {
        const char* name;
        fw::Vec2 aim;
        float speedKmh, steerAngle;
        bot::Controls want;
    };
    const Case cases[] = {
        {"straight ahead from rest", {0, 10}, 0, 0, {.gas = true}},
        {"ahead and to the right", {5, 10}, 10, 0, {.gas = true, .right = true}},
        {"ahead and to the left", {-5, 10}, 10, 0, {.gas = true, .left = true}},
        // The wheels already at the angle for the circle through the aim: no button.
        {"wheels already there", {5, 10}, 18, 9.67f, {}},
        {"too fast", {0, 10}, 25, 0, {.brake = true}},
        // Behind: full lock towards its side, and the turn speed, so it brakes from 15.
        {"behind to the right", {3, -5}, 15, 0, {.brake = true, .right = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bot::MachinePose pose{
            .position = {0, 0}, .steerAngle = c.steerAngle, .speedKmh = c.speedKmh};
        const bot::Controls got = bot::steerTowards(pose, c.aim, 18, {18, 9});
        EXPECT_EQ(got.gas, c.want.gas);
        EXPECT_EQ(got.brake, c.want.brake);
        EXPECT_EQ(got.left, c.want.left);
        EXPECT_EQ(got.right, c.want.right);
    }
}

TEST(Steering, APathIsFollowedToItsEndAndNoFurther) {
    bot::GroundPath path{{{0, 0}, {0, 10}, {0, 20}}, {false, false, false}};
    bot::PathFollower follower(path);
    bot::MachinePose pose{.position = {0, 1}};
    const auto start = follower.follow(pose, {});
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->gas);
    EXPECT_FALSE(start->left || start->right);
    pose.position = {0, 19};
    EXPECT_FALSE(follower.follow(pose, {}));             // at the end
    EXPECT_FALSE(bot::PathFollower().follow(pose, {}));  // an empty path has nothing to follow
}

}  // namespace
