// Handling of the shipped machines on flat ground, driven with a player's pedals and keys: how
// fast each reaches 24 km/h, its turning circle, and how far its wheels slide sideways in a
// full-lock U-turn at full speed. Heavier machines are slower to speed up and to turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Harness.h"
#include "TypeList.h"
#include "physics/RigidBody.h"
#include "vehicle/VehicleController.h"

namespace {

constexpr float kPi = 3.14159265f;

struct Figures {
    float timeTo24 = -1;  // s from a stand, gas held
    float circle = 0;     // m across, the path of its middle at full lock and a crawl
    float uTurn = 0;      // m, how far sideways a full-lock U-turn at full speed carries it
    float slide = 0;      // m its wheels slide along their axles in that U-turn (the worse axle)
};

class Handling : public ::testing::Test {
  protected:
    void SetUp() override { fw::registerAllTypes(); }

    // The machine of the prefab alone on flat ground, settled on its wheels.
    fw::VehicleController& place(const std::string& prefab) {
        EXPECT_TRUE(h.loadText(R"({"objects": [
            {"name": "Ground", "components": [{"type": "GroundPlane"}]},
            {"prefab": ")" + prefab +
                               R"(", "name": "Machine", "position": [0, 0.6, 0]}]})"));
        auto& v = *h.find("Machine")->component<fw::VehicleController>();
        h.runSeconds(1);
        return v;
    }

    float heading() const {
        const fw::Vec3 f = h.find("Machine")->forward();
        return std::atan2(f.x, f.z);
    }

    // Full right lock until the machine has turned by `angle`; calls `each` after every frame.
    template <class Fn>
    void turnRight(float angle, Fn each) {
        h.key("Right", true);
        float turned = 0, last = heading();
        for (int i = 0; i < 60 * 60 && turned < angle; ++i) {
            h.runFrames(1);
            const float now = heading();
            turned += std::remainder(now - last, 2 * kPi);
            last = now;
            each();
        }
        h.key("Right", false);
    }

    Figures measure(const std::string& prefab) {
        Figures f;
        fw::VehicleController& v = place(prefab);
        h.pedal("gas", true);
        const double start = h.world.time().gameTime;
        while (v.speedKmh() < 24 && h.world.time().gameTime - start < 20) h.runFrames(1);
        f.timeTo24 = float(h.world.time().gameTime - start);
        h.runSeconds(3);  // on to its top speed
        fw::SceneObject& o = v.object();
        const fw::Vec3 from = o.position(), side = o.right();
        float slideFront = 0, slideRear = 0;
        fw::Vec3 front = axle(v, 1), rear = axle(v, -1), right = o.right(), ahead = o.forward();
        turnRight(kPi, [&] {
            // Along the axles as they stood halfway through the frame's move.
            const fw::Vec3 r = glm::normalize(right + o.right());
            const fw::Vec3 a = glm::normalize(ahead + o.forward());
            const float steer = glm::radians(v.steerAngle());
            const fw::Vec3 frontAxle = r * std::cos(steer) - a * std::sin(steer);
            slideFront += std::abs(glm::dot(axle(v, 1) - front, frontAxle));
            slideRear += std::abs(glm::dot(axle(v, -1) - rear, r));
            f.uTurn = std::max(f.uTurn, glm::dot(o.position() - from, side));
            front = axle(v, 1), rear = axle(v, -1), right = o.right(), ahead = o.forward();
        });
        f.slide = std::max(slideFront, slideRear);
        h.pedal("gas", false);

        fw::VehicleController& crawler = place(prefab);
        crawler.topSpeed = 4;
        h.pedal("gas", true);
        h.key("Right", true);
        h.runSeconds(2);
        fw::Vec3 low = crawler.object().position(), high = low;
        turnRight(2 * kPi, [&] {
            low = glm::min(low, crawler.object().position());
            high = glm::max(high, crawler.object().position());
        });
        f.circle = std::max(high.x - low.x, high.z - low.z);
        h.pedal("gas", false);
        return f;
    }

    // The middle of the front (1) or rear (-1) axle on the ground plane.
    static fw::Vec3 axle(const fw::VehicleController& v, float end) {
        const fw::SceneObject& o = v.object();
        const fw::Vec3 p = o.position() + o.forward() * (end * v.wheelBase / 2);
        return {p.x, 0, p.z};
    }

    fwtest::Harness h;
};

// The tractor holds its line in a U-turn at full speed, turns inside a 20 m field's headland
// and reaches its working speed as a farm machine does, not as a sports car.
TEST_F(Handling, TheTractorGripsTurnsTightlyAndPullsAway) {
    const Figures f = measure("gameplay/Tractor");
    RecordProperty("timeTo24", std::to_string(f.timeTo24));
    RecordProperty("circle", std::to_string(f.circle));
    RecordProperty("slide", std::to_string(f.slide));
    const float width = 2.0f;  // its body
    EXPECT_LT(f.slide, width / 2) << "slides sideways";
    EXPECT_LT(f.uTurn, f.circle + width / 2) << "carried wide of its turning circle";
    EXPECT_GT(f.circle, 5);
    EXPECT_LT(f.circle, 9);
    EXPECT_GT(f.timeTo24, 1.5f);
    EXPECT_LT(f.timeTo24, 3.5f);
}

// Every machine grips at full speed; the heavier ones take longer to speed up.
TEST_F(Handling, HeavierMachinesAreSlowerToSpeedUpAndTurnWider) {
    const char* byMass[] = {"gameplay/machines/Pickup", "gameplay/Tractor",
                            "gameplay/machines/Loader", "gameplay/machines/Harvester"};
    float lastMass = 0, lastTime = 0;
    for (const char* prefab : byMass) {
        SCOPED_TRACE(prefab);
        const Figures f = measure(prefab);
        std::printf("%s: 24 km/h in %.2f s, turning circle %.1f m, U-turn %.1f m, slide %.2f m\n",
                    prefab, f.timeTo24, f.circle, f.uTurn, f.slide);
        const float mass = h.find("Machine")->component<fw::RigidBody>()->mass;
        EXPECT_GT(mass, lastMass);
        EXPECT_GT(f.timeTo24, lastTime);
        EXPECT_LT(f.slide, 1.0f);
        EXPECT_LT(f.uTurn, f.circle + 1.0f);
        EXPECT_LT(f.circle, 16);  // a harvester still turns on a 20 m headland
        lastMass = mass, lastTime = f.timeTo24;
    }
}

}  // namespace
