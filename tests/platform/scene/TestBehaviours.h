#pragma once
// Small behaviours for the engine's own tests: they record their hooks in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Describe.h"
#include "scene/World.h"

namespace fwtest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// An item of a list of small structs, as a route's steps are.
struct Stop {
    enum class Kind { Drive, Press, Wait };
    Kind kind = Kind::Wait;
    std::string target;
    fw::Ref<fw::SceneObject> at;
    float radius = 2;
    std::vector<int> marks;
    static void describe(fw::DescribeStruct<Stop>& d);
};

// Writes "<object>.<hook>" for every hook it gets.
class Recorder : public fw::Behaviour {
    FW_BEHAVIOUR(Recorder)
  public:
    int frames = 0;
    float speed = 1;
    std::string label;
    fw::Ref<fw::SceneObject> target;
    fw::Ref<Recorder> peer;
    std::vector<fw::Ref<fw::SceneObject>> targets;
    std::vector<fw::CallBinding> onPress;
    fw::Vec3 offset{0};
    fw::Color tint;
    bool flag = false;
    std::vector<Stop> stops;
    int hits = 0;

    void press() {
        for (const auto& c : onPress) c.invoke();
    }
    void hit() {
        ++hits;
        note("hit");
    }
    void hitBy(int n) {
        hits += n;
        note("hit" + std::to_string(n));
    }
    void showTarget() {
        if (target) target->setActive(true);
    }
    fw::Routine blink();

  protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onFirstFrame() override { note("first"); }
    void onFrame(const fw::FrameTime&) override {
        ++frames;
        note("frame");
    }
    void onDestroy() override { note("destroy"); }

    void note(const std::string& hook) { journal().push_back(object().name() + "." + hook); }
};

// An empty frame update, for benchmarks.
class Idle : public fw::Behaviour {
    FW_BEHAVIOUR(Idle)
  protected:
    void onFrame(const fw::FrameTime&) override {}
};

// No hooks at all, like a collider or a marker.
class Marker : public fw::Behaviour {
    FW_BEHAVIOUR(Marker)
};

void registerTestTypes();

// A test of the hooks the test behaviours record: the test types registered and the journal
// empty at its start.
class JournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes();
        journal().clear();
    }
    // What was recorded since the last take; the journal starts again empty.
    std::vector<std::string> take() {
        std::vector<std::string> j = journal();
        journal().clear();
        return j;
    }
};

}  // namespace fwtest
