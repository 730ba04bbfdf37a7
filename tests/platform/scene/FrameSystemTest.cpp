// Frame systems: where each phase falls in the frame, systems that leave before their World or
// outlive it, and systems the World owns.
#include <gtest/gtest.h>

#include <memory>

#include "TestBehaviours.h"

using fwtest::journal;
using fwtest::Recorder;

namespace {

constexpr float kStep = 1.0f / 50;  // one fixed step per frame

using Log = std::vector<std::string>;

// Writes "system.<phase>" for every phase it works in.
struct PhaseRecorder : fw::FrameSystem {
    // Both constructors are needed: tests that own the system make it with no arguments and pass
    // it to addSystem(), while makeSystem() builds it from the World.
    PhaseRecorder() = default;
    explicit PhaseRecorder(fw::World&) {}
    void readInput(fw::World&) override { journal().push_back("system.input"); }
    void fixedStep(fw::World&, float) override { journal().push_back("system.step"); }
    void frameUpdate(fw::World&, const fw::FrameTime&) override {
        journal().push_back("system.update");
    }
    void afterUpdate(fw::World&) override { journal().push_back("system.camera"); }
    void render(fw::World&) override { journal().push_back("system.render"); }
};

class FrameSystems : public fwtest::JournalTest {};

TEST_F(FrameSystems, EachPhaseFallsWhereTheFrameOrderPutsIt) {
    fw::World world;
    PhaseRecorder system;
    world.addSystem(system);
    Recorder& r = world.createObject("A").addComponent<Recorder>();
    // With no delay the call still comes in this frame, after the frame updates and before
    // afterUpdate(), which is what the expected order shows.
    r.callLater("hit", 0);
    // Throws away what creation wrote, so the journal holds the frame alone.
    take();
    world.runFrame(kStep);
    EXPECT_EQ(take(), (Log{"system.input", "A.first", "system.step", "A.frame", "system.update",
                           "A.hit", "system.camera", "system.render"}));
}

TEST_F(FrameSystems, ASystemGoneBeforeItsWorldLeavesTheFrame) {
    fw::World world;
    auto early = std::make_unique<PhaseRecorder>();
    world.addInputSource(*early);
    world.runFrame(kStep);
    // The World is still alive and was given a plain reference. The next frame must find the
    // system gone from its list, not call into freed memory.
    early.reset();
    take();
    world.runFrame(kStep);
    EXPECT_EQ(take(), Log{});

    // One that outlives its World forgets it.
    auto late = std::make_unique<PhaseRecorder>();
    {
        fw::World other;
        other.addSystem(*late);
    }
    // The World it was added to has already been destroyed, so the destructor must not try to sign
    // off from it.
    late.reset();
}

// Uses its World's owned system in its destruction hook.
struct Counter : fw::FrameSystem {
    explicit Counter(fw::World&) {}
    ~Counter() override { journal().push_back("counter.gone"); }
    int uses = 0;
};
class CountsAtDestruction : public fw::Behaviour {
    FW_BEHAVIOUR(CountsAtDestruction)
  protected:
    void onDestroy() override {
        // Asks for the system while the World is being torn down. It must still be there, and be
        // the one made earlier, not a fresh one.
        Counter& counter = world().makeSystem<Counter>();
        journal().push_back("use " + std::to_string(++counter.uses));
    }
};
FW_DEFINE_BEHAVIOUR(CountsAtDestruction)
void CountsAtDestruction::describe(fw::Describe<CountsAtDestruction>&) {}

TEST_F(FrameSystems, AnOwnedSystemIsMadeOnceOutlastsSceneLoadsAndGoesAfterTheObjects) {
    auto world = std::make_unique<fw::World>();
    world->setSceneSource([](std::string_view) { return std::string(R"({"objects": []})"); });
    PhaseRecorder& made = world->makeSystem<PhaseRecorder>();
    EXPECT_EQ(&world->makeSystem<PhaseRecorder>(), &made);
    EXPECT_EQ(world->service<PhaseRecorder>(), &made);
    // A system is not a scene object, so making one adds nothing to the scene.
    EXPECT_TRUE(world->roots().empty());

    // The load happens at the end of the next frame. The first runFrame() performs it, and the
    // second shows the system still working in the new scene.
    world->loadScene("Next");
    world->runFrame(kStep);
    take();
    world->runFrame(kStep);
    EXPECT_EQ(take(), (Log{"system.input", "system.step", "system.update", "system.camera",
                           "system.render"}));

    world->makeSystem<Counter>();
    world->createObject("Last").addComponent<CountsAtDestruction>();
    take();
    // Destroying the World runs the object's hook first and frees its systems afterwards, so "use
    // 1" comes before "counter.gone". The other order would leave the hook without its counter.
    world.reset();
    EXPECT_EQ(take(), (Log{"use 1", "counter.gone"}));
}

}  // namespace
