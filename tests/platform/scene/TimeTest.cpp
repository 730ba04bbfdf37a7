// Time: the time scale, timed routines, delayed and repeating calls by name.
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "time/FrameTimeStats.h"

using fwtest::journal;
using fwtest::Recorder;

namespace {

constexpr float kStep = 0.1f;

class Time : public fwtest::JournalTest {
  protected:
    void SetUp() override {
        JournalTest::SetUp();
        obj = &world.createObject("A");
        rec = &obj->addComponent<Recorder>();
    }
    // Runs whole frames of kStep real seconds.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.runFrame(kStep);
    }
    int count(const std::string& entry) {
        return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
    }
    fw::World world;
    fw::SceneObject* obj = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(Time, RoutineByNameWaitsScaledThenRealSecondsAndFreezesAtScaleZero) {
    world.runFrame(kStep);
    ASSERT_TRUE(rec->startRoutine("blink"));
    EXPECT_EQ(count("A.blink0"), 1);  // runs at once up to its first wait
    world.setTimeScale(0);
    run(5);
    EXPECT_EQ(count("A.blink1"), 0);  // game time stands still
    EXPECT_GT(rec->frames, 40);       // frame updates still run
    world.setTimeScale(1);
    run(0.9f);  // started at 0.1 s of game time: due at 1.1 s
    EXPECT_EQ(count("A.blink1"), 0);
    run(0.2f);
    EXPECT_EQ(count("A.blink1"), 1);
    world.setTimeScale(0);  // the real-time wait goes on at scale 0
    run(1.1f);
    EXPECT_EQ(count("A.blink2"), 1);
    EXPECT_FALSE(rec->startRoutine("hit"));  // not a routine
}

TEST_F(Time, RoutinesStopWithTheirObject) {
    world.runFrame(kStep);
    rec->startRoutine("blink");
    obj->setActive(false);
    run(3);
    obj->setActive(true);
    run(3);
    EXPECT_EQ(count("A.blink1"), 0);
}

TEST_F(Time, DelayedCallsFreezeAtScaleZeroAndRepeatingOnesCancelByName) {
    world.runFrame(kStep);
    rec->callLater("hit", 1);
    rec->callRepeating("hitBy", 0.5f, 1);  // takes an argument: refused
    rec->callRepeating("showTarget", 0.5f, 1);
    world.setTimeScale(0);
    run(3);
    EXPECT_EQ(rec->hits, 0);
    world.setTimeScale(1);
    run(1.0f);
    EXPECT_EQ(rec->hits, 1);
    EXPECT_TRUE(rec->isCallPending("showTarget"));
    rec->cancelCalls("showTarget");
    EXPECT_FALSE(rec->isCallPending("showTarget"));
}

TEST_F(Time, RepeatingCallFiresOnItsPeriodUntilCancelled) {
    world.runFrame(kStep);
    rec->callRepeating("hit", 1, 2);  // from 0.1 s of game time: at 1.1, 3.1, 5.1, ...
    run(0.9f);
    EXPECT_EQ(rec->hits, 0);
    run(0.1f);
    EXPECT_EQ(rec->hits, 1);
    run(2);
    EXPECT_EQ(rec->hits, 2);
    run(2);
    EXPECT_EQ(rec->hits, 3);
    rec->cancelCalls("hit");
    run(5);
    EXPECT_EQ(rec->hits, 3);
}

TEST_F(Time, CallsEndWithTheirObject) {
    world.runFrame(kStep);
    rec->callRepeating("hit", 0.5f, 0.5f);
    obj->destroy();
    run(2);
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(Time, FixedStepsFollowGameTime) {
    struct Steps : fw::FrameSystem {
        void fixedStep(fw::World& w, float step) override {
            ++count;
            total += step;
            numbered = numbered && w.time().fixedStep == count;  // each step has its number
        }
        int count = 0;
        double total = 0;
        bool numbered = true;
    } steps;
    world.addSystem(steps);
    for (int i = 0; i < 60; ++i) world.runFrame(1.0f / 60);
    EXPECT_EQ(steps.count, 50);  // one second of 0.02 s steps
    world.setTimeScale(0);
    for (int i = 0; i < 60; ++i) world.runFrame(1.0f / 60);
    EXPECT_EQ(steps.count, 50);  // no physics at scale 0
    world.setTimeScale(2);
    for (int i = 0; i < 60; ++i) world.runFrame(1.0f / 60);
    EXPECT_EQ(steps.count, 150);
    EXPECT_TRUE(steps.numbered);
    EXPECT_EQ(world.time().fixedStep, 150);
}

// The frame-time summary: nearest-rank percentiles, whatever the order the frames came in.
TEST(FrameTimeStats, MedianPercentilesAndWorstByNearestRank) {
    struct Case {
        std::vector<double> frames;
        fw::FrameTimeStats::Summary expected;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i / 1000.0);  // 100 ms down to 1 ms
    const Case cases[] = {
        {{}, {0, 0, 0, 0, 0}},
        {{0.02}, {1, 0.02, 0.02, 0.02, 0.02}},
        {{0.03, 0.01, 0.02}, {3, 0.02, 0.03, 0.03, 0.03}},
        {hundred, {100, 0.050, 0.095, 0.099, 0.100}},
    };
    for (const Case& c : cases) {
        fw::FrameTimeStats stats;
        for (double f : c.frames) stats.add(f);
        const fw::FrameTimeStats::Summary s = stats.summary();
        EXPECT_EQ(s.frames, c.expected.frames);
        EXPECT_DOUBLE_EQ(s.median, c.expected.median) << c.frames.size() << " frames";
        EXPECT_DOUBLE_EQ(s.p95, c.expected.p95) << c.frames.size() << " frames";
        EXPECT_DOUBLE_EQ(s.p99, c.expected.p99) << c.frames.size() << " frames";
        EXPECT_DOUBLE_EQ(s.worst, c.expected.worst) << c.frames.size() << " frames";
    }
}

}  // namespace
