// The engine contract: hook order, activation, destruction, references, searches, copies,
// singletons and scene loads.
#include <gtest/gtest.h>

#include "TestBehaviours.h"
#include "scene/Singleton.h"

using fwtest::journal;
using fwtest::Recorder;

namespace {

constexpr float kStep = 1.0f / 60;

class Lifecycle : public fwtest::JournalTest {
  protected:
    // GoogleTest builds a new fixture for each test, so none of them sees objects left by another.
    fw::World world;
};

using Log = std::vector<std::string>;

TEST_F(Lifecycle, HooksAtCreationFirstFrameAndUpdates) {
    fw::SceneObject& a = world.createObject("A");
    a.addComponent<Recorder>();
    // Creation and enabling happen inside addComponent(), before any frame has run. The
    // first-frame hook waits for runFrame() and comes once, ahead of the first update.
    EXPECT_EQ(take(), (Log{"A.create", "A.enable"}));
    world.runFrame(kStep);
    world.runFrame(kStep);
    EXPECT_EQ(take(), (Log{"A.first", "A.frame", "A.frame"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNothingUntilShownThenItsFirstFrame) {
    fw::SceneObject& parent = world.createObject("P");
    fw::SceneObject& late = world.createObject("Late", &parent);
    late.setActive(false);
    // Added to a hidden object, so even the creation hook is held back until the object is shown.
    late.addComponent<Recorder>();
    world.runFrame(kStep);
    EXPECT_TRUE(take().empty());

    late.setActive(true);  // shown mid-game: creation and enable at once, first frame next
    EXPECT_EQ(take(), (Log{"Late.create", "Late.enable"}));
    world.runFrame(kStep);
    EXPECT_EQ(take(), (Log{"Late.first", "Late.frame"}));

    parent.setActive(false);  // an ancestor hides it
    // The object's own flag is still on. activeInScene() also asks its ancestors, and that is what
    // decides whether hooks run.
    EXPECT_FALSE(late.activeInScene());
    EXPECT_EQ(take(), (Log{"Late.disable"}));
    world.runFrame(kStep);
    parent.setActive(true);
    world.runFrame(kStep);
    EXPECT_EQ(take(), (Log{"Late.enable", "Late.frame"}));  // no second creation or first frame
}

TEST_F(Lifecycle, ComponentHiddenBeforeItsFirstFrameTakesItWhenShown) {
    fw::SceneObject& a = world.createObject("A");
    auto& r = a.addComponent<Recorder>();
    a.setActive(false);
    world.runFrame(kStep);
    // Switched off while its object is hidden, so there is nothing to disable and no hook is
    // written.
    r.setEnabled(false);
    // The object is back but the component is still off. Both switches must be on before it is
    // enabled, so this frame passes without a first-frame hook.
    a.setActive(true);
    world.runFrame(kStep);
    EXPECT_EQ(take(), (Log{"A.create", "A.enable", "A.disable"}));
    r.setEnabled(true);
    world.runFrame(kStep);
    // The first frame was postponed, not lost: it comes after the second enable, and the creation
    // hook does not run again.
    EXPECT_EQ(take(), (Log{"A.enable", "A.first", "A.frame"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndReferencesReadAbsent) {
    fw::SceneObject& a = world.createObject("A");
    a.setTag("Crop");
    auto& r = a.addComponent<Recorder>();
    fw::SceneObject& child = world.createObject("Child", &a);
    child.addComponent<Recorder>();
    // A Ref can be asked whether its target still exists, where a bare pointer would dangle after
    // the destruction below.
    fw::Ref<fw::SceneObject> ref = &a;
    fw::Ref<Recorder> rref = &r;
    fw::Ref<fw::SceneObject> childRef = &child;
    world.runFrame(kStep);
    take();

    // This just marks the object. The tag index and the references keep seeing it until the frame
    // ends, so code later in the same frame can still use it.
    a.destroy();
    EXPECT_TRUE(ref);  // still there within the frame
    EXPECT_EQ(world.countWithTag("Crop"), 1u);
    world.runFrame(kStep);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.countWithTag("Crop"), 0u);
    // The frame ran its updates before the destruction at its end.
    EXPECT_EQ(take(), (Log{"A.frame", "Child.frame", "A.disable", "Child.disable", "A.destroy",
                           "Child.destroy"}));
}

TEST_F(Lifecycle, DestroyedComponentAloneLeavesItsObject) {
    fw::SceneObject& a = world.createObject("A");
    auto& r = a.addComponent<Recorder>();
    fw::Ref<Recorder> rref = &r;
    // The component had no frame yet, so its log goes from enabling straight to disabling and
    // destruction, with no first-frame hook.
    world.destroy(r);
    world.runFrame(kStep);
    EXPECT_FALSE(rref);
    EXPECT_EQ(a.component<Recorder>(), nullptr);
    EXPECT_EQ(take(), (Log{"A.create", "A.enable", "A.disable", "A.destroy"}));
}

// A component destroyed before its first frame never gets it, and nothing of it is touched
// again: made and destroyed within one frame, or by a second scene load in a row.
TEST_F(Lifecycle, DestroyedBeforeItsFirstFrameIsForgotten) {
    fw::SceneObject& a = world.createObject("A");
    a.addComponent<Recorder>();
    a.destroy();
    world.runFrame(kStep);
    // A second frame, in case something of the object was still queued after the one that
    // destroyed it.
    world.runFrame(kStep);
    EXPECT_EQ(take(), (Log{"A.create", "A.enable", "A.disable", "A.destroy"}));

    const std::string scene =
        R"({"objects": [{"name": "B", "components": [{"type": "Recorder"}]}]})";
    // The same scene is returned for whatever name is asked. The lambda holds scene by reference,
    // so the string must live as long as loads may happen.
    world.setSceneSource([&](std::string_view) -> std::optional<std::string> { return scene; });
    ASSERT_TRUE(world.loadSceneNow("One"));
    // Loads at once, with no frame since the load before. The first B is disabled and destroyed
    // before the second is created, and just the second reaches a first frame.
    ASSERT_TRUE(world.loadSceneNow("Two"));
    world.runFrame(kStep);
    EXPECT_EQ(take(), (Log{"B.create", "B.enable", "B.disable", "B.destroy", "B.create", "B.enable",
                           "B.first", "B.frame"}));
}

TEST_F(Lifecycle, ComponentsWithoutAFrameUpdateLeaveTheUpdateList) {
    // Idle components (colliders, markers) must cost nothing per frame, however many there are.
    fw::SceneObject& a = world.createObject("A");
    a.addComponent<Recorder>();
    for (int i = 0; i < 3; ++i) world.createObject("S").addComponent<fwtest::Marker>();
    world.createObject("I").addComponent<fwtest::Idle>();  // an empty update of its own stays
    world.runFrame(kStep);
    // The Recorder and the Idle remain. The three Markers, whose type has no frame update of its
    // own, have dropped out.
    EXPECT_EQ(world.updateCount(), 2u);
    world.createObject("Late").addComponent<fwtest::Marker>();  // never joins
    world.runFrame(kStep);
    EXPECT_EQ(world.updateCount(), 2u);
    // Two frames were run and two updates counted, so removing the others from the list did not
    // make it miss its turn.
    EXPECT_EQ(a.component<Recorder>()->frames, 2);
    // The decision is recorded on the type and not on single components, so it holds for Markers
    // made later too.
    EXPECT_TRUE(fwtest::Marker::staticType().withoutFrameUpdate());
    EXPECT_FALSE(Recorder::staticType().withoutFrameUpdate());
}

TEST_F(Lifecycle, TagIndexFollowsActivation) {
    fw::SceneObject& field = world.createObject("Field");
    for (int i = 0; i < 5; ++i)
        world.createObject("Crop" + std::to_string(i), &field).setTag("Flower");
    EXPECT_EQ(world.countWithTag("Flower"), 5u);
    // The index counts objects active in the scene, so hiding one of the five takes it out at
    // once, without waiting for a frame.
    field.child(2)->setActive(false);
    EXPECT_EQ(world.countWithTag("Flower"), 4u);
    for (fw::SceneObject* o : world.findWithTag("Flower")) EXPECT_TRUE(o->activeInScene());
    // Hiding the parent must take out the four that were still showing, though none of their own
    // flags changed.
    field.setActive(false);
    EXPECT_EQ(world.countWithTag("Flower"), 0u);
    field.setActive(true);
    EXPECT_EQ(world.countWithTag("Flower"), 4u);  // the hidden one stays hidden
    // A new tag moves the object from one index entry to the other: Flower drops from 4 to 3 and
    // Stone rises to 1.
    field.child(0)->setTag("Stone");
    EXPECT_EQ(world.countWithTag("Flower"), 3u);
    EXPECT_EQ(world.countWithTag("Stone"), 1u);
    EXPECT_EQ(world.countWithTag("Nothing"), 0u);
}

TEST_F(Lifecycle, SearchesByNamePathAndType) {
    fw::SceneObject& canvas = world.createObject("Canvas");
    fw::SceneObject& button = world.createObject("Button", &canvas);
    auto& r = button.addComponent<Recorder>();
    EXPECT_EQ(world.findWithName("Button"), &button);
    EXPECT_EQ(world.findPath("Canvas/Button"), &button);
    EXPECT_EQ(world.findComponent<Recorder>(), &r);
    canvas.setActive(false);
    EXPECT_EQ(world.findWithName("Button"), nullptr);  // active objects only
    // A full path also finds hidden objects, unlike the searches by name and by type. This is the
    // way to reach something in order to show it again.
    EXPECT_EQ(world.findPath("Canvas/Button"), &button);
    EXPECT_EQ(world.findComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ReparentingKeepsOrMovesTheWorldPlacement) {
    fw::SceneObject& machine = world.createObject("Machine");
    machine.setPosition({10, 0, 0});
    machine.setLocalAngles({0, 90, 0});
    fw::SceneObject& bale = world.createObject("Bale");
    bale.setPosition({10, 0, 5});
    // With true the world position stays, so a new local one has to be worked out from the
    // machine's place and its quarter turn.
    bale.setParent(&machine, true);
    EXPECT_NEAR(bale.position().x, 10, 1e-4);
    EXPECT_NEAR(bale.position().z, 5, 1e-4);
    // With false the local numbers are kept as they are. Without a parent they are now the world
    // position, so the bale jumps to 5 units from the origin instead of staying at (10, 0, 5).
    bale.setParent(nullptr, false);  // keeps its local placement instead
    EXPECT_NEAR(glm::length(bale.position() - bale.localPosition()), 0, 1e-5);
}

TEST_F(Lifecycle, CopiesCarryChildrenFieldsAndRemapInternalReferences) {
    fw::SceneObject& outside = world.createObject("Outside");
    fw::SceneObject& tpl = world.createObject("Bale");
    tpl.setTag("Finish");
    fw::SceneObject& lamp = world.createObject("Lamp", &tpl);
    auto& r = tpl.addComponent<Recorder>();
    r.speed = 3.5f;
    r.label = "bale";
    r.target = &lamp;  // inside the copied subtree
    // One reference leaves the copied subtree and one stays inside it, in the same list, so the
    // copy must decide for each entry and not for the list as a whole.
    r.targets = {&outside, &lamp};
    // A reference to itself. The copy has to point at the new component, or it would go on working
    // with the original.
    r.peer = &r;
    tpl.setPosition({1, 2, 3});
    take();

    fw::SceneObject& dup = world.copy(tpl);
    auto* c = dup.component<Recorder>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, &r);
    EXPECT_EQ(c->speed, 3.5f);
    EXPECT_EQ(c->label, "bale");
    // The reference now leads to the copy's own lamp. If it were copied unchanged, both bales
    // would share the lamp of the first.
    EXPECT_EQ(c->target.get(), dup.child(0));
    EXPECT_EQ(c->targets[0].get(), &outside);  // outside references stay
    EXPECT_EQ(c->targets[1].get(), dup.child(0));
    EXPECT_EQ(c->peer.get(), c);
    EXPECT_EQ(dup.position(), fw::Vec3(1, 2, 3));
    // The tag came along and the copy is in the index already, before any frame has run.
    EXPECT_EQ(world.countWithTag("Finish"), 2u);
    EXPECT_EQ(take(), (Log{"Bale.create", "Bale.enable"}));  // a copy made active: at once

    // The other form takes a place, a rotation and a parent, so the copy does not start where the
    // original stands.
    fw::SceneObject& placed = world.copy(tpl, {5, 0, 0}, fw::Quat(1, 0, 0, 0), &outside);
    EXPECT_EQ(placed.parent(), &outside);
    EXPECT_NEAR(placed.position().x, 5, 1e-5);
}

TEST_F(Lifecycle, SingletonRules) {
    struct Case {
        fw::SingletonRule rule;
        bool secondWins;
        bool firstObjectSurvivesLoad;
        bool secondObjectDestroyed;
    };
    // The first rule turns the newcomer away, destroys its object and carries the holder across
    // scene loads. The second hands the instance to the newcomer, and the third keeps the holder
    // but leaves the newcomer's object alone; under both, the instance is lost with the next load.
    const Case cases[] = {
        {fw::SingletonRule::FirstSurvives, false, true, true},
        {fw::SingletonRule::LastCreated, true, false, false},
        {fw::SingletonRule::WhenEmpty, false, false, false},
    };
    for (const Case& c : cases) {
        // Each rule gets a World of its own, because survivors of one case would disturb the next.
        fw::World w;
        fw::Ref<Recorder> instance;
        auto& first = w.createObject("First").addComponent<Recorder>();
        auto& second = w.createObject("Second").addComponent<Recorder>();
        EXPECT_TRUE(fw::claimInstance(instance, first, c.rule));
        EXPECT_EQ(fw::claimInstance(instance, second, c.rule), c.secondWins);
        EXPECT_EQ(instance.get(), c.secondWins ? &second : &first);
        // Taken before the frame, since a refused object is destroyed at the frame's end.
        // Afterwards the Ref can still be asked about it safely.
        fw::Ref<fw::SceneObject> secondObject = &second.object();
        w.runFrame(kStep);
        EXPECT_EQ(!secondObject, c.secondObjectDestroyed);
        w.setSceneSource([](std::string_view) { return std::string(R"({"objects": []})"); });
        ASSERT_TRUE(w.loadSceneNow("Next"));
        // The scene loaded is empty, so the reference still holds something just when its object
        // was kept across the load.
        EXPECT_EQ(static_cast<bool>(instance), c.firstObjectSurvivesLoad);
    }
}

TEST_F(Lifecycle, SceneLoadWaitsForTheFrameEndAndKeepsSurvivors) {
    // Knows one scene. Having no value for other names is how a source says that the scene does
    // not exist.
    world.setSceneSource([](std::string_view name) -> std::optional<std::string> {
        if (name == "Menu")
            return R"({"objects": [{"name": "Menu", "components": [{"type": "Recorder"}]}]})";
        return std::nullopt;
    });
    fw::SceneObject& old = world.createObject("Old");
    old.addComponent<Recorder>();
    fw::SceneObject& keeper = world.createObject("Keeper");
    keeper.addComponent<Recorder>().flag = true;
    keeper.keepAcrossSceneLoads();
    world.runFrame(kStep);
    take();

    // Requested in a frame update: the rest of the frame still runs in the old scene.
    struct Loader : fw::FrameSystem {
        void afterUpdate(fw::World& w) override {
            // Asks once. Without the flag the later frame, which tests a missing scene, would
            // request Menu again as well.
            if (!done) w.loadScene("Menu");
            done = true;
            // Looked up after the request in the same hook, so it shows that loadScene() did not
            // replace the scene on the spot.
            sawOld = w.findPath("Old") != nullptr;
        }
        bool done = false, sawOld = false;
    } loader;
    // The loader is a local and is destroyed before the World, which belongs to the fixture. That
    // is allowed, as a system leaves its World when it goes.
    world.addSystem(loader);
    world.runFrame(kStep);
    EXPECT_TRUE(loader.sawOld);
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_EQ(world.findPath("Old"), nullptr);
    ASSERT_NE(world.findPath("Keeper"), nullptr);
    EXPECT_NE(world.findPath("Menu"), nullptr);
    // The old scene finishes its updates, then Old goes, then Menu is made. Keeper has no disable
    // or enable, so the load did not touch it, and Menu's first frame has yet to come.
    EXPECT_EQ(take(), (Log{"Old.frame", "Keeper.frame", "Old.disable", "Old.destroy", "Menu.create",
                           "Menu.enable"}));

    world.loadScene("Missing");  // refused: the game stays where it was
    world.runFrame(kStep);
    // A refused load must not empty the scene first: the name stays, and the reason is left in
    // lastLoadErrors().
    EXPECT_EQ(world.sceneName(), "Menu");
    ASSERT_EQ(world.lastLoadErrors().size(), 1u);
    EXPECT_NE(world.lastLoadErrors()[0].find("no such scene"), std::string::npos);
}

TEST_F(Lifecycle, AComponentWaitingForItsFirstFrameGoesWithASceneLoadCleanly) {
    // Names the object after the scene requested, so the journal tells which load a hook belongs
    // to.
    world.setSceneSource([](std::string_view name) -> std::optional<std::string> {
        return R"({"objects": [{"name": ")" + std::string(name) +
               R"(", "components": [{"type": "Recorder"}]}]})";
    });
    // Two loads before any frame: the first scene's components never had their first frame.
    ASSERT_TRUE(world.loadSceneNow("First"));
    ASSERT_TRUE(world.loadSceneNow("Second"));
    take();
    world.runFrame(kStep);
    // Had the first scene's component stayed in the queue for first frames, the World would call a
    // destroyed object here or write "First.first".
    EXPECT_EQ(take(), (Log{"Second.first", "Second.frame"}));
}

}  // namespace
