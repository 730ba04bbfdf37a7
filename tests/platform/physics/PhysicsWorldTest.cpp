// Physics world: trigger and collision events stepped by hand at the fixed step, bodies and
// their colliders, refused input, raycasts and determinism.

#include "physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "log/Log.h"
#include "time/FrameTime.h"

namespace fw {
namespace {

constexpr float kDt = kFixedStep;

ShapeDesc box(glm::vec3 half) {
    ShapeDesc shape;
    shape.kind = ShapeKind::Box;
    shape.halfExtents = half;
    return shape;
}

ShapeDesc sphere(float radius) {
    ShapeDesc shape;
    shape.kind = ShapeKind::Sphere;
    shape.radius = radius;
    return shape;
}

ShapeDesc plane() {
    ShapeDesc shape;
    shape.kind = ShapeKind::Plane;
    return shape;
}

ColliderDesc still(ShapeDesc shape, glm::vec3 at, bool trigger, uint64_t user) {
    ColliderDesc desc;
    desc.shape = std::move(shape);
    desc.pose.position = at;
    desc.trigger = trigger;
    desc.user = user;
    return desc;
}

ColliderDesc onBody(ShapeDesc shape, BodyId body, glm::vec3 local, bool trigger, uint64_t user) {
    ColliderDesc desc;
    desc.shape = std::move(shape);
    desc.body = body;
    desc.local.position = local;
    desc.trigger = trigger;
    desc.user = user;
    return desc;
}

struct Seen {
    int step;
    PhysicsEventKind kind;
    ContactSide a;
    ContactSide b;

    // The side that is not `user`'s collider.
    const ContactSide& other(uint64_t user) const { return a.colliderUser == user ? b : a; }
    bool involves(uint64_t user) const { return a.colliderUser == user || b.colliderUser == user; }
};

class PhysicsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override { setLogToStderr(false); }
    void TearDown() override { setLogToStderr(true); }

    BodyId kinematicBody(glm::vec3 at, uint64_t user) {
        BodyDesc desc;
        desc.kinematic = true;
        desc.pose.position = at;
        desc.user = user;
        return world.addBody(desc);
    }

    BodyId dynamicBody(glm::vec3 at, uint64_t user, float mass = 1.0f) {
        BodyDesc desc;
        desc.mass = mass;
        desc.pose.position = at;
        desc.user = user;
        return world.addBody(desc);
    }

    // Steps `count` times, running `before` ahead of each step, and keeps every event.
    void run(int count, const std::function<void(int)>& before = {}) {
        for (int i = 0; i < count; ++i) {
            if (before) before(step_);
            ASSERT_TRUE(world.step(kDt));
            for (const PhysicsEvent& e : world.events()) seen.push_back({step_, e.kind, e.a, e.b});
            ++step_;
        }
    }

    int count(PhysicsEventKind kind) const {
        int n = 0;
        for (const Seen& s : seen) n += s.kind == kind ? 1 : 0;
        return n;
    }

    std::vector<PhysicsEventKind> kindsAt(int step) const {
        std::vector<PhysicsEventKind> kinds;
        for (const Seen& s : seen) {
            if (s.step == step) kinds.push_back(s.kind);
        }
        return kinds;
    }

    PhysicsWorld world;
    std::vector<Seen> seen;
    int step_ = 0;
};

using K = PhysicsEventKind;

// A kinematic box (half size 0.5) slides along x through a still trigger box (half size 1)
// by 0.1 per step, so the two overlap while |x| < 1.5: from step 16 (x = -1.45) to step 45
// (x = 1.45). Pure translation along a face is where kept contact points make exits late.
TEST_F(PhysicsWorldTest, BodyPassingThroughTriggerGivesEntryStaysAndTimelyExit) {
    world.addCollider(still(box({1, 1, 1}), {0, 0, 0}, true, 100));
    const BodyId body = kinematicBody({-3.05f, 0, 0}, 10);
    world.addCollider(onBody(box({0.5f, 0.5f, 0.5f}), body, {0, 0, 0}, false, 1));

    run(60, [&](int step) { world.setBodyPose(body, {{-3.05f + 0.1f * step, 0, 0}}); });

    ASSERT_EQ(count(K::TriggerEntry), 1);
    EXPECT_EQ(count(K::TriggerStay), 30);
    ASSERT_EQ(count(K::TriggerExit), 1);
    EXPECT_EQ(count(K::CollisionEntry), 0);
    EXPECT_EQ(kindsAt(15), std::vector<K>{});
    EXPECT_EQ(kindsAt(16), (std::vector<K>{K::TriggerEntry, K::TriggerStay}));
    EXPECT_EQ(kindsAt(45), std::vector<K>{K::TriggerStay});
    EXPECT_EQ(kindsAt(46), std::vector<K>{K::TriggerExit});

    const Seen& entry = seen.front();
    const ContactSide& mover = entry.other(100);
    EXPECT_EQ(mover.colliderUser, 1u);
    EXPECT_EQ(mover.bodyUser, 10u);
    EXPECT_EQ(mover.body, body);
    EXPECT_FALSE(mover.trigger);
    const ContactSide& trigger = entry.other(1);
    EXPECT_TRUE(trigger.trigger);
    EXPECT_FALSE(trigger.body);
}

// A trigger switched off while a body stands in it reports the exit; switched on again its
// overlap is new, also when it comes back before any step has seen it gone.
TEST_F(PhysicsWorldTest, ReenabledTriggerGivesFreshEntry) {
    const ColliderId trigger = world.addCollider(still(box({1, 1, 1}), {0, 0, 0}, true, 100));
    const BodyId body = kinematicBody({0, 0, 0}, 10);
    world.addCollider(onBody(sphere(0.5f), body, {0, 0, 0}, false, 1));

    run(2);
    EXPECT_EQ(kindsAt(0), (std::vector<K>{K::TriggerEntry, K::TriggerStay}));
    EXPECT_EQ(kindsAt(1), std::vector<K>{K::TriggerStay});

    ASSERT_TRUE(world.setColliderEnabled(trigger, false));
    EXPECT_EQ(world.colliderEnabled(trigger), false);
    run(2);
    EXPECT_EQ(kindsAt(2), std::vector<K>{K::TriggerExit});
    EXPECT_EQ(kindsAt(3), std::vector<K>{});

    world.setColliderEnabled(trigger, true);
    run(1);
    EXPECT_EQ(kindsAt(4), (std::vector<K>{K::TriggerEntry, K::TriggerStay}));

    // Off and on between two steps: the old pair ends and a new one starts.
    world.setColliderEnabled(trigger, false);
    world.setColliderEnabled(trigger, true);
    run(1);
    const std::vector<K> both = kindsAt(5);
    EXPECT_EQ(std::count(both.begin(), both.end(), K::TriggerExit), 1);
    EXPECT_EQ(std::count(both.begin(), both.end(), K::TriggerEntry), 1);
    EXPECT_EQ(std::count(both.begin(), both.end(), K::TriggerStay), 1);
}

// However a collider leaves the trigger, its pair ends with one exit in the next step.
TEST_F(PhysicsWorldTest, ColliderLeavingTheWorldGivesOneExit) {
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&, BodyId, ColliderId)> leave;
    };
    const std::vector<Case> cases = {
        {"collider removed", [](PhysicsWorld& w, BodyId, ColliderId c) { w.removeCollider(c); }},
        {"collider disabled",
         [](PhysicsWorld& w, BodyId, ColliderId c) { w.setColliderEnabled(c, false); }},
        {"body removed", [](PhysicsWorld& w, BodyId b, ColliderId) { w.removeBody(b); }},
        {"body and collider removed",
         [](PhysicsWorld& w, BodyId b, ColliderId c) {
             w.removeBody(b);
             w.removeCollider(c);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        w.addCollider(still(box({1, 1, 1}), {0, 0, 0}, true, 100));
        BodyDesc desc;
        desc.kinematic = true;
        desc.user = 10;
        const BodyId body = w.addBody(desc);
        const ColliderId collider = w.addCollider(onBody(sphere(0.5f), body, {}, false, 1));
        ASSERT_TRUE(w.step(kDt));
        ASSERT_EQ(w.events().size(), 2u);

        c.leave(w, body, collider);
        ASSERT_TRUE(w.step(kDt));
        ASSERT_EQ(w.events().size(), 1u);
        EXPECT_EQ(w.events()[0].kind, K::TriggerExit);
        EXPECT_EQ(w.events()[0].a.colliderUser + w.events()[0].b.colliderUser, 101u);
        ASSERT_TRUE(w.step(kDt));
        EXPECT_TRUE(w.events().empty());
    }
}

// Still colliders never pair with each other, a body's colliders never with each other; a
// trigger on a moving body meets still trigger volumes (a tractor meeting an implement's).
TEST_F(PhysicsWorldTest, WhichPairsReport) {
    for (int i = 0; i < 50; ++i) {
        world.addCollider(still(box({1, 1, 1}), {0.1f * i, 0, 0}, true, 1000 + i));
    }
    world.addCollider(still(box({3, 1, 3}), {0, 0, 0}, false, 2000));
    world.addCollider(still(plane(), {0, -0.5f, 0}, false, 2001));
    const BodyId tractor = kinematicBody({20, 0, 0}, 10);
    world.addCollider(onBody(box({1, 1, 1}), tractor, {}, false, 1));
    world.addCollider(onBody(box({0.5f, 0.5f, 0.5f}), tractor, {0, 0, 1}, true, 2));
    run(3);
    // Only the tractor's trigger meets something: the ground plane under it.
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.involves(2)) << s.a.colliderUser << " with " << s.b.colliderUser;
        EXPECT_TRUE(s.involves(2001)) << s.a.colliderUser << " with " << s.b.colliderUser;
    }
    EXPECT_EQ(count(K::TriggerEntry), 1);

    // The tractor's trigger reaches 0.1 into the implement's; its solid box stays clear.
    world.addCollider(still(box({0.6f, 0.6f, 0.6f}), {30, 5, 0}, true, 3000));
    seen.clear();
    run(1, [&](int) { world.setBodyPose(tractor, {{30, 5, -2}}); });
    std::erase_if(seen, [](const Seen& s) { return !s.involves(3000); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, K::TriggerEntry);
    EXPECT_EQ(seen[0].other(3000).colliderUser, 2u);
    EXPECT_TRUE(seen[0].other(3000).trigger);
    EXPECT_TRUE(seen[0].other(2).trigger);
}

// A collider on a child of a body's object reports its own user value and the body's.
TEST_F(PhysicsWorldTest, ChildCollidersReportTheirBody) {
    world.addCollider(still(plane(), {}, false, 500));
    world.addCollider(still(box({1, 1, 1}), {0, 2, 3}, true, 100));
    const BodyId body = dynamicBody({0, 2, 0}, 10);
    world.addCollider(onBody(box({0.5f, 0.5f, 0.5f}), body, {0, 0, 0}, false, 1));
    world.addCollider(onBody(box({0.5f, 0.5f, 0.5f}), body, {0, 0, 3}, true, 2));
    world.addCollider(onBody(sphere(0.25f), body, {0, -1.0f, 0}, false, 3));

    run(1);
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, K::TriggerEntry);
    EXPECT_EQ(seen[0].other(100).colliderUser, 2u);
    EXPECT_EQ(seen[0].other(100).bodyUser, 10u);

    // The body falls; the child sphere hanging below it meets the ground first.
    run(100);
    bool landed = false;
    for (const Seen& s : seen) {
        if (s.kind != K::CollisionEntry) continue;
        EXPECT_TRUE(s.involves(500));
        if (landed) continue;
        EXPECT_EQ(s.other(500).colliderUser, 3u);
        EXPECT_EQ(s.other(500).bodyUser, 10u);
        landed = true;
    }
    EXPECT_TRUE(landed);
}

// A falling ball lands on the ground, reports one collision entry and comes to rest on it.
TEST_F(PhysicsWorldTest, FallingBodyLandsOnTheGround) {
    ShapeDesc field;
    field.kind = ShapeKind::Heightfield;
    field.columns = 5;
    field.rows = 5;
    field.cellSize = 2.0f;
    field.heights.assign(25, 1.0f);
    field.heights[24] = 3.0f;  // a far corner, so that Bullet's height range is not empty
    struct Case {
        const char* name;
        ShapeDesc ground;
        float surface;
    };
    for (const Case& c : {Case{"plane", plane(), 0.0f}, Case{"heightfield", field, 1.0f}}) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        w.addCollider(still(c.ground, {0, 0, 0}, false, 500));
        BodyDesc desc;
        desc.pose.position = {0, 4, 0};
        desc.user = 10;
        const BodyId ball = w.addBody(desc);
        w.addCollider(onBody(sphere(0.5f), ball, {}, false, 1));
        int entries = 0;
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(w.step(kDt));
            for (const PhysicsEvent& e : w.events()) {
                ASSERT_EQ(e.kind, K::CollisionEntry);
                EXPECT_EQ(e.a.colliderUser + e.b.colliderUser, 501u);
                EXPECT_EQ(e.a.bodyUser + e.b.bodyUser, 10u);
                ++entries;
            }
        }
        EXPECT_EQ(entries, 1);
        EXPECT_NEAR(w.bodyPose(ball)->position.y, c.surface + 0.5f, 0.02f);
        EXPECT_NEAR(glm::length(*w.velocity(ball)), 0.0f, 0.01f);
    }
}

// A kinematic body goes where it is put and nowhere else; turned dynamic it falls, turned
// kinematic again it is held where it is.
TEST_F(PhysicsWorldTest, KinematicBodiesAreHeld) {
    const BodyId body = kinematicBody({0, 5, 0}, 10);
    world.addCollider(onBody(box({0.5f, 0.5f, 0.5f}), body, {}, false, 1));
    EXPECT_FALSE(world.setVelocity(body, {1, 0, 0}));

    const glm::quat turned = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    run(10, [&](int step) { world.setBodyPose(body, {{0.1f * step, 5, 0}, turned}); });
    Pose pose = *world.bodyPose(body);
    EXPECT_EQ(pose.position, glm::vec3(0.1f * 9, 5, 0));
    EXPECT_NEAR(glm::dot(pose.rotation, turned), 1.0f, 1e-6f);
    EXPECT_NEAR(world.velocity(body)->x, 0.1f / kDt, 1e-3f);

    ASSERT_TRUE(world.setKinematic(body, false));
    EXPECT_EQ(world.kinematic(body), false);
    run(25);
    const float fallen = world.bodyPose(body)->position.y;
    EXPECT_LT(fallen, 4.8f);

    ASSERT_TRUE(world.setKinematic(body, true));
    run(25);
    EXPECT_EQ(world.bodyPose(body)->position.y, fallen);
    EXPECT_EQ(*world.velocity(body), glm::vec3(0.0f));
}

TEST_F(PhysicsWorldTest, VelocityIsReadAndSet) {
    world.setGravity({0, 0, 0});
    BodyDesc desc;
    desc.velocity = {3, 0, 0};
    const BodyId body = world.addBody(desc);
    world.addCollider(onBody(box({0.5f, 0.5f, 0.5f}), body, {}, false, 1));
    run(1);
    EXPECT_EQ(*world.velocity(body), glm::vec3(3, 0, 0));

    ASSERT_TRUE(world.setVelocity(body, 2.0f * *world.velocity(body)));
    EXPECT_EQ(*world.velocity(body), glm::vec3(6, 0, 0));
    const float x = world.bodyPose(body)->position.x;
    run(1);
    EXPECT_NEAR(world.bodyPose(body)->position.x - x, 6.0f * kDt, 1e-5f);

    ASSERT_TRUE(world.setAngularVelocity(body, {0, 1, 0}));
    EXPECT_EQ(*world.angularVelocity(body), glm::vec3(0, 1, 0));
}

// A bale gets a body, falls, loses the body again and stays where it came to rest.
TEST_F(PhysicsWorldTest, ColliderOutlivesItsBody) {
    world.addCollider(still(plane(), {}, false, 500));
    const ColliderId bale = world.addCollider(still(box({0.5f, 0.5f, 0.5f}), {0, 3, 0}, false, 1));
    const BodyId body = dynamicBody({0, 3, 0}, 10);
    ASSERT_TRUE(world.attachCollider(bale, body, {}));
    run(150);
    const Pose rest = *world.bodyPose(body);
    EXPECT_NEAR(rest.position.y, 0.5f, 0.02f);

    ASSERT_TRUE(world.removeBody(body));
    EXPECT_FALSE(world.bodyPose(body));
    run(50);
    const Pose kept = *world.colliderPose(bale);
    EXPECT_EQ(kept.position, rest.position);
    const auto hit = world.raycast({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderUser, 1u);
    EXPECT_FALSE(hit->body);
}

TEST_F(PhysicsWorldTest, RaycastsHitSolidCollidersOnly) {
    world.addCollider(still(plane(), {}, false, 500));
    world.addCollider(still(box({1, 1, 1}), {0, 8, 0}, true, 100));
    const BodyId body = kinematicBody({0, 4, 0}, 10);
    world.addCollider(onBody(box({0.5f, 0.5f, 0.5f}), body, {-2, 0, 0}, false, 1));
    world.addCollider(onBody(box({0.5f, 0.5f, 0.5f}), body, {0, 0, 0}, false, 2));

    auto hit = world.raycast({0, 10, 0}, {0, -10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderUser, 2u);
    EXPECT_EQ(hit->bodyUser, 10u);
    EXPECT_NEAR(hit->point.y, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 5.5f / 20.0f, 1e-5f);

    hit = world.raycast({0, 10, 0}, {0, -10, 0}, body);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderUser, 500u);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_FALSE(world.raycast({5, 10, 0}, {5, 1, 0}));
}

// A machine (a solid box and a trigger blade on a kinematic body) drives along two rows of
// still trigger boxes that joined after it; half way a collider of the field is removed and a
// second field joins. Each event, by step, as text; the order within a step left out.
std::vector<std::string> fieldDrive(int crops, bool batched) {
    PhysicsWorld w;
    w.addCollider(still(plane(), {}, false, 1));
    BodyDesc machine;
    machine.kinematic = true;
    machine.pose.position = {0, 0.5f, 0};
    machine.user = 2;
    const BodyId body = w.addBody(machine);
    w.addCollider(onBody(box({0.4f, 0.4f, 0.4f}), body, {0, 0, 0}, false, 3));
    w.addCollider(onBody(box({0.4f, 0.4f, 0.4f}), body, {0, 0, 1}, true, 4));
    EXPECT_TRUE(w.step(kDt));

    const int side = int(std::ceil(std::sqrt(float(crops))));
    auto plant = [&](float dx, uint64_t firstUser) {
        std::vector<ColliderId> ids;
        if (batched) w.beginBatch();
        for (int i = 0; i < crops; ++i) {
            const glm::vec3 at{float(i % side) + dx, 0.3f, float(i / side)};
            ids.push_back(w.addCollider(still(box({0.3f, 0.3f, 0.3f}), at, true, firstUser + i)));
        }
        if (batched) w.endBatch();
        return ids;
    };
    const std::vector<ColliderId> field = plant(0, 100);

    std::vector<std::string> events;
    for (int step = 0; step < 4 * side + 8; ++step) {
        if (step == 5) {
            EXPECT_TRUE(w.removeCollider(field[1]));  // under the machine now
        }
        if (step == 10) plant(0.5f, 100'000);
        w.setBodyPose(body, {{0.25f * float(step), 0.5f, 0}});
        EXPECT_TRUE(w.step(kDt));
        std::vector<std::string> now;
        for (const PhysicsEvent& e : w.events()) {
            const auto [lo, hi] = std::minmax(e.a.colliderUser, e.b.colliderUser);
            now.push_back(std::to_string(step) + " " + std::to_string(int(e.kind)) + " " +
                          std::to_string(lo) + " " + std::to_string(hi));
        }
        std::sort(now.begin(), now.end());
        events.insert(events.end(), now.begin(), now.end());
    }
    return events;
}

// Still colliders joining in a batch go into the trigger tree together; what they report must
// be what they report joined one by one, for a batch built as a subtree and a small one alike.
TEST_F(PhysicsWorldTest, StillCollidersJoiningInABatchReportAsTheyDoOneByOne) {
    for (int crops : {40, 1000}) {
        const std::vector<std::string> batched = fieldDrive(crops, true);
        const std::vector<std::string> single = fieldDrive(crops, false);
        EXPECT_EQ(batched, single) << crops;
        EXPECT_GT(batched.size(), size_t(4 * std::sqrt(float(crops)))) << crops;
        // The crop under the machine at the start entered at once; one removed under it left.
        EXPECT_NE(std::find(batched.begin(), batched.end(), "0 0 3 100"), batched.end());
        EXPECT_NE(std::find(batched.begin(), batched.end(), "5 2 3 101"), batched.end());
    }
}

// Unusable input is refused with a log line and changes nothing; an absent handle reads as
// absent, also once its slot is used again.
TEST_F(PhysicsWorldTest, BadInputIsRefused) {
    const float nan = std::nanf("");
    std::vector<std::pair<const char*, ColliderDesc>> colliders;
    colliders.push_back({"negative box", still(box({1, -1, 1}), {}, false, 1)});
    colliders.push_back({"nan sphere", still(sphere(nan), {}, false, 1)});
    ShapeDesc capsule;
    capsule.kind = ShapeKind::Capsule;
    capsule.radius = 1.0f;
    capsule.height = 1.0f;
    colliders.push_back({"short capsule", still(capsule, {}, false, 1)});
    ShapeDesc flat = plane();
    flat.planeNormal = {0, 0, 0};
    colliders.push_back({"zero normal", still(flat, {}, false, 1)});
    ShapeDesc field;
    field.kind = ShapeKind::Heightfield;
    field.columns = 3;
    field.rows = 3;
    field.heights.assign(8, 0.0f);
    colliders.push_back({"short heightfield", still(field, {}, false, 1)});
    colliders.push_back({"nan pose", still(sphere(1), {nan, 0, 0}, false, 1)});
    ColliderDesc zeroRotation = still(sphere(1), {}, false, 1);
    zeroRotation.pose.rotation = glm::quat(0, 0, 0, 0);
    colliders.push_back({"zero rotation", zeroRotation});
    const BodyId body = dynamicBody({}, 10);
    colliders.push_back({"plane on a body", onBody(plane(), body, {}, false, 1)});
    colliders.push_back({"absent body", onBody(sphere(1), BodyId{7, 3}, {}, false, 1)});
    for (const auto& [name, desc] : colliders) {
        EXPECT_FALSE(world.addCollider(desc)) << name;
    }

    BodyDesc massless;
    massless.mass = 0.0f;
    EXPECT_FALSE(world.addBody(massless));
    massless.kinematic = true;
    const BodyId held = world.addBody(massless);
    ASSERT_TRUE(held);
    EXPECT_FALSE(world.setKinematic(held, false));
    EXPECT_EQ(world.kinematic(held), true);
    EXPECT_FALSE(world.step(0.0f));
    EXPECT_FALSE(world.step(nan));
    EXPECT_FALSE(world.step(-kDt));

    const ColliderId ground = world.addCollider(still(plane(), {}, false, 500));
    EXPECT_FALSE(world.attachCollider(ground, body, {}));
    EXPECT_FALSE(world.setColliderPose(ground, {{nan, 0, 0}}));
    const ColliderId gone = world.addCollider(still(sphere(1), {}, false, 1));
    ASSERT_TRUE(world.removeCollider(gone));
    const ColliderId reused = world.addCollider(still(sphere(1), {}, false, 2));
    EXPECT_EQ(reused.index, gone.index);
    EXPECT_FALSE(world.removeCollider(gone));
    EXPECT_FALSE(world.setColliderEnabled(gone, false));
    EXPECT_FALSE(world.colliderPose(gone));
    EXPECT_EQ(world.colliderEnabled(reused), true);
    ASSERT_TRUE(world.removeBody(body));
    EXPECT_FALSE(world.removeBody(body));
    EXPECT_FALSE(world.setVelocity(body, {1, 0, 0}));
    EXPECT_FALSE(world.velocity(body));
    EXPECT_EQ(world.rigidBody(body), nullptr);
}

// The same steps give bit-identical poses and the same events.
TEST_F(PhysicsWorldTest, SameStepsGiveIdenticalResults) {
    struct Outcome {
        std::vector<Pose> poses;
        std::vector<uint64_t> events;
    };
    auto play = [] {
        PhysicsWorld w;
        w.addCollider(still(plane(), {}, false, 500));
        w.addCollider(still(box({2, 0.5f, 2}), {1, 1, 0}, true, 501));
        std::vector<BodyId> bodies;
        for (int i = 0; i < 12; ++i) {
            BodyDesc desc;
            desc.pose.position = {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)};
            desc.pose.rotation = glm::angleAxis(0.4f * i, glm::normalize(glm::vec3(1, 2, 3)));
            desc.user = i;
            bodies.push_back(w.addBody(desc));
            w.addCollider(onBody(i % 2 ? sphere(0.4f) : box({0.4f, 0.3f, 0.5f}), bodies.back(), {},
                                 false, 100 + i));
        }
        Outcome out;
        for (int s = 0; s < 300; ++s) {
            w.step(kDt);
            for (const PhysicsEvent& e : w.events()) {
                out.events.push_back(uint64_t(s) << 40 | uint64_t(e.kind) << 32 |
                                     e.a.colliderUser << 16 | e.b.colliderUser);
            }
        }
        for (BodyId b : bodies) out.poses.push_back(*w.bodyPose(b));
        return out;
    };
    const Outcome first = play();
    const Outcome second = play();
    ASSERT_EQ(first.poses.size(), second.poses.size());
    EXPECT_EQ(
        std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(Pose)), 0);
    EXPECT_EQ(first.events, second.events);
    EXPECT_FALSE(first.events.empty());
}

}  // namespace
}  // namespace fw
