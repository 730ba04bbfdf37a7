#pragma once
// A small world for the navigation tests: a 40 m x 40 m ground centred on the origin, a walker
// at (-10, 0, 0), and whatever else a test adds to the scene text.

#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "nav/NavObstacle.h"
#include "nav/NavSurface.h"
#include "nav/NavigationAgent.h"
#include "nav/NavigationSystem.h"
#include "scene/World.h"

namespace navtest {

constexpr float kFrame = 1.0f / 60;

inline std::string ground(const std::string& size = "[40, 40]") {
    return R"({ "name": "Ground", "components": [ { "type": "NavSurface", "fields": { "size": )" +
           size + " } } ] }";
}

inline std::string walker(const std::string& name = "Walker", const std::string& at = "[-10, 0, 0]",
                          const std::string& fields = "{}") {
    return R"({ "name": ")" + name + R"(", "position": )" + at +
           R"(, "components": [ { "type": "NavigationAgent", "fields": )" + fields + " } ] }";
}

using fwtest::LogCapture;

class NavScene : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& types = fw::TypeRegistry::global();
        types.add<fw::NavSurface>();
        types.add<fw::NavObstacle>();
        types.add<fw::NavigationAgent>();
    }

    // Loads a scene of these objects (JSON objects joined by commas).
    bool load(const std::string& objects) {
        const std::string text = R"({ "objects": [ )" + objects + " ] }";
        world.setSceneSource(
            [text](std::string_view) -> std::optional<std::string> { return text; });
        const bool ok = world.loadSceneNow("Nav");
        for (const std::string& e : world.lastLoadErrors()) ADD_FAILURE() << e;
        return ok;
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.runFrame(kFrame);
    }
    // Runs frames until the agent's remaining distance is below `within`, at most `limit` s.
    bool runUntilArrived(fw::NavigationAgent& a, double limit = 30, float within = 0.1f) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            world.runFrame(kFrame);
            if (!a.pathPending() && a.remainingDistance() < within) return true;
        }
        return false;
    }
    fw::NavigationAgent& agent(const std::string& path = "Walker") {
        fw::SceneObject* o = world.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->component<fw::NavigationAgent>();
    }
    fw::Vec3 at(const std::string& path = "Walker") { return world.findPath(path)->position(); }

    fw::World world;
    fw::NavigationSystem& nav = world.makeSystem<fw::NavigationSystem>();
};

// The two kinds of agent, for the tests that hold for both: walkers, which DetourCrowd steers
// round each other, and traffic keeping to its lanes, which drives its path corridor itself.
struct Kind {
    const char* name;
    const char* fields;
};
inline const Kind kKinds[] = {{"Walker", "{}"}, {"Traffic", R"({ "avoidOthers": false })"}};

class EachKind : public NavScene, public ::testing::WithParamInterface<Kind> {
  protected:
    std::string mover(const std::string& name = "Walker", const std::string& at = "[-10, 0, 0]") {
        return walker(name, at, GetParam().fields);
    }
};

// Horizontal distance: agents stand on the mesh, whose height may differ by a few cm.
inline float flat(fw::Vec3 a, fw::Vec3 b) {
    return glm::distance(fw::Vec2(a.x, a.z), fw::Vec2(b.x, b.z));
}

}  // namespace navtest
