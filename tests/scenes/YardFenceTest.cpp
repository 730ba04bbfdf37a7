// The yard fence's end, on level 1's way from the plough to the field gate: a tractor shoved
// into the fence (its side over the rails) or driven into the end post comes away again by
// reverse and gas, its wheels on the ground; and the guidance's way to the gate keeps clear of
// the post.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ShippedLevelFixture.h"
#include "level/AutoplayRoute.h"
#include "physics/RigidBody.h"
#include "vehicle/VehicleController.h"

namespace {

const std::string kRoot = "Gameplay/";
const fw::Vec3 kEndPost{-23, 0, 14.875};  // the west fence's last post, short of the road

struct Start {
    const char* what;
    float x, z, yaw;  // where the tractor is put, degrees from north
    float speed;      // km/h it has when put there
};

class YardFence : public fwtest::ShippedLevelFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShippedLevelFixture::SetUp());
        ASSERT_TRUE(h->press(kRoot + "Dialogs/Objective/Ok"));
        h->runSeconds(0.5);
        tractor = h->find(kRoot + "Tractor");
        ASSERT_NE(tractor, nullptr);
        car = tractor->component<fw::VehicleController>();
        ASSERT_NE(car, nullptr);
    }
    // The most it reaches in km/h, forwards (or backwards) while the key is held.
    float drive(const char* key, double seconds, bool backwards) {
        h->key(key, true);
        float most = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            h->runFrames(1);
            most = std::max(most, (backwards ? -1.0f : 1.0f) * car->forwardSpeedKmh());
        }
        h->key(key, false);
        return most;
    }

    fw::SceneObject* tractor = nullptr;
    fw::VehicleController* car = nullptr;
};

TEST_F(YardFence, ATractorAgainstTheFenceEndDrivesAwayAgain) {
    const Start starts[] = {
        {"along the fence, its side over the rails", -21.9f, 10, -20, 25},
        {"along the fence near its middle, side over the rails", -21.9f, 8, -20, 25},
        {"along the fence, nosing into the rails", -21.9f, 10, -10, 25},
        {"at the end post from the yard", -16, 14.875f, -90, 25},
        {"at the end post from the road", -23, 21, 180, 25},
        {"at the end post from outside the yard", -29, 13, 90, 25},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        SetUp();
        tractor->setPosition({s.x, 0.6f, s.z});
        tractor->setRotation(fw::quatFromEulerDegrees({0, s.yaw, 0}));
        h->runFrames(1);
        const float r = glm::radians(s.yaw);
        tractor->component<fw::RigidBody>()->setVelocity(fw::Vec3(std::sin(r), 0, std::cos(r)) *
                                                         (s.speed / 3.6f));
        drive("W", 4, false);  // into the fence and on pushing
        EXPECT_TRUE(car->grounded()) << "hung on the fence at y " << tractor->position().y;
        EXPECT_LT(tractor->position().y, 0.75f) << "up on the fence";
        EXPECT_GT(drive("R", 3, true), 5) << "reverse does not take it away";
        EXPECT_GT(drive("W", 3, false), 5) << "the gas does not take it on again";
    }
}

// The route the guidance shows from the yard to the gate passes the end post with room for the
// tractor and its plough (1.6 m either side of its middle) and a player's wobble, however
// early a player turns for the next point (the guidance moves on within 4 m of a point).
TEST_F(YardFence, TheWayToTheGateKeepsClearOfTheFenceEnd) {
    const auto* route = h->find(kRoot + "Levels/Level1/Route")->component<AutoplayRoute>();
    ASSERT_NE(route, nullptr);
    std::vector<fw::Vec3> points;
    for (const RouteStep& s : route->steps)
        if (s.kind == RouteStep::Kind::Drive) points.push_back(s.point);
    ASSERT_GE(points.size(), 2u);
    auto distance = [](fw::Vec3 p, fw::Vec3 a, fw::Vec3 b) {
        const glm::vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
        const float t = std::clamp(glm::dot(ap, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(ap - t * ab);
    };
    // A player may reach a point's circle from any side (backing off a fence, say); the first
    // point is headed for from the plough.
    points.insert(points.begin(), h->find(kRoot + "Implements/Plough")->position());
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        for (int k = 0; k < 16; ++k) {
            const float a = k * glm::radians(22.5f);
            const fw::Vec3 from = points[i] + 4.0f * fw::Vec3(std::sin(a), 0, std::cos(a));
            EXPECT_GT(distance(kEndPost, from, points[i + 1]), 3.0f)
                << "from near point " << i << " to the next";
        }
    }
    EXPECT_GT(distance(kEndPost, points[0], points[1]), 3.0f) << "from the plough";
}

}  // namespace
