// The bot's look out for traffic: a car in the lane ahead, or about to cross it, stops the
// machine; one beside it, behind it, driving away, or the one it drives to, does not, nor does a
// walker.
#include <gtest/gtest.h>

#include "Harness.h"
#include "TypeList.h"
#include "bot/TrafficWatch.h"
#include "nav/NavigationAgent.h"

namespace {

TEST(TrafficWatch, BrakesForACarInTheLaneAheadOrAboutToCrossIt) {
    struct Case {
        const char* what;
        fw::Vec3 car;     // where it stands
        fw::Vec3 goesTo;  // where it drives (fast), or where it stands
        bool exempt;      // the machine's own drive target
        bool blocked;
        bool walker = false;  // a walker of a delivery, come to be taken on
    };
    // The machine stands at the origin facing +z, its right along +x.
    for (const Case& c :
         {Case{"standing in the lane ahead", {0.5f, 0, 8}, {0.5f, 0, 8}, false, true},
          Case{"standing beside the lane", {6, 0, 8}, {6, 0, 8}, false, false},
          Case{"standing behind", {0, 0, -8}, {0, 0, -8}, false, false},
          Case{"far ahead", {0, 0, 30}, {0, 0, 30}, false, false},
          Case{"coming along the crossing road", {18, 0, 6}, {-30, 0, 6}, false, true},
          Case{"going away along it", {6, 0, 6}, {40, 0, 6}, false, false},
          Case{"the machine's own target", {0.5f, 0, 8}, {0.5f, 0, 8}, true, false}}) {
        fw::registerAllTypes();
        fwtest::Harness h;
        const std::string at =
            "[" + std::to_string(c.car.x) + ", 0, " + std::to_string(c.car.z) + "]";
        ASSERT_TRUE(h.loadText(
            R"({"objects": [
          {"name": "Road", "components": [{"type": "NavSurface", "fields": {"size": [100, 100]}}]},
          {"name": "Car", "position": )" +
            at + R"(, "components": [
            {"type": "NavigationAgent", "fields": {"speed": 8, "acceleration": 1000}})" +
            std::string(c.walker ? R"(, {"type": "TargetDestinationScript"})" : "") + "]}]}"));
        fw::SceneObject& car = *h.find("Car");
        car.component<fw::NavigationAgent>()->setDestination(c.goesTo);
        h.runSeconds(0.3);  // under way
        const bot::MachinePose pose{.position = {0, 0}, .ahead = {0, 1}, .side = {1, 0}};
        EXPECT_EQ(bot::wayBlocked(h.world, pose, c.exempt ? &car : nullptr), c.blocked) << c.what;
    }
}

}  // namespace

TEST(TrafficWatch, OvertakesASlowCarGoingItsWayOnlyWhenTheLaneToTheLeftIsClear) {
    struct Case {
        const char* what;
        std::string others;  // more cars, as scene objects
        bool canPass;
    };
    const std::string oncoming = R"(, {"name": "Oncoming", "position": [-4, 0, 20], "components": [
        {"type": "NavigationAgent", "fields": {"speed": 1, "acceleration": 1000}}]})";
    for (const Case& c : {Case{"the left lane clear", "", true},
                          Case{"a car coming down the left lane", oncoming, false}}) {
        fw::registerAllTypes();
        fwtest::Harness h;
        ASSERT_TRUE(h.loadText(R"({"objects": [
          {"name": "Road", "components": [{"type": "NavSurface", "fields": {"size": [100, 100]}}]},
          {"name": "Slow", "position": [0, 0, 6], "components": [
            {"type": "NavigationAgent", "fields": {"speed": 1, "acceleration": 1000}}]})" +
                               c.others + "]}"));
        h.find("Slow")->component<fw::NavigationAgent>()->setDestination({0, 0, 45});
        if (fw::SceneObject* car = h.find("Oncoming"))
            car->component<fw::NavigationAgent>()->setDestination({-4, 0, -45});
        h.runSeconds(0.3);
        const bot::MachinePose pose{
            .position = {0, 0}, .ahead = {0, 1}, .side = {1, 0}, .speedKmh = 18};
        const bot::Traffic t = bot::trafficAhead(h.world, pose, nullptr);
        EXPECT_EQ(t.blocker, h.find("Slow")) << c.what;
        EXPECT_EQ(t.canPass, c.canPass) << c.what;
        // While it is being passed, it no longer holds the machine back.
        EXPECT_EQ(bot::trafficAhead(h.world, pose, nullptr, h.find("Slow")).blocker, nullptr)
            << c.what;
    }
}
