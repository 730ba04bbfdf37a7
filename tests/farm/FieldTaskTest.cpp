// Field tasks: each counted entry hides an object, shows the share done, pays 2 coins, and the
// last one completes the level.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "Harness.h"
#include "TypeList.h"
#include "anim/AnimationController.h"
#include "farm/BundleMakerMachine.h"
#include "farm/FieldSprayHandler.h"
#include "farm/GreenFieldCuttingHandler.h"
#include "farm/PloughingHandler.h"
#include "level/GamePlayScriptNew.h"

namespace {

// A level with the controller, one task component on "Machine" and a field of n objects.
class FieldLevel {
  public:
    FieldLevel() {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
    }
    void start(const std::string& task, const std::string& tag, int n,
               const std::string& extraFields = "") {
        h.addScene("Level", R"({"objects": [
            {"name": "Controller", "components": [{"type": "GamePlayScriptNew"}]},
            {"name": "Canvas", "children": [
              {"name": "Progress", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
              {"name": "Start", "active": false}]},
            {"name": "Bale", "active": false, "components": [{"type": "AnimationController", "enabled": false}]},
            {"name": "Spray", "active": false},
            {"name": "Gate", "tag": ")" +
                                gateTag(task) + R"("},
            {"name": "Machine", "components": [{"type": ")" +
                                task + R"(", "fields": {
              "TaskProgress": {"object": "Canvas/Progress"}, )" +
                                startField(task) + R"(: {"object": "Canvas/Start"})" + extraFields +
                                R"(}}], "children": [
              {"name": "Implement", "components": [
                {"type": "AnimationController", "fields": {"parameters": ["PlowDown"]}}]}]}]})");
        ASSERT_TRUE(h.load("Level"));
        fw::SceneObject& field = h.world.createObject("Field");
        for (int i = 0; i < n; ++i)
            h.world.createObject("Crop" + std::to_string(i), &field).setTag(tag);
        h.runFrames(1);
        field_ = &field;
    }
    static std::string gateTag(const std::string& task) {
        if (task == "PloughingHandler") return "Crop Gate";
        if (task == "FieldSprayHandler") return "SunFlowerGate";
        return "BushesGate";
    }
    static std::string startField(const std::string& task) {
        if (task == "PloughingHandler") return "\"PlowBtn\"";
        if (task == "FieldSprayHandler") return "\"sprayBtn\"";
        return "\"BushesBtn\"";
    }
    void work(const std::string& method) {
        auto* machine = h.find("Machine");
        for (const auto& c : machine->components())
            if (const fw::MethodInfo* m = c->type().method(method)) m->call(*c, {});
    }
    // Enters the next standing field object; returns the progress text after it.
    std::string enterNext() {
        for (size_t i = 0; i < field_->childCount(); ++i)
            if (field_->child(i)->switchedOn()) return enter(*field_->child(i));
        return "(none left)";
    }
    std::string enter(fw::SceneObject& o) {
        h.world.deliverContact(fw::World::Contact::TriggerEntry, *h.find("Machine"), o);
        return progress();
    }
    std::string progress() {
        return h.find("Canvas/Progress")->component<fw::TextLabel>()->getText();
    }
    int standing() const {
        int n = 0;
        for (size_t i = 0; i < field_->childCount(); ++i) n += field_->child(i)->switchedOn();
        return n;
    }
    int completions() { return h.prefs.getInt("UserCash", 0) / 500; }  // level 1 pays 500 each
    bool plowDown() {
        return h.find("Machine/Implement")
            ->component<fw::AnimationController>()
            ->getBool("PlowDown");
    }
    bool sprayShown() { return h.find("Spray")->switchedOn(); }
    size_t bales() { return h.find("Machine")->childCount() - 1; }  // all but the implement

    fwtest::Harness h;
    fw::SceneObject* field_ = nullptr;
};

class FieldTask : public ::testing::Test, protected FieldLevel {};

TEST_F(FieldTask, NothingIsCountedUntilTheTaskWorksAndTheGateShowsTheStartButton) {
    start("PloughingHandler", "Flower", 25);
    EXPECT_EQ(enterNext(), "");
    EXPECT_EQ(standing(), 25);
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 0);
    enter(*h.find("Gate"));
    EXPECT_TRUE(h.find("Canvas/Start")->switchedOn());
    h.find("Canvas/Start")->setActive(false);
    work("plowDown");
    enter(*h.find("Gate"));  // while working the gate does nothing
    EXPECT_FALSE(h.find("Canvas/Start")->switchedOn());
    EXPECT_EQ(enterNext(), "0%");  // the first counted object shows 0%
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 2);
    work("plowUp");
    enter(*h.find("Gate"));
    EXPECT_TRUE(h.find("Canvas/Start")->switchedOn());  // shown again, not working
}

// Each task from its start handler to its end threshold and its stop handler: what the handlers
// switch (the implement's "PlowDown" parameter, the spray effect), where the task ends, and that
// entries past the end pay coins but complete nothing more.
TEST(EachFieldTask, RunsFromItsStartHandlerToItsThresholdAndStops) {
    enum class Effect { None, PlowDown, Spray };
    struct Case {
        const char* task;
        const char* tag;
        const char* start;
        const char* stop;
        Effect effect;
        std::string extraFields;
        int objects;
        int endsOnEntry;
        float shownBeforeEnd;
    };
    for (const Case& c :
         {Case{"PloughingHandler", "Flower", "plowDown", "plowUp", Effect::PlowDown, "", 100, 81,
               80},
          Case{"FieldSprayHandler", "SunFlower", "startSpray", "stopSpray", Effect::Spray,
               R"(, "sprayParticle": {"object": "Spray"})", 100, 41, 40},
          Case{"GreenFieldCuttingHandler", "GreenField", "startCuttingGreen", "stopCuttingGreen",
               Effect::PlowDown, R"(, "PlowAnimController": {"object": "Machine/Implement"})", 10,
               10, 90},
          Case{"BundleMakerMachine", "Flower", "startBundleMaker", "stopBundleMaker", Effect::None,
               R"(, "Bundle": {"object": "Bale"})", 10, 10, 90}}) {
        SCOPED_TRACE(c.task);
        FieldLevel level;
        level.start(c.task, c.tag, c.objects, c.extraFields);
        level.work(c.start);
        EXPECT_EQ(level.plowDown(), c.effect == Effect::PlowDown);
        EXPECT_EQ(level.sprayShown(), c.effect == Effect::Spray);
        for (int i = 1; i < c.endsOnEntry; ++i) level.enterNext();
        EXPECT_EQ(level.completions(), 0);
        EXPECT_EQ(level.enterNext(), "100%");
        EXPECT_EQ(level.completions(), 1);
        EXPECT_EQ(level.standing(), c.objects - c.endsOnEntry);
        EXPECT_EQ(level.h.prefs.getInt("Coins", 0), 2 * c.endsOnEntry);
        const fw::FieldValue current = [&] {
            const auto& comp = *level.h.find("Machine")->components()[0];
            for (const auto& f : comp.type().fields())
                if (f.name.rfind("Current", 0) == 0) return f.get(comp);
            return fw::FieldValue{};
        }();
        EXPECT_EQ(std::get<float>(current.scalar), c.shownBeforeEnd);
        // Still working after the end: a further entry is counted and paid, and the level,
        // complete already, is not completed again.
        if (level.standing() > 0) {
            level.enterNext();
            EXPECT_EQ(level.h.prefs.getInt("Coins", 0), 2 * (c.endsOnEntry + 1));
            EXPECT_EQ(level.completions(), 1);
        }
        level.work(c.stop);
        EXPECT_FALSE(level.plowDown());
        EXPECT_FALSE(level.sprayShown());
        level.enter(*level.h.find("Gate"));
        EXPECT_TRUE(level.h.find("Canvas/Start")->switchedOn());  // no longer working
    }
}

TEST(FieldTaskPercentages, TruncateInSinglePrecision) {
    {
        FieldLevel three;
        three.start("GreenFieldCuttingHandler", "GreenField", 3);
        three.work("startCuttingGreen");
        EXPECT_EQ(three.enterNext(), "0%");
        EXPECT_EQ(three.enterNext(), "33%");
        EXPECT_EQ(three.enterNext(), "100%");  // 66% at once replaced
    }
    // With a total of 100 the 53rd and 54th both show 52%, the 59th and 60th both 58%.
    FieldLevel hundred;
    hundred.start("GreenFieldCuttingHandler", "GreenField", 100);
    hundred.work("startCuttingGreen");
    std::vector<std::string> shown{""};  // shown[n]: the text after the n-th counted object
    for (int counted = 1; counted <= 60; ++counted) shown.push_back(hundred.enterNext());
    EXPECT_EQ(shown[52], "51%");
    EXPECT_EQ(shown[53], "52%");
    EXPECT_EQ(shown[54], "52%");
    EXPECT_EQ(shown[58], "57%");
    EXPECT_EQ(shown[59], "58%");
    EXPECT_EQ(shown[60], "58%");
}

TEST_F(FieldTask, AFieldEmptyAtTheFirstFrameShowsDoneOnItsFirstCount) {
    start("GreenFieldCuttingHandler", "GreenField", 0);
    work("startCuttingGreen");
    fw::SceneObject& late = h.world.createObject("Late");  // total stays 0
    late.setTag("GreenField");
    EXPECT_EQ(enter(late), "100%");
    EXPECT_EQ(completions(), 1);
}

TEST_F(FieldTask, CoinsStopAtTheTopOfTheRange) {
    h.prefs.setInt("Coins", INT32_MAX - 1);
    start("PloughingHandler", "Flower", 50);
    work("plowDown");
    enterNext();
    enterNext();
    EXPECT_EQ(h.prefs.getInt("Coins", 0), INT32_MAX);
    EXPECT_EQ(h.find("Canvas/Progress")->component<fw::TextLabel>()->getText(), "2%");
}

TEST_F(FieldTask, TheTenGrassObjectsShowTensThenOneHundred) {
    start("GreenFieldCuttingHandler", "GreenField", 10);
    work("startCuttingGreen");
    std::vector<std::string> texts;
    for (int i = 0; i < 10; ++i) texts.push_back(enterNext());
    EXPECT_EQ(texts, (std::vector<std::string>{"0%", "10%", "20%", "30%", "40%", "50%", "60%",
                                               "70%", "80%", "100%"}));
}

TEST_F(FieldTask, BalesOnTheFirstEverySixteenthAndOneMoreAtTheEnd) {
    start("BundleMakerMachine", "Flower", 31, R"(, "Bundle": {"object": "Bale"})");
    work("startBundleMaker");
    std::vector<size_t> balesAfter;
    for (int i = 0; i < 31; ++i) {
        enterNext();
        balesAfter.push_back(bales());
    }
    EXPECT_EQ(balesAfter[0], 1u);
    EXPECT_EQ(balesAfter[14], 1u);
    EXPECT_EQ(balesAfter[15], 2u);
    EXPECT_EQ(balesAfter[29], 2u);
    EXPECT_EQ(balesAfter[30], 4u);  // the 31st makes one by the rule and one at the end
    fw::SceneObject* bale = h.find("Machine")->child(1);
    EXPECT_TRUE(bale->component<fw::AnimationController>()->enabled());
    EXPECT_FALSE(h.find("Bale")->component<fw::AnimationController>()->enabled());
}

// A level left while its task works (a restart, the same level again) starts with the task
// stopped: its gate shows the start button and nothing counts before the player starts it.
TEST(FieldTaskReplay, EveryPlayOfALevelStartsWithItsTaskStopped) {
    struct Case {
        const char* task;
        const char* tag;
        const char* start;
    };
    for (const Case& c : {Case{"PloughingHandler", "Flower", "plowDown"},
                          Case{"FieldSprayHandler", "SunFlower", "startSpray"},
                          Case{"GreenFieldCuttingHandler", "GreenField", "startCuttingGreen"},
                          Case{"BundleMakerMachine", "Flower", "startBundleMaker"}}) {
        SCOPED_TRACE(c.task);
        FieldLevel level;
        const bool baler = std::string_view(c.task) == "BundleMakerMachine";
        level.start(c.task, c.tag, 100, baler ? R"(, "Bundle": {"object": "Bale"})" : "");
        level.work(c.start);
        EXPECT_EQ(level.enterNext(), "0%");
        level.h.world.loadSceneNow("Level");  // the same level again, left while working
        fw::SceneObject& field = level.h.world.createObject("Field2");
        for (int i = 0; i < 100; ++i) level.h.world.createObject("F", &field).setTag(c.tag);
        level.h.runFrames(1);
        level.field_ = &field;
        level.enter(*level.h.find("Gate"));
        EXPECT_TRUE(level.h.find("Canvas/Start")->switchedOn());
        EXPECT_EQ(level.enterNext(), "");
        EXPECT_EQ(level.standing(), 100);
    }
}

}  // namespace
