// Tweens: values at fixed times for each easing, game and real time, completion, replacement,
// cancellation, owners destroyed, and bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "log/Log.h"
#include "scene/Describe.h"
#include "scene/World.h"
#include "tween/TweenSystem.h"

namespace {

constexpr float kStep = 1.0f / 64;  // exact in binary: 16 frames are exactly 0.25 s

// Each test gets a fresh world and moves time on only through frames(), so positions depend on the
// number of frames and not on the machine's clock.
class Tweens : public ::testing::Test {
  protected:
    void SetUp() override { fw::setLogToStderr(false); }
    void TearDown() override { fw::setLogToStderr(true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(kStep);
    }
    // The system is made on first use for a world, which the update-order test below relies on.
    fw::TweenSystem& tweens() { return fw::TweenSystem::of(world); }
    fw::World world;
};

TEST_F(Tweens, ValuesAtQuarterTimesForEachEasing) {
    struct Case {
        fw::Easing easing;
        bool snap;
        float at[4];  // x at 0.25, 0.5, 0.75 and 1 s of a 1 s move from 0 to 10
    };
    // The snapped rows are the unsnapped ones rounded to whole numbers: 4.375, 7.5 and 9.375
    // become 4, 8 and 9. For QuadraticOut at 0.25 s, 1 - 0.75^2 = 0.4375, times 10 gives 4.375.
    const Case cases[] = {
        {fw::Easing::Linear, false, {2.5f, 5, 7.5f, 10}},
        {fw::Easing::QuadraticOut, false, {4.375f, 7.5f, 9.375f, 10}},  // 1 - (1 - t)^2
        {fw::Easing::CircularIn,
         false,
         {0.317542f, 1.339746f, 3.385622f, 10}},  // 1 - sqrt(1 - t^2)
        {fw::Easing::QuadraticOut, true, {4, 8, 9, 10}},
        {fw::Easing::CircularIn, true, {0, 1, 3, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "easing " << static_cast<int>(c.easing) << " snap " << c.snap);
        // A new world for each case, so no time or running tween carries over from the case
        // before.
        fw::World w;
        fw::SceneObject& o = w.createObject("Button");
        o.setPosition({0, 2, 0});
        fw::moveTo(o, {10, 2, 0}, 1, {.easing = c.easing, .snap = c.snap});
        for (float expected : c.at) {
            for (int i = 0; i < 16; ++i) w.runFrame(kStep);
            EXPECT_NEAR(o.position().x, expected, 1e-4);
            // Start and target share y = 2, so an axis that has nothing to do must not drift.
            EXPECT_FLOAT_EQ(o.position().y, 2);
        }
    }
}

TEST_F(Tweens, DefaultEasingIsQuadraticOut) {
    fw::SceneObject& o = world.createObject("Car");
    fw::moveTo(o, {10, 0, 0}, 1);
    // Half the duration: 1 - 0.5^2 = 0.75 of the way. Linear would be at 5, so the two cannot be
    // confused.
    frames(32);
    EXPECT_NEAR(o.position().x, 7.5f, 1e-4);
}

TEST_F(Tweens, GameTimeTweenFreezesAtTimeScaleZeroAndRealTimeTweenRunsOn) {
    fw::SceneObject& scaled = world.createObject("Scaled");
    fw::SceneObject& real = world.createObject("Real");
    int scaledDone = 0, realDone = 0;
    fw::moveTo(scaled, {1, 0, 0}, 0.5f,
               {.easing = fw::Easing::Linear, .onComplete = [&] { ++scaledDone; }});
    fw::moveTo(real, {1, 0, 0}, 0.5f,
               {.easing = fw::Easing::Linear, .realTime = true, .onComplete = [&] { ++realDone; }});
    // Both tweens are now at 0.25 s of 0.5 s, half way. The 32 frames at scale 0 are 0.5 s of real
    // time, more than the real-time tween still needs, while the other stays at 0.5.
    frames(16);
    world.setTimeScale(0);
    frames(32);
    EXPECT_NEAR(scaled.position().x, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(real.position().x, 1);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(scaledDone, 0);

    world.setTimeScale(1);
    // 0.625 s where only 0.25 s is left; the spare frames would show a completion that is called
    // again.
    frames(40);
    EXPECT_FLOAT_EQ(scaled.position().x, 1);
    EXPECT_EQ(scaledDone, 1);  // once
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(Tweens, NewMoveOfAnObjectReplacesTheRunningOne) {
    fw::SceneObject& car = world.createObject("Car");
    fw::SceneObject& other = world.createObject("Other");
    bool firstDone = false;
    fw::TweenHandle first =
        fw::moveTo(car, {10, 0, 0}, 0.75f, {.onComplete = [&] { firstDone = true; }});
    fw::TweenHandle beside = fw::moveTo(other, {5, 0, 0}, 0.75f);
    // 0.125 s into a move of 0.75 s, so the first move is still under way when the second takes
    // its place.
    frames(8);
    fw::TweenHandle second = fw::moveTo(car, {-10, 0, 0}, 0.75f);
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    EXPECT_TRUE(beside.running());  // another object's move is untouched
    frames(64);
    EXPECT_FLOAT_EQ(car.position().x, -10);
    EXPECT_FLOAT_EQ(other.position().x, 5);
    // Being replaced is not completion: the first move's callback is dropped with it.
    EXPECT_FALSE(firstDone);
}

TEST_F(Tweens, CancelStopsWhereItIs) {
    fw::SceneObject& o = world.createObject("Logo");
    bool done = false;
    fw::TweenHandle h = fw::moveTo(
        o, {8, 0, 0}, 1, {.easing = fw::Easing::Linear, .onComplete = [&] { done = true; }});
    // 0.25 s of a linear move of 8 units in one second, so it stands at 2 when it is cancelled.
    frames(16);
    h.cancel();
    frames(64);
    EXPECT_NEAR(o.position().x, 2, 1e-5);
    EXPECT_FALSE(done);
    EXPECT_FALSE(h.running());
    h.cancel();  // twice: nothing
    // A handle that never belonged to a tween can be asked too and says no.
    EXPECT_FALSE(fw::TweenHandle().running());
}

// Holds a value that a tween drives through a setter.
class Slider : public fw::Behaviour {
    FW_BEHAVIOUR(Slider)
  public:
    fw::Vec2 anchored{0};
};
FW_DEFINE_BEHAVIOUR(Slider)
void Slider::describe(fw::Describe<Slider>&) {}

TEST_F(Tweens, DestroyedOwnerEndsItsTweensWithoutCallingBack) {
    fw::SceneObject& button = world.createObject("Button");
    fw::SceneObject& panel = world.createObject("Panel");
    auto& slider = panel.addComponent<Slider>();
    int sets = 0;
    bool done = false;
    fw::moveTo(button, {4, 0, 0}, 1, {.onComplete = [&] { done = true; }});
    // The owner here is a component, not an object, and the tween reaches the value only through
    // the getter and the setter. Both lambdas refer to the slider, so they must not be called
    // after it is gone.
    tweens().tween(
        slider, [&] { return slider.anchored; }, [&](fw::Vec2 p) { ++sets, slider.anchored = p; },
        fw::Vec2(0, 100), 1);
    frames(8);
    const int setsBefore = sets;
    // Covers both ways for an owner to go: a whole object destroyed, and one component taken off
    // an object that stays.
    button.destroy();
    world.destroy(slider);
    frames(80);                       // a setter called now would write into a destroyed component
    EXPECT_EQ(sets, setsBefore + 1);  // it lives to the end of the next frame, then no more
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

// Starts a move of its own object on its first frame.
class Starter : public fw::Behaviour {
    FW_BEHAVIOUR(Starter)
  protected:
    void onFirstFrame() override {
        fw::moveTo(object(), {1, 0, 0}, 1, {.easing = fw::Easing::Linear});
    }
};
FW_DEFINE_BEHAVIOUR(Starter)
void Starter::describe(fw::Describe<Starter>&) {}

TEST_F(Tweens, TweenStartedInAFrameMovesTheSameWhateverTheUpdateOrder) {
    fw::SceneObject& before = world.createObject("Before");  // made before the tween system
    before.addComponent<Starter>();
    fw::moveTo(world.createObject("Dummy"), {0, 0, 0}, 0);  // makes the system now
    fw::SceneObject& after = world.createObject("After");   // made after it
    after.addComponent<Starter>();
    // 16 steps of 1/64 s make 0.25. Had either tween also stepped in the frame it started in, it
    // would be at 17/64, about 0.266.
    frames(17);  // the tweens start in frame 1 and step from frame 2
    EXPECT_NEAR(before.position().x, 0.25f, 1e-5);
    EXPECT_FLOAT_EQ(before.position().x, after.position().x);
}

TEST_F(Tweens, TheSystemIsNoSceneObjectAndOutlastsSceneLoads) {
    world.setSceneSource([](std::string_view) { return std::string(R"({"objects": []})"); });
    fw::SceneObject& o = world.createObject("Keeper");
    // Without this the load below would destroy the object and its tween with the old scene.
    o.keepAcrossSceneLoads();
    fw::moveTo(o, {1, 0, 0}, 0.5f, {.easing = fw::Easing::Linear});
    // Keeper is the only root although the tween system already exists, so the system does not
    // appear among the scene's objects.
    EXPECT_EQ(world.roots().size(), 1u);
    world.loadScene("Next");  // carried out at the end of the first frame
    frames(16);
    EXPECT_NEAR(o.position().x, 0.5f, 1e-5);
}

TEST_F(Tweens, CompletionMayChainTheNextMove) {
    fw::SceneObject& o = world.createObject("Car");
    // The second move starts while the first is being completed, so finishing the first must not
    // remove or replace the new one. Together they take 0.5 s, and 40 frames are 0.625 s.
    fw::moveTo(o, {1, 0, 0}, 0.25f, {.onComplete = [&] { fw::moveTo(o, {1, 3, 0}, 0.25f); }});
    frames(40);
    EXPECT_FLOAT_EQ(o.position().x, 1);
    EXPECT_FLOAT_EQ(o.position().y, 3);
}

TEST_F(Tweens, FloatThroughASetterInRealTime) {
    fw::SceneObject& o = world.createObject("Fill");
    float amount = 0.2f;
    // The start value comes from the getter, 0.2. After 0.25 s of 0.5 s it is 0.2 + 0.8 / 2 = 0.6,
    // and scale 0 does not hold it back.
    tweens().tween(
        o, [&] { return amount; }, [&](float v) { amount = v; }, 1.0f, 0.5f,
        {.easing = fw::Easing::Linear, .realTime = true});
    world.setTimeScale(0);
    frames(16);
    EXPECT_NEAR(amount, 0.6f, 1e-5);
}

TEST_F(Tweens, BadInputIsRefusedOrMadeSafe) {
    fw::SceneObject& o = world.createObject("Button");
    // A target that is not a number starts no tween; otherwise it would spread into the position.
    fw::TweenHandle bad = fw::moveTo(o, {NAN, 0, 0}, 1);
    EXPECT_FALSE(bad.running());
    frames(2);
    EXPECT_EQ(o.position(), fw::Vec3(0));

    fw::moveTo(o, {3, 0, 0}, -1);  // taken as no duration: arrives at the next step
    frames(1);
    EXPECT_FLOAT_EQ(o.position().x, 3);

    fw::moveTo(o, {5, 0, 0}, 1, {.easing = static_cast<fw::Easing>(42)});  // taken as the default
    // Half way with QuadraticOut from 3 to 5 gives 4.5, where linear would give 4, so this shows
    // which easing stood in for the unknown one.
    frames(32);
    EXPECT_NEAR(o.position().x, 3 + 2 * 0.75f, 1e-4);
}

}  // namespace
