// Every level as shipped, at its start in each farm: each solid box of a machine or an
// implement (a collider on a rigid body) stands clear of the scenery's solid boxes (fences,
// posts, buildings, trees) and of the other machines' boxes, so nothing starts through a fence
// and no machine is shoved out of one by the physics when it is first driven. And on the bot's
// way through the field gates of levels 3 and 5, the mounted implement (a trigger box as wide
// as its booms) meets neither a gate post nor the field's fence.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "bot/AutoplayBot.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"

namespace {

constexpr float kMargin = 0.02f;  // metres of overlap let pass: boxes built to touch

struct Box {
    std::array<fw::Vec3, 8> corners;
    fw::Vec3 across, along;  // the box's own x and z axes in the world
};

Box boxOf(const fw::BoxCollider& c) {
    const fw::Mat4& m = c.object().worldMatrix();
    Box b;
    for (int i = 0; i < 8; ++i) {
        const fw::Vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        b.corners[i] = fw::Vec3(m * glm::vec4(c.center + corner * c.size, 1));
    }
    b.across = fw::Vec3(m[0]);
    b.along = fw::Vec3(m[2]);
    return b;
}

// Whether the boxes' shadows on an axis overlap by more than the margin.
bool overlapOn(const Box& a, const Box& b, fw::Vec3 axis) {
    auto range = [&axis](const Box& x) {
        float lo = 1e30f, hi = -1e30f;
        for (const fw::Vec3& p : x.corners) {
            lo = std::min(lo, glm::dot(p, axis));
            hi = std::max(hi, glm::dot(p, axis));
        }
        return std::pair{lo, hi};
    };
    const auto [alo, ahi] = range(a);
    const auto [blo, bhi] = range(b);
    return std::min(ahi, bhi) - std::max(alo, blo) > kMargin;
}

// Boxes standing upright (turned about the vertical only), as every machine and every piece
// of scenery does: apart on the vertical, or on a flat axis of either box.
bool overlap(const Box& a, const Box& b) {
    if (!overlapOn(a, b, {0, 1, 0})) return false;
    for (fw::Vec3 axis : {a.across, a.along, b.across, b.along}) {
        axis.y = 0;
        if (glm::length(axis) < 1e-6f) continue;
        if (!overlapOn(a, b, glm::normalize(axis))) return false;
    }
    return true;
}

std::string pathOf(const fw::SceneObject& o) {
    std::string p = o.name();
    for (const fw::SceneObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

struct Start {
    int level;
    const char* scene;
};

class StartClearance : public ::testing::TestWithParam<Start> {};

TEST_P(StartClearance, EveryMachineAndImplementStandsClearOfTheSceneryAndEachOther) {
    fw::registerAllTypes();
    GamePlayScriptNew::instance.reset();
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", GetParam().level);
    ASSERT_TRUE(h.load(GetParam().scene));
    h.runSeconds(0.5);  // the vehicles chosen, the level 2 harvester parked
    std::vector<const fw::BoxCollider*> solid;
    for (const fw::BoxCollider* c : h.world.findComponents<fw::BoxCollider>())
        if (!c->isTrigger && c->enabled() && c->object().activeInScene()) solid.push_back(c);
    int moving = 0;
    for (const fw::BoxCollider* a : solid) {
        if (!a->body()) continue;
        ++moving;
        const Box boxA = boxOf(*a);
        for (const fw::BoxCollider* b : solid) {
            if (b == a || b->body() == a->body()) continue;
            if (b->body() && b < a) continue;  // each pair of machines once
            EXPECT_FALSE(overlap(boxA, boxOf(*b)))
                << pathOf(a->object()) << " stands in " << pathOf(b->object());
        }
    }
    EXPECT_GT(moving, 3);  // the tractor, the harvester, the other machines
}

std::vector<Start> starts() {
    std::vector<Start> s;
    for (int level = 1; level <= 9; ++level)
        for (const char* scene : {"GamePlay_City", "GamePlay_Desert"}) s.push_back({level, scene});
    return s;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StartClearance, ::testing::ValuesIn(starts()),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_" +
                                    info.param.scene;
                         });

// Notes each post, rail or sign of a field's gate or fence that the machine's colliders meet.
class FenceWatch : public fw::Behaviour {
    FW_BEHAVIOUR(FenceWatch)
  public:
    std::vector<std::string> met;

  protected:
    void onTriggerEntry(fw::SceneObject& other) override {
        const fw::SceneObject* up = other.parent();
        if (up && (up->name() == "Gate" || up->name() == "Fence")) met.push_back(pathOf(other));
    }
};

FW_DEFINE_BEHAVIOUR(FenceWatch)
void FenceWatch::describe(fw::Describe<FenceWatch>&) {}

class GatePass : public ::testing::TestWithParam<Start> {};

TEST_P(GatePass, TheImplementPassesTheFieldGateClearOfItsPostsAndTheFence) {
    fw::registerAllTypes();
    fw::setLogToStderr(false);
    GamePlayScriptNew::instance.reset();
    fwtest::Harness h;
    h.prefs.setInt("CurrentLevel", GetParam().level);
    bot::AutoplayBot::Options options;
    options.print = [](const std::string&) {};
    bot::AutoplayBot bot(options);
    h.world.addInputSource(bot);
    ASSERT_TRUE(h.load(GetParam().scene));
    const FenceWatch& watch = h.find("Gameplay/Tractor")->addComponent<FenceWatch>();
    while (!bot.finished()) h.runFrames(1);
    fw::setLogToStderr(true);
    ASSERT_EQ(bot.exitStatus(), 0) << bot.message();
    for (const std::string& part : watch.met) ADD_FAILURE() << "the machine met " << part;
}

INSTANTIATE_TEST_SUITE_P(Shipped, GatePass,
                         ::testing::Values(Start{3, "GamePlay_City"}, Start{3, "GamePlay_Desert"},
                                           Start{5, "GamePlay_City"}, Start{5, "GamePlay_Desert"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "_" +
                                    info.param.scene;
                         });

}  // namespace
