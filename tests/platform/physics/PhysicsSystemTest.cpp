// The physics glue: components mirrored into the physics world, poses both ways, and each
// step's events delivered to the scene's behaviours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics/BoxCollider.h"
#include "physics/GroundPlane.h"
#include "physics/HeightfieldCollider.h"
#include "physics/PhysicsSystem.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "scene/Describe.h"
#include "scene/World.h"

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "<object> <hook> <other>" for every contact it is told of; optionally hides what it
// enters, as a task component hides a crop.
class ContactLog : public fw::Behaviour {
    FW_BEHAVIOUR(ContactLog)
  public:
    bool hideEntered = false;

  protected:
    void onTriggerEntry(fw::SceneObject& other) override {
        note("entry", other);
        if (hideEntered) other.setActive(false);
    }
    void onTriggerStay(fw::SceneObject& other) override { note("stay", other); }
    void onTriggerExit(fw::SceneObject& other) override { note("exit", other); }
    void onCollisionEntry(fw::SceneObject& other) override { note("hit", other); }

  private:
    void note(const char* hook, fw::SceneObject& other) {
        journal().push_back(object().name() + " " + hook + " " + other.name());
    }
};

FW_DEFINE_BEHAVIOUR(ContactLog)
void ContactLog::describe(fw::Describe<ContactLog>& d) {
    d.field("hideEntered", &ContactLog::hideEntered);
}

using Log = std::vector<std::string>;

class PhysicsGlue : public ::testing::Test {
  protected:
    void SetUp() override { journal().clear(); }

    // One fixed step per frame.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.runFrame(fw::kFixedStep);
    }
    Log take() {
        Log j = journal();
        journal().clear();
        return j;
    }

    fw::SceneObject& box(const std::string& name, fw::Vec3 position, fw::Vec3 size, bool trigger,
                         fw::SceneObject* parent = nullptr) {
        fw::SceneObject& o = world.createObject(name, parent);
        o.setPosition(position);
        auto& c = o.addComponent<fw::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        o.addComponent<ContactLog>();
        return o;
    }
    fw::RigidBody& body(fw::SceneObject& o, bool kinematic, float mass = 1.0f) {
        auto& b = o.addComponent<fw::RigidBody>();
        b.mass = mass;
        b.setKinematic(kinematic);
        return b;
    }
    fw::SceneObject& ground() {
        fw::SceneObject& g = world.createObject("Ground");
        g.addComponent<fw::GroundPlane>();
        return g;
    }

    fw::World world;
    fw::PhysicsSystem& physics = world.makeSystem<fw::PhysicsSystem>();
};

// The events of one step, in an order of their own: which side of a pair hears first depends
// on the order the colliders joined the world in.
Log sorted(Log log) {
    std::sort(log.begin(), log.end());
    return log;
}

// What one object heard, in order.
Log side(const Log& log, const std::string& object) {
    Log out;
    for (const std::string& line : log)
        if (line.compare(0, object.size() + 1, object + " ") == 0) out.push_back(line);
    return out;
}

size_t count(const Log& log, const std::string& line) {
    return size_t(std::count(log.begin(), log.end(), line));
}

TEST_F(PhysicsGlue, TriggerEntryOnceStayEveryStepExitOnceOnBothSides) {
    box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    fw::SceneObject& car = box("Car", {-3, 0, 0}, {1, 1, 1}, false);
    body(car, true);

    std::vector<Log> perStep;
    for (int i = 0; i < 24; ++i) {
        car.setPosition({-3.1f + 0.25f * float(i), 0, 0});
        step();
        perStep.push_back(take());
    }
    // Overlapping while |x| <= 1.5: from x = -1.35 (step 7) to x = 1.4 (step 18). Each side
    // hears, in order, what happened to it.
    for (const char* self : {"Car", "Gate"}) {
        const std::string other = std::string(self) == "Car" ? " Gate" : " Car";
        for (int i = 0; i < 24; ++i) {
            Log expected;
            if (i == 7) expected.push_back(self + (" entry" + other));
            if (i >= 7 && i <= 18) expected.push_back(self + (" stay" + other));
            if (i == 19) expected.push_back(self + (" exit" + other));
            EXPECT_EQ(side(perStep[i], self), expected) << self << ", step " << i;
        }
    }
}

// A trigger volume switched off, or its object hidden, leaves the world: the pair ends with
// an exit in the next step and starts again with a fresh entry when it is back.
TEST_F(PhysicsGlue, DisabledVolumeAndHiddenObjectLeaveAndComeBackWithFreshEntries) {
    struct Case {
        const char* name;
        std::function<void(fw::SceneObject&, bool)> setOn;
        Log whileOff;
    };
    const std::vector<Case> cases = {
        {"disabled volume",
         [](fw::SceneObject& o, bool on) { o.component<fw::BoxCollider>()->setEnabled(on); },
         // The object is still active: it hears of the exit too.
         {"Gate exit Car", "Car exit Gate"}},
        {"hidden object", [](fw::SceneObject& o, bool on) { o.setActive(on); }, {"Car exit Gate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::SceneObject& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true);
        fw::SceneObject& car = box("Car", {0.5f, 0, 0}, {1, 1, 1}, true);
        body(car, true);
        step();
        EXPECT_EQ(sorted(take()),
                  sorted({"Gate entry Car", "Car entry Gate", "Gate stay Car", "Car stay Gate"}));

        c.setOn(gate, false);
        step();
        EXPECT_EQ(sorted(take()), sorted(c.whileOff));
        step(3);
        EXPECT_TRUE(take().empty());

        c.setOn(gate, true);
        step();
        EXPECT_EQ(sorted(take()),
                  sorted({"Gate entry Car", "Car entry Gate", "Gate stay Car", "Car stay Gate"}));
        world.destroy(gate);
        world.destroy(car);
        step();
        take();
    }
}

TEST_F(PhysicsGlue, ChildColliderReachesTheBodysObject) {
    fw::SceneObject& tractor = world.createObject("Tractor");
    tractor.addComponent<ContactLog>();
    body(tractor, true);
    box("Plough", {0, 0, -2}, {2, 1, 1}, true, &tractor);
    box("Crop", {0, 0, -2}, {0.5f, 0.5f, 0.5f}, true);
    step();
    EXPECT_EQ(sorted(take()),
              sorted({"Plough entry Crop", "Tractor entry Crop", "Crop entry Plough",
                      "Plough stay Crop", "Tractor stay Crop", "Crop stay Plough"}));

    tractor.setPosition({0, 0, 10});  // the plough goes with its body
    step();
    EXPECT_EQ(sorted(take()),
              sorted({"Plough exit Crop", "Tractor exit Crop", "Crop exit Plough"}));
}

// The harvesting pattern: a hook hides each field object it enters. Each is entered once,
// hears nothing after it is hidden (not even the stay of the same step), and the step goes on
// safely with the next ones.
TEST_F(PhysicsGlue, HookHidingWhatItEntersEndsThosePairs) {
    fw::SceneObject& cutter = box("Cutter", {-2, 0, 0}, {1, 1, 3}, true);
    cutter.component<ContactLog>()->hideEntered = true;
    body(cutter, true);
    for (int i = 0; i < 5; ++i) box("Crop", {float(i), 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    for (int i = 0; i < 40; ++i) {
        cutter.setPosition({-2.0f + 0.2f * float(i), 0, 0});
        step();
    }
    const Log log = take();
    EXPECT_EQ(count(log, "Cutter entry Crop"), 5u);
    EXPECT_EQ(count(log, "Cutter stay Crop"), 0u);
    EXPECT_EQ(count(log, "Cutter exit Crop"), 5u);  // the hidden crop left the world
    // A crop may hear its entry before the cutter does, never anything once it is hidden.
    EXPECT_LE(count(log, "Crop entry Cutter"), 5u);
    EXPECT_EQ(count(log, "Crop stay Cutter") + count(log, "Crop exit Cutter"), 0u);
    for (size_t i = 1; i < world.roots().size(); ++i) EXPECT_FALSE(world.roots()[i]->switchedOn());
}

TEST_F(PhysicsGlue, DynamicBodyFallsOntoTheGroundKinematicBodyIsHeld) {
    ground();
    fw::SceneObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1}, false);
    body(crate, false, 20.0f);
    fw::SceneObject& lift = box("Lift", {3, 3, 0}, {1, 1, 1}, false);
    body(lift, true, 20.0f);

    step(100);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);   // resting on the ground, copied back
    EXPECT_EQ(lift.position(), fw::Vec3(3, 3, 0));  // gravity does not move it
    EXPECT_EQ(count(take(), "Crate hit Ground"), 1u);

    // Moved by hand, a kinematic body goes where its object is and pushes what is there.
    lift.setPosition({0.6f, 0.5f, 0});
    step(20);
    EXPECT_EQ(lift.position(), fw::Vec3(0.6f, 0.5f, 0));
    EXPECT_LT(crate.position().x, -0.35f);
}

// Ground from a grid of heights, placed, scaled and wired in a scene file: a ramp from 0 to
// 0.5 m over 2 m, stretched twice in every axis (4 m across, up to 1 m high). A ball rests on
// its flat top, one dropped beside it falls past, and a grid whose heights do not fill it is
// left out of the world (a log line), so a ball dropped over it falls through.
TEST_F(PhysicsGlue, HeightfieldHoldsWhatFallsOnItAndABrokenOneIsLeftOut) {
    fw::TypeRegistry::global().add<fw::HeightfieldCollider>();
    world.setSceneSource([](std::string_view) -> std::optional<std::string> {
        return R"({"objects": [
          {"name": "Ramp", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [
             {"type": "HeightfieldCollider", "fields": {"columns": 3, "rows": 2,
                "heights": [0, 0.5, 0.5, 0, 0.5, 0.5]}}]},
          {"name": "Broken", "position": [20, 0, 0], "components": [
             {"type": "HeightfieldCollider", "fields": {"columns": 3, "rows": 2,
                "heights": [0, 0.5, 1]}}]}]})";
    });
    ASSERT_TRUE(world.loadSceneNow("Test"));
    auto drop = [&](const char* name, fw::Vec3 at) -> fw::SceneObject& {
        fw::SceneObject& ball = box(name, at, {0.5f, 0.5f, 0.5f}, false);
        body(ball, false);
        return ball;
    };
    fw::SceneObject& onTop = drop("OnTop", {1.5f, 4, 0});
    fw::SceneObject& beside = drop("Beside", {2.5f, 4, 0});
    fw::SceneObject& overBroken = drop("OverBroken", {20, 4, 0});

    step(100);
    EXPECT_NEAR(onTop.position().y, 1 + 2 * 0.5f + 0.25f, 0.03f);
    EXPECT_GT(onTop.position().x, 1.0f);  // on the top, from x = 1 to 2
    EXPECT_LT(onTop.position().x, 2.0f);
    EXPECT_LT(beside.position().y, -5.0f);
    EXPECT_LT(overBroken.position().y, -5.0f);
    EXPECT_EQ(count(take(), "OnTop hit Ramp"), 1u);
}

TEST_F(PhysicsGlue, VelocityDoubledAndReadBack) {
    physics.physics().setGravity({0, 0, 0});
    fw::SceneObject& cart = box("Cart", {0, 0, 0}, {1, 1, 1}, false);
    fw::RigidBody& rb = body(cart, false);
    rb.setVelocity({5, 0, 0});
    step();
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-4f);
    rb.setVelocity(rb.velocity() * 2.0f);
    EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-4f);
    const float x = cart.position().x;
    step(10);
    EXPECT_NEAR(cart.position().x - x, 10.0f * 10 * fw::kFixedStep, 1e-3f);

    // Kinematic bodies take their velocity from their moves: refused, unchanged.
    rb.setKinematic(true);
    rb.setVelocity({1, 2, 3});
    EXPECT_EQ(rb.velocity(), fw::Vec3(0));
}

TEST_F(PhysicsGlue, TimeScaleZeroFreezesBodiesAndEvents) {
    box("Pump", {0, 0, 0}, {4, 4, 4}, true);
    fw::SceneObject& can = box("Can", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, false);
    body(can, false);
    step();
    take();
    const fw::Vec3 before = can.position();
    world.setTimeScale(0);
    step(50);
    EXPECT_EQ(can.position(), before);
    EXPECT_TRUE(take().empty());  // not even stays
    world.setTimeScale(1);
    step();
    EXPECT_LT(can.position().y, before.y);
    EXPECT_EQ(count(take(), "Pump stay Can"), 1u);
}

// A bale: a scaled collider gets a rigid body at run time, falls, and keeps its place once the
// body is removed 3 s later; the scale is in its shape.
TEST_F(PhysicsGlue, BodyAddedAndRemovedAtRunTimeScaledShape) {
    ground();
    fw::SceneObject& bale = box("Bale", {0, 4, 0}, {1, 1, 1}, false);
    bale.setLocalScale({3.5f, 1.7f, 1.0f});
    step();
    EXPECT_EQ(bale.position().y, 4.0f);  // still without a body

    fw::RigidBody& rb = body(bale, false, 50.0f);
    step(150);
    EXPECT_NEAR(bale.position().y, 0.85f, 0.03f);
    world.destroy(rb);
    step();
    EXPECT_EQ(physics.bodyCount(), 0u);
    const fw::Vec3 rest = bale.position();
    step(50);
    EXPECT_EQ(bale.position(), rest);

    // Still in the world, at its resting place, 3.5 wide: a moving probe at x = 1.5 meets it.
    fw::SceneObject& probe = box("Probe", {1.5f, 0.5f, 5}, {0.2f, 0.2f, 0.2f}, true);
    body(probe, true);
    take();
    probe.setPosition({1.5f, 0.5f, 0});
    step();
    EXPECT_EQ(count(take(), "Bale entry Probe"), 1u);
}

// A still collider with the movable flag follows its object (a gate turned by a script).
TEST_F(PhysicsGlue, MovableStillColliderFollowsItsObject) {
    fw::SceneObject& gate = box("Gate", {0, 0, 0}, {1, 1, 1}, true);
    gate.component<fw::BoxCollider>()->movable = true;
    fw::SceneObject& car = box("Car", {5, 0, 0}, {1, 1, 1}, false);
    body(car, true);
    step();
    gate.setPosition({5, 0, 0.5f});
    step();
    EXPECT_EQ(count(take(), "Gate entry Car"), 1u);
}

TEST_F(PhysicsGlue, SceneFileSetsTheFields) {
    fw::TypeRegistry::global().add<fw::BoxCollider>();
    fw::TypeRegistry::global().add<fw::SphereCollider>();
    fw::TypeRegistry::global().add<fw::RigidBody>();
    fw::TypeRegistry::global().add<ContactLog>();
    world.setSceneSource([](std::string_view) -> std::optional<std::string> {
        return R"({"objects": [
          {"name": "Pump", "components": [
             {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 1, 4],
                                                "center": [0, 0.5, 0]}},
             {"type": "ContactLog"}]},
          {"name": "Ball", "position": [1.5, 0.5, 1.5], "components": [
             {"type": "SphereCollider", "fields": {"radius": 0.25}},
             {"type": "RigidBody", "fields": {"mass": 2, "isKinematic": true}}]}]})";
    });
    ASSERT_TRUE(world.loadSceneNow("Test"));
    step();
    EXPECT_EQ(take(), (Log{"Pump entry Ball", "Pump stay Ball"}));
    EXPECT_TRUE(world.findWithName("Ball")->component<fw::RigidBody>()->kinematic());
}

}  // namespace
