// Level 1 driven with one pointer alone, as a player with only a mouse (or one finger) drives
// it: every press goes through the interface's hit testing at the on-screen position of the
// button, never by object path or by a key.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Harness.h"
#include "InputScript.h"
#include "TypeList.h"
#include "level/GamePlayScriptNew.h"
#include "ui/Button.h"
#include "ui/UiSystem.h"
#include "vehicle/PedalButtons.h"
#include "vehicle/VehicleController.h"

namespace {

const std::string kRoot = "Gameplay/";
constexpr glm::ivec2 kView{1280, 720};

class PointerDriving : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::registerAllTypes();
        GamePlayScriptNew::instance.reset();
        h = std::make_unique<fwtest::Harness>();
        h->world.setService(&ui);
        h->world.addInputSource(ui);  // in front of the harness's, which starts the frame
        h->input.setViewSize(kView);
        h->prefs.setInt("CurrentLevel", 1);
        ASSERT_TRUE(h->load("GamePlay_City"));
        h->runFrames(1);
    }
    void TearDown() override {
        h->world.setService<fw::UiSystem>(nullptr);
        h.reset();
    }

    // The centre of the element at the path, in view pixels.
    glm::vec2 pixelOf(const std::string& path) {
        ui.layout(kView);
        const fw::SceneObject* o = h->find(kRoot + path);
        EXPECT_TRUE(o && o->activeInScene()) << path << " is not on screen";
        if (!o) return {};
        const fw::SceneObject* c = o;
        while (c && !c->component<fw::Canvas>()) c = c->parent();
        return c->component<fw::Canvas>()->toView(fw::canvasRectOf(*o).at({0.5f, 0.5f}));
    }
    void mouseDown(const std::string& path) {
        h->input.mouseMove(pixelOf(path));
        h->input.mouseButtonDown(fw::MouseButton::Primary);
        h->runFrames(1);
    }
    void mouseUp() {
        h->input.mouseButtonUp(fw::MouseButton::Primary);
        h->runFrames(1);
    }
    void click(const std::string& path) {
        mouseDown(path);
        mouseUp();
    }
    float heading() const {
        const fw::Vec3 f = tractor()->forward();
        return std::atan2(f.x, f.z) * 57.2958f;
    }
    fw::SceneObject* tractor() const { return h->find(kRoot + "Tractor"); }
    float speed() const { return tractor()->component<fw::VehicleController>()->speedKmh(); }

    fw::UiSystem ui;
    std::unique_ptr<fwtest::Harness> h;
};

TEST_F(PointerDriving, CruiseHoldsTheGasWhileTheSamePointerSteersAndTheBrakeEndsIt) {
    click("Dialogs/Objective/Ok");
    h->runSeconds(0.5);  // the driving camera picks the tractor
    const fw::Vec3 start = tractor()->position();
    const fw::Vec3 startRight = tractor()->right();
    const float startHeading = heading();

    click("Hud/Controls/Cruise");
    EXPECT_TRUE(h->find(kRoot + "Hud/Controls/Cruise/On")->activeInScene());
    h->runSeconds(4);
    EXPECT_GT(speed(), 15);
    const fw::Vec3 straight = tractor()->position();
    EXPECT_GT(glm::dot(straight - start, tractor()->forward()), 10) << "it drove ahead";
    EXPECT_NEAR(heading(), startHeading, 3);

    // Holding the left button with the one pointer: the gas stays held, the tractor turns left.
    mouseDown("Hud/Controls/Left");
    h->runSeconds(1.5);
    mouseUp();
    EXPECT_GT(std::abs(heading() - startHeading), 30);
    EXPECT_LT(glm::dot(tractor()->forward(), startRight), -0.4f) << "it did not turn left";
    EXPECT_GT(speed(), 10) << "the cruise let go while steering";

    // A tap of the brake ends the cruise; holding it stops the tractor.
    mouseDown("Hud/Controls/Brake");
    EXPECT_FALSE(h->find(kRoot + "Hud/Controls/Cruise/On")->activeInScene());
    h->runSeconds(3);
    mouseUp();
    h->runSeconds(1);
    EXPECT_LT(speed(), 0.5f);
    // A mouse player sees no key hints.
    EXPECT_EQ(h->find(kRoot + "Hud/Controls/Gas")->component<fw::Button>()->hintText(), "");
}

// The same mouse-only play written as an input script, at places on the view, with a finger
// on the brake at the end: the script's steps go through the same hit testing.
TEST_F(PointerDriving, AScriptPlaysAMouseAndAFingerAtPlacesOnTheView) {
    auto place = [&](const std::string& path) {
        const glm::vec2 p = pixelOf(path) / glm::vec2(kView);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    };
    const std::string text = "0.5 pointer down " + place("Dialogs/Objective/Ok") +
                             "\n0.6 pointer up\n"
                             "1 pointer down " +
                             place("Hud/Controls/Cruise") +
                             "\n1.1 pointer up\n"
                             "5 pointer down " +
                             place("Hud/Controls/Left") + "\n5.8 pointer move " +
                             place("Hud/Controls/Right") +
                             "\n6.2 pointer up\n"
                             "6.5 touch down 3 " +
                             place("Hud/Controls/Brake") + "\n9.5 touch up 3\n";
    std::string error;
    std::optional<fw::InputScript> script = fw::InputScript::parse(text, "mouse.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->usesPointers());
    script->bind(h->input);
    h->world.addInputSource(*script);
    const double start = h->world.time().realTime;
    auto runTo = [&](double at) { h->runSeconds(start + at - h->world.time().realTime); };

    runTo(1.5);
    EXPECT_FALSE(h->find(kRoot + "Dialogs/Objective")->activeInScene());
    EXPECT_TRUE(h->find(kRoot + "Hud/Controls/Cruise/On")->activeInScene());
    runTo(4.9);
    EXPECT_GT(speed(), 15);
    const float straight = heading();
    runTo(5.7);  // holding the left arrow
    const float turned = heading();
    EXPECT_GT(std::abs(turned - straight), 20) << "it did not turn while the pointer held left";
    runTo(6.3);  // dragged off onto the right arrow, which the pointer does not press
    EXPECT_GT(speed(), 10) << "the cruise let go while steering";
    runTo(10);  // the finger held the brake
    EXPECT_FALSE(h->find(kRoot + "Hud/Controls/Cruise/On")->activeInScene());
    EXPECT_LT(speed(), 0.5f);
    EXPECT_TRUE(script->finished());
    h->world.removeSystem(*script);
}

}  // namespace
