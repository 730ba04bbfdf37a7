// Clips, the parameter-driven controller and the clip player: poses at fixed times, switching,
// standing still, copies and bad clip data.
#include <gtest/gtest.h>

#include "anim/AnimationClip.h"
#include "anim/AnimationController.h"
#include "anim/AnimationPlayer.h"
#include "log/Log.h"
#include "scene/World.h"

namespace {

constexpr float kStep = 1.0f / 60;

// A plough whose blade the "PlowDown" parameter lowers (x rotation 0 -> 30 in 0.5 s) and
// raises again (30 -> 0).
constexpr const char* kPloughScene = R"({ "objects": [ {
  "name": "Plough",
  "components": [
    { "type": "AnimationController" },
    { "type": "AnimationClip", "fields": { "name": "Lower", "parameter": "PlowDown",
      "targets": [ { "object": "Plough/Blade" } ], "properties": [1],
      "keyTrack": [0, 0], "keyTime": [0, 0.5], "keyValue": [[0, 0, 0], [30, 0, 0]] } },
    { "type": "AnimationClip", "fields": { "name": "Raise", "parameter": "PlowDown",
      "whenTrue": false, "targets": [ { "object": "Plough/Blade" } ], "properties": [1],
      "keyTrack": [0, 0], "keyTime": [0, 0.5], "keyValue": [[30, 0, 0], [0, 0, 0]] } } ],
  "children": [ { "name": "Blade" } ] } ] })";

class Animation : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::setLogToStderr(false);
        auto& types = fw::TypeRegistry::global();
        types.add<fw::AnimationClip>();
        types.add<fw::AnimationController>();
        types.add<fw::AnimationPlayer>();
    }
    void TearDown() override { fw::setLogToStderr(true); }

    bool loadText(const char* text) {
        world.setSceneSource([text](std::string_view) { return std::optional<std::string>(text); });
        const bool ok = world.loadSceneNow("Test");
        for (const auto& e : world.lastLoadErrors()) ADD_FAILURE() << e;
        return ok;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(kStep);
    }
    float bladeAngle() { return world.findPath("Plough/Blade")->localAngles().x; }
    fw::AnimationController& controller() {
        return *world.findPath("Plough")->component<fw::AnimationController>();
    }

    fw::World world;
};

// One clip with a position track on `target`: x from 0 to 4 over 1 s.
fw::AnimationClip& addSlide(fw::SceneObject& on, fw::SceneObject& target, std::string name,
                            bool loop = false) {
    auto& clip = on.addComponent<fw::AnimationClip>();
    clip.name = std::move(name);
    clip.loop = loop;
    clip.targets = {target};
    clip.properties = {0};
    clip.keyTrack = {0, 0};
    clip.keyTime = {0, 1};
    clip.keyValue = {fw::Vec3(0), fw::Vec3(4, 0, 0)};
    return clip;
}

TEST_F(Animation, BooleanParameterChoosesTheClipAndItPlaysFromItsStart) {
    ASSERT_TRUE(loadText(kPloughScene));
    EXPECT_EQ(controller().currentClip()->name, "Raise");  // all parameters start false
    EXPECT_NEAR(bladeAngle(), 30, 1e-3);
    frames(30);
    EXPECT_NEAR(bladeAngle(), 0, 1e-3);

    controller().setBool("PlowDown", true);
    EXPECT_EQ(controller().currentClip()->name, "Lower");
    frames(15);
    EXPECT_NEAR(bladeAngle(), 15, 1e-2);
    frames(30);
    EXPECT_NEAR(bladeAngle(), 30, 1e-3);     // a finished clip holds its last pose
    controller().setBool("PlowDown", true);  // the same value again restarts nothing
    frames(5);
    EXPECT_NEAR(bladeAngle(), 30, 1e-3);

    controller().setBool("PlowDown", false);
    frames(15);
    EXPECT_NEAR(bladeAngle(), 15, 1e-2);
}

TEST_F(Animation, ControllerStandsStillWhenDisabledOrAtTimeScaleZero) {
    ASSERT_TRUE(loadText(kPloughScene));
    frames(31);
    controller().setBool("PlowDown", true);
    frames(15);
    world.setTimeScale(0);
    frames(30);
    EXPECT_NEAR(bladeAngle(), 15, 1e-2);
    world.setTimeScale(1);

    controller().setEnabled(false);
    frames(30);
    EXPECT_NEAR(bladeAngle(), 15, 1e-2);
    controller().setBool("PlowDown", false);  // kept, and acted on when enabled again
    EXPECT_EQ(controller().currentClip()->name, "Lower");
    controller().setEnabled(true);
    EXPECT_EQ(controller().currentClip()->name, "Raise");
    EXPECT_NEAR(bladeAngle(), 30, 1e-3);
}

TEST_F(Animation, ClipWithoutParameterPlaysWhenNoConditionHoldsAndLoops) {
    fw::SceneObject& o = world.createObject("Cart");
    fw::SceneObject& bed = world.createObject("Bed", &o);
    addSlide(o, bed, "Up").parameter = "up";
    addSlide(o, bed, "Idle", true);
    auto& c = o.addComponent<fw::AnimationController>();
    frames(75);  // 1.25 s of the looping fallback
    EXPECT_EQ(c.currentClip()->name, "Idle");
    EXPECT_NEAR(bed.localPosition().x, 1, 1e-2);
    c.setBool("up", true);
    EXPECT_EQ(c.currentClip()->name, "Up");
    frames(90);
    EXPECT_NEAR(bed.localPosition().x, 4, 1e-4);  // does not loop: holds its end
}

TEST_F(Animation, UnknownParameterIsIgnored) {
    ASSERT_TRUE(loadText(kPloughScene));
    frames(31);
    controller().setBool("PlowUp", true);
    EXPECT_FALSE(controller().hasParameter("PlowUp"));
    EXPECT_FALSE(controller().getBool("PlowUp"));
    EXPECT_EQ(controller().currentClip()->name, "Raise");
}

TEST_F(Animation, BadClipDataIsLeftOutAndTheRestPlays) {
    fw::SceneObject& o = world.createObject("Rig");
    fw::SceneObject& arm = world.createObject("Arm", &o);
    auto& clip = o.addComponent<fw::AnimationClip>();
    clip.name = "Swing";
    clip.targets = {arm, arm, nullptr};
    clip.properties = {2, 7};               // track 1's property is out of range
    clip.keyTrack = {0, 0, 1, 5, 0, -1};    // 5 and -1: no such track
    clip.keyTime = {1, 0, 0, 0, -2, 0, 9};  // one more time than keys; one negative
    clip.keyValue = {fw::Vec3(3), fw::Vec3(1), fw::Vec3(9), fw::Vec3(9), fw::Vec3(9), fw::Vec3(9)};
    auto& player = o.addComponent<fw::AnimationPlayer>();
    player.play("Swing");
    EXPECT_NEAR(clip.duration(), 1, 1e-6);  // keys sorted by time
    EXPECT_NEAR(arm.localScale().x, 1, 1e-6);
    frames(30);
    EXPECT_NEAR(arm.localScale().x, 2, 1e-2);
}

TEST_F(Animation, CopyAnimatesItsOwnPartsNotTheOriginals) {
    fw::SceneObject& bale = world.createObject("Bale");
    fw::SceneObject& body = world.createObject("Body", &bale);
    addSlide(bale, body, "Roll");
    auto& c = bale.addComponent<fw::AnimationController>();
    frames(30);  // the template's clip is built and has moved its own body
    c.setEnabled(false);
    const float templateX = body.localPosition().x;

    fw::SceneObject& copy = world.copy(bale);
    copy.component<fw::AnimationController>()->setEnabled(true);
    frames(60);
    EXPECT_NEAR(copy.find("Body")->localPosition().x, 4, 1e-4);
    EXPECT_FLOAT_EQ(body.localPosition().x, templateX);
}

TEST_F(Animation, PlayerPlaysNamedAndDefaultClipsAndStops) {
    fw::SceneObject& car = world.createObject("Car");
    addSlide(car, car, "01_Run", true);
    auto& stop = addSlide(car, car, "00_Stop");
    stop.keyValue = {fw::Vec3(0, 5, 0), fw::Vec3(0, 6, 0)};
    auto& p = car.addComponent<fw::AnimationPlayer>();
    p.defaultClip = "01_Run";
    p.playOnEnable = false;
    frames(5);
    EXPECT_FALSE(p.isPlaying());

    p.play();
    frames(30);
    EXPECT_TRUE(p.isPlaying("01_Run"));
    EXPECT_NEAR(car.localPosition().x, 2, 1e-2);

    p.play("00_Stop");  // replaces the clip playing, from its start
    EXPECT_NEAR(car.localPosition().y, 5, 1e-6);
    frames(61);
    EXPECT_FALSE(p.isPlaying());  // a clip that does not loop ends
    EXPECT_NEAR(car.localPosition().y, 6, 1e-6);

    p.play();
    frames(30);
    p.stop();
    const fw::Vec3 held = car.localPosition();
    frames(30);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(car.localPosition(), held);  // stopping keeps the pose

    p.play("NoSuchClip");  // logged; nothing changes
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(car.localPosition(), held);
}

TEST_F(Animation, PlayerStartsItsDefaultClipWhenEnabledAndFreezesAtTimeScaleZero) {
    fw::SceneObject& walker = world.createObject("Walker");
    addSlide(walker, walker, "Walk", true);
    auto& p = walker.addComponent<fw::AnimationPlayer>();
    p.defaultClip = "Walk";
    p.setEnabled(false);
    p.setEnabled(true);
    EXPECT_TRUE(p.isPlaying("Walk"));
    frames(30);
    world.setTimeScale(0);
    frames(60);
    EXPECT_NEAR(walker.localPosition().x, 2, 1e-2);
    EXPECT_TRUE(p.isPlaying());
}

// Counts the calls an animation's end makes to it.
struct EndCounter : fw::Behaviour {
    FW_BEHAVIOUR(EndCounter)
  public:
    int ends = 0;
    void hit() { ++ends; }
};
FW_DEFINE_BEHAVIOUR(EndCounter)
void EndCounter::describe(fw::Describe<EndCounter>& d) {
    d.method("hit", &EndCounter::hit);
}

// The clip's end calls what the scene bound to it once per playing, after its last pose; a
// looping clip has no end.
TEST_F(Animation, AClipsEndMakesItsCallsOnceEachTimeItIsPlayedToTheEnd) {
    fw::SceneObject& cart = world.createObject("Cart");
    auto& counter = cart.addComponent<EndCounter>();
    fw::AnimationClip& lift = addSlide(cart, cart, "Lift");
    lift.onEnd = {{.target = &counter, .method = "hit"}};
    fw::AnimationClip& spin = addSlide(cart, cart, "Spin", true);
    spin.onEnd = lift.onEnd;
    auto& p = cart.addComponent<fw::AnimationPlayer>();
    p.play("Lift");
    frames(59);
    EXPECT_EQ(counter.ends, 0);
    frames(2);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_NEAR(cart.localPosition().x, 4, 1e-4);  // the last pose came first
    frames(120);
    EXPECT_EQ(counter.ends, 1);  // a finished clip holds its pose and ends no more
    p.play("Lift");
    frames(65);
    EXPECT_EQ(counter.ends, 2);
    p.play("Spin");
    frames(300);
    EXPECT_EQ(counter.ends, 2);
}

}  // namespace
