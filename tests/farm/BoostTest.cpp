// The boost of the player's vehicle and the pickups laid ahead of it.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TypeList.h"
#include "farm/audios.h"
#include "physics/RigidBody.h"

namespace {

// A vehicle in the air (nothing under it to rub the speed away), turned to face +x, its
// boost flame hidden; the pickup template waits under the ground; a second template sits in
// a hidden level.
constexpr const char* kBoostScene = R"({"objects": [
  {"name": "Car", "tag": "Player", "position": [5, 50, 0], "rotation": [0, 90, 0], "components": [
    {"type": "RigidBody", "fields": {"mass": 1000}},
    {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}},
    {"type": "audios", "fields": {"NOS": {"object": "Car/Flame"}, "Pickup": {"object": "Can"}}}],
   "children": [{"name": "Flame"}]},
  {"name": "Can", "position": [0, -20, 0]},
  {"name": "HiddenLevel", "active": false, "children": [{"name": "OtherCan"}]}]})";

class Boost : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::registerAllTypes();
        ASSERT_TRUE(h.loadText(kBoostScene));
        h.runFrames(1);
    }
    audios& boost() { return *h.find("Car")->component<audios>(); }
    fw::RigidBody& body() { return *h.find("Car")->component<fw::RigidBody>(); }
    bool flame() { return h.find("Car/Flame")->switchedOn(); }
    int copies(std::string_view name) {
        int n = 0;
        for (const auto& root : h.world.roots()) n += root->name() == name;
        return n - (name == "Can");  // less the template itself
    }
    fwtest::Harness h;
};

TEST_F(Boost, StartNosDoublesTheVelocityOnceAndHidesTheFlameTwoSecondsLater) {
    struct Case {
        fw::Vec3 before, after;
    };
    for (const Case& c : {Case{{10, 0, 0}, {20, 0, 0}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        SetUp();
        EXPECT_FALSE(flame());
        body().setVelocity(c.before);
        boost().StartNos();
        EXPECT_EQ(body().velocity(), c.after);
        EXPECT_TRUE(flame());
        h.runSeconds(1.9);
        EXPECT_NEAR(body().velocity().x, c.after.x, 0.01) << "nothing holds it up or down";
        EXPECT_TRUE(flame());
        h.runSeconds(0.2);
        EXPECT_FALSE(flame());
    }
}

TEST_F(Boost, TheZKeyShowsTheFlameWhileHeldAndChangesNoSpeed) {
    body().setVelocity({10, 0, 0});
    h.key("Z", true);
    h.runFrames(1);
    EXPECT_TRUE(flame());
    EXPECT_NEAR(body().velocity().x, 10, 0.01);
    h.runSeconds(3);
    EXPECT_TRUE(flame());
    h.key("Z", false);
    h.runFrames(1);
    EXPECT_FALSE(flame());
}

TEST_F(Boost, APickupEveryFifteenSecondsEightyUnitsAheadNoneWhilePaused) {
    h.runSeconds(14.9);
    EXPECT_EQ(copies("Can"), 0);
    h.runSeconds(0.2);
    ASSERT_EQ(copies("Can"), 1);
    for (const auto& root : h.world.roots())
        if (root->name() == "Can" && root->position().y > -10) {
            // 80 ahead of where the car was (it falls meanwhile, along y only).
            EXPECT_NEAR(root->position().x, 85, 1e-3);
            EXPECT_NEAR(root->position().z, 0, 1e-3);
            EXPECT_NEAR(glm::degrees(glm::eulerAngles(root->rotation()).y), 90, 1e-2);
        }
    h.runSeconds(45);  // 60 s in all
    EXPECT_EQ(copies("Can"), 4);

    boost().StartNos();
    h.world.setTimeScale(0);
    h.runSeconds(30);
    EXPECT_EQ(copies("Can"), 4);
    EXPECT_TRUE(flame()) << "the flame's routine stands still too";
    h.world.setTimeScale(1);
    h.runSeconds(15);
    EXPECT_EQ(copies("Can"), 5);
}

TEST_F(Boost, ATemplateInAHiddenLevelPlacesNothing) {
    boost().Pickup = h.find("HiddenLevel/OtherCan");
    h.runSeconds(31);
    EXPECT_EQ(copies("OtherCan"), 0);
}

}  // namespace
