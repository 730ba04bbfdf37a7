// Auto-rotation: moves and turns along its own or the world's axes while enabled, in game time.
#include <gtest/gtest.h>

#include "anim/AutoRotation.h"
#include "scene/World.h"

namespace {

constexpr float kStep = 1.0f / 60;

void expectNear(fw::Vec3 a, fw::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(AutoRotation, MovesAndTurnsAlongTheChosenAxes) {
    using Axes = fw::AutoRotation::Axes;
    struct Case {
        Axes axes;
        fw::Vec3 position;  // after 1 s, for an object turned 90 degrees about y
        fw::Vec3 forward;   // after 1 s more of turning 90 degrees a second about x
    };
    const Case cases[] = {
        {Axes::Local, {1, 0, 0}, {0, -1, 0}},  // its own forward is world +x; tips about own x
        {Axes::World, {0, 0, 1}, {1, 0, 0}},   // world +z; world x is its forward: no change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axes));
        fw::World world;
        fw::SceneObject& o = world.createObject("Gate");
        o.setLocalAngles({0, 90, 0});
        auto& r = o.addComponent<fw::AutoRotation>();
        r.axes = c.axes;
        r.velocity = {0, 0, 1};
        for (int i = 0; i < 60; ++i) world.runFrame(kStep);
        expectNear(o.position(), c.position);
        r.velocity = fw::Vec3(0);
        r.angularVelocity = {90, 0, 0};
        for (int i = 0; i < 60; ++i) world.runFrame(kStep);
        expectNear(o.forward(), c.forward);
    }
}

TEST(AutoRotation, StandsStillWhenDisabledAndAtTimeScaleZero) {
    fw::World world;
    fw::SceneObject& o = world.createObject("Reel");
    auto& r = o.addComponent<fw::AutoRotation>();
    r.axes = fw::AutoRotation::Axes::World;
    r.velocity = {1, 0, 0};
    r.angularVelocity = {0, 45, 0};
    for (int i = 0; i < 30; ++i) world.runFrame(kStep);
    const fw::Vec3 p = o.position();
    const fw::Quat q = o.rotation();
    EXPECT_NEAR(p.x, 0.5, 1e-3);

    world.setTimeScale(0);
    for (int i = 0; i < 30; ++i) world.runFrame(kStep);
    world.setTimeScale(1);
    r.setEnabled(false);
    for (int i = 0; i < 30; ++i) world.runFrame(kStep);
    EXPECT_EQ(o.position(), p);
    EXPECT_EQ(o.rotation(), q);

    r.setEnabled(true);  // goes on from where it stopped
    for (int i = 0; i < 30; ++i) world.runFrame(kStep);
    EXPECT_NEAR(o.position().x, 1, 1e-3);
}

}  // namespace
