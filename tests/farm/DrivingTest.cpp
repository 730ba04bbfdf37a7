// Driving and the camera: which machine the player drives (the switch, level 2's parked
// harvester), the showroom's vehicle at the first frame, the driving controls after 8 s, the
// camera toggle and the steering scheme buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "TypeList.h"
#include "farm/ControlSelection.h"
#include "farm/VehicleCameraController.h"
#include "level/FuelSystem.h"
#include "level/GamePlayScriptNew.h"
#include "map/OnScreenMap.h"
#include "physics/RigidBody.h"
#include "prefs/StoredBoolArray.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"

namespace {

// A machine as a level has it: body, controller, camera distances (height 10 + i) and fuel
// (start fuel 30 + 10 i) with its gauge text on the canvas.
std::string machine(int i) {
    const std::string n = std::to_string(i);
    return R"({"name": "Machine)" + n + R"(", "position": [)" + std::to_string(i * 10) +
           R"(, 1, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 1.4, 3.6]}},
        {"type": "RigidBody", "fields": {"mass": 2000}},
        {"type": "VehicleController"},
        {"type": "CameraSetting", "fields": {"Height": )" +
           std::to_string(10 + i) + R"(, "Distance": )" + std::to_string(20 + i) +
           R"(, "viewHeightRatio": 0.)" + n + R"(}},
        {"type": "FuelSystem", "fields": {"startFuel": )" +
           std::to_string(30 + 10 * i) + R"(, "fuelIndicatorTxt": {"object": "Canvas/Fuel)" + n +
           R"("}}}]})";
}

std::string refs(const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out +=
            (i ? ", " : "") + std::string(R"({"object": ")") + prefix + std::to_string(i) + "\"}";
    return "[" + out + "]";
}

class Driving : public ::testing::Test {
  protected:
    void SetUp() override {
        fw::registerAllTypes();
        VehicleCameraController::instance.reset();
        GamePlayScriptNew::instance.reset();
        FuelSystem::instance.reset();
    }

    // A level with `machines` machines and `cars` showroom vehicles (separate objects).
    void start(int machines = 4, int cars = 0) {
        std::string objects = R"(
          {"name": "Controller", "components": [{"type": "GamePlayScriptNew", "fields": {
            "coinsText": {"object": "Canvas/Coins"}, "NotEnoughMoney": {"object": "Canvas/NoMoney"}}}]},
          {"name": "Ground", "components": [{"type": "GroundPlane"}]},
          {"name": "Park", "position": [50, 2, 30], "rotation": [0, 90, 0]},
          {"name": "Map", "components": [{"type": "OnScreenMap"}]},
          {"name": "Controls", "active": false},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Coins", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
            {"name": "NoMoney", "active": false},
            {"name": "Switch", "components": [{"type": "UiRect"}, {"type": "Button", "fields": {
              "onPress": [{"target": "Camera", "method": "counterController"}]}}]},
            {"name": "CameraButton", "components": [{"type": "UiRect"}, {"type": "Button", "fields": {
              "onPress": [{"target": "Camera", "method": "Change_Camera"}]}}]})";
        for (int i = 0; i < machines; ++i)
            objects += R"(, {"name": "Fuel)" + std::to_string(i) +
                       R"(", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]})";
        objects += "]}";
        for (int i = 0; i < machines; ++i) objects += ", " + machine(i);
        for (int i = 0; i < cars; ++i) objects += R"(, {"name": "Car)" + std::to_string(i) + "\"}";
        objects += R"(, {"name": "Camera", "components": [{"type": "VehicleCameraController",
            "fields": {"harvesterPosInLevel2": {"object": "Park"}, "Machines": )" +
                   refs("Machine", machines) + R"(, "Cars": )" + refs("Car", cars) + R"(,
            "ControlsCanvas": {"object": "Controls"}, "onScreenMap": {"object": "Map"}}}]})";
        ASSERT_TRUE(h.loadText(R"({"objects": [)" + objects + "]}"));
        cam = VehicleCameraController::instance.get();
        ASSERT_NE(cam, nullptr);
    }

    fw::SceneObject& m(int i) { return *h.find("Machine" + std::to_string(i)); }
    bool controllable(int i) { return m(i).component<fw::VehicleController>()->canControl; }
    bool kinematic(int i) { return m(i).component<fw::RigidBody>()->kinematic(); }
    bool fuelShown(int i) { return h.find("Canvas/Fuel" + std::to_string(i))->switchedOn(); }
    fw::SceneObject* mapPlayer() {
        return h.find("Map")->component<fw::OnScreenMap>()->player.get();
    }

    // Exactly machine `driven` takes input and moves by physics; the others are frozen.
    void expectDriven(int driven, int machines = 4) {
        for (int i = 0; i < machines; ++i) {
            SCOPED_TRACE("machine " + std::to_string(i));
            EXPECT_EQ(controllable(i), i == driven);
            EXPECT_EQ(kinematic(i), i != driven);
            EXPECT_EQ(fuelShown(i), i == driven);
        }
        EXPECT_EQ(cam->counter, driven);
        EXPECT_EQ(cam->target.get(), &m(driven));
        EXPECT_EQ(cam->CurrentVehicle.get(), &m(driven));
        EXPECT_EQ(mapPlayer(), &m(driven));
        EXPECT_EQ(cam->height, 10 + driven);
        EXPECT_EQ(cam->distance, 20 + driven);
        EXPECT_FLOAT_EQ(cam->viewHeightRatio, 0.1f * driven);
    }

    fwtest::Harness h;
    VehicleCameraController* cam = nullptr;
};

TEST_F(Driving, MachinesKeepTheirSceneStateUntilTheChoiceAtAFifthOfASecond) {
    start();
    h.runSeconds(0.15);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(controllable(i));
        EXPECT_FALSE(kinematic(i));
    }
    // Until then the camera holds the distances one machine's CameraSetting gave it at its
    // first frame (machine i: height 10 + i, distance 20 + i, ratio 0.i), not its own.
    const int gaveThem = static_cast<int>(cam->height) - 10;
    ASSERT_TRUE(gaveThem >= 0 && gaveThem < 4) << "height " << cam->height;
    EXPECT_EQ(cam->height, 10 + gaveThem);
    EXPECT_EQ(cam->distance, 20 + gaveThem);
    EXPECT_FLOAT_EQ(cam->viewHeightRatio, 0.1f * gaveThem);
    EXPECT_EQ(cam->CurrentVehicle.get(), nullptr);
    h.runSeconds(0.1);
    expectDriven(0);
}

TEST_F(Driving, EachSwitchPressDrivesTheNextMachineAndTheFourthReturnsToTheFirst) {
    start();
    h.runSeconds(0.3);
    const fw::Vec3 harvesterAt = m(1).position();
    for (int expected : {1, 2, 3, 0, 1}) {
        SCOPED_TRACE("press to " + std::to_string(expected));
        ASSERT_TRUE(h.press("Canvas/Switch"));
        h.runFrames(1);
        expectDriven(expected);
    }
    // Outside level 2 the harvester is not taken to the parking place.
    EXPECT_NEAR(m(1).position().x, harvesterAt.x, 0.5f);
    EXPECT_NEAR(m(1).position().z, harvesterAt.z, 0.5f);
}

TEST_F(Driving, InLevelTwoTheHarvesterStaysParkedAndFrozenEvenWhenChosen) {
    h.prefs.setInt("CurrentLevel", 2);
    start();
    h.runSeconds(0.3);
    auto expectParked = [&] {
        EXPECT_LT(glm::length(m(1).position() - fw::Vec3(50, 2, 30)), 1e-3f);
        EXPECT_GT(glm::dot(m(1).forward(), fw::Vec3(1, 0, 0)), 0.999f);  // the place's heading
        EXPECT_FALSE(controllable(1));
        EXPECT_TRUE(kinematic(1));
    };
    expectParked();
    EXPECT_TRUE(controllable(0));

    cam->counterController();
    h.runSeconds(1);
    expectParked();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(controllable(i)) << "machine " << i;
    // The harvester is still the one chosen: the camera, the map and its gauge are on it.
    EXPECT_EQ(cam->CurrentVehicle.get(), &m(1));
    EXPECT_EQ(mapPlayer(), &m(1));
    EXPECT_TRUE(fuelShown(1));

    cam->counterController();
    expectParked();
    EXPECT_TRUE(controllable(2));
}

TEST_F(Driving, FewerMachinesThanFourSwitchThroughThoseThereAre) {
    start(2);
    h.runSeconds(0.3);
    for (int expected : {1, 0, 1}) {
        cam->counterController();
        expectDriven(expected, 2);
    }
    // One machine in level 2: there is no harvester to park, machine 0 is still driven.
    h.prefs.setInt("CurrentLevel", 2);
    cam->Machines.resize(1);
    cam->counterController();
    EXPECT_EQ(cam->counter, 0);
    EXPECT_TRUE(controllable(0));
    // No machines at all: the switch and the choice do nothing.
    cam->Machines.clear();
    cam->counterController();
    EXPECT_EQ(cam->counter, 0);
    EXPECT_EQ(cam->CurrentVehicle.get(), &m(0));
}

TEST_F(Driving, CameraButtonAndKeyTradeSmoothFollowAndOrbitFixedStays) {
    start();
    h.runSeconds(0.3);
    ASSERT_EQ(cam->mode, fw::CameraMode::SmoothFollow);
    h.press("Canvas/CameraButton");
    h.runFrames(1);
    EXPECT_EQ(cam->mode, fw::CameraMode::Orbit);
    // The orbit step put the camera on its circle round the driven machine at once.
    EXPECT_NEAR(glm::length(h.find("Camera")->position() - m(0).position()), cam->orbitDistance,
                0.5f);
    h.press("Canvas/CameraButton");
    h.runFrames(1);
    EXPECT_EQ(cam->mode, fw::CameraMode::SmoothFollow);

    h.key("C", true);
    h.runFrames(1);
    EXPECT_EQ(cam->mode, fw::CameraMode::Orbit);
    h.key("C", false);

    cam->mode = fw::CameraMode::Fixed;
    const fw::Vec3 at = h.find("Camera")->position();
    cam->Change_Camera();
    EXPECT_EQ(cam->mode, fw::CameraMode::Fixed);
    EXPECT_EQ(h.find("Camera")->position(), at);
}

// The showroom's stored index picks the one vehicle of Cars shown at the first frame, and the
// camera follows it until the machine choice; an index without a vehicle, or a vehicle not
// bought, shows vehicle 0.
TEST_F(Driving, FirstFrameShowsOnlyTheShowroomsVehicle) {
    struct Case {
        int stored;
        std::vector<bool> owned;
        int shown;
    };
    const std::vector<bool> all(4, true);
    for (const Case& c : {Case{2, all, 2}, Case{0, all, 0}, Case{3, all, 3}, Case{4, all, 0},
                          Case{-1, all, 0}, Case{99, all, 0}, Case{2, {true, true, false}, 0},
                          Case{1, {true, true, false}, 1}, Case{1, {}, 0}, Case{0, {}, 0}}) {
        SCOPED_TRACE("CurrentCarNo " + std::to_string(c.stored) + ", " +
                     std::to_string(c.owned.size()) + " flags");
        VehicleCameraController::instance.reset();
        h.prefs.setInt("CurrentCarNo", c.stored);
        fw::setBoolArray(h.prefs, "Owned", c.owned);
        start(4, 4);
        h.runFrames(1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(h.find("Car" + std::to_string(i))->switchedOn(), i == c.shown) << i;
        fw::SceneObject* shown = h.find("Car" + std::to_string(c.shown));
        EXPECT_EQ(cam->CarReference.get(), shown);
        EXPECT_EQ(cam->target.get(), shown);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(m(i).switchedOn());
        h.runSeconds(0.3);
        EXPECT_EQ(cam->target.get(), &m(0));  // then the machine choice takes the camera
    }
}

TEST_F(Driving, AMachineListedAmongTheCarsIsNeverHidden) {
    h.prefs.setInt("CurrentCarNo", 1);
    fw::setBoolArray(h.prefs, "Owned", {true, true});
    start(4, 0);
    cam->Cars = {&m(0), &m(1)};
    h.runFrames(1);
    EXPECT_TRUE(m(0).switchedOn());
    EXPECT_EQ(cam->CarReference.get(), &m(1));
}

TEST_F(Driving, DrivingControlsAppearEightSecondsOfGameTimeIn) {
    start();
    h.runSeconds(7.9);
    EXPECT_FALSE(h.find("Controls")->switchedOn());
    h.world.setTimeScale(0);  // a paused level does not count
    h.runSeconds(1);
    EXPECT_FALSE(h.find("Controls")->switchedOn());
    h.world.setTimeScale(1);
    h.runSeconds(0.2);
    EXPECT_TRUE(h.find("Controls")->switchedOn());
}

TEST_F(Driving, RefuelAndRewardGoToTheDrivenMachinesFuel) {
    h.prefs.setInt("Coins", 4000);
    start();
    h.runSeconds(0.3);
    cam->counterController();
    cam->counterController();  // machine 2, start fuel 50
    cam->RefillFuel();
    EXPECT_FLOAT_EQ(m(2).component<FuelSystem>()->startFuel, 100);
    EXPECT_FLOAT_EQ(m(0).component<FuelSystem>()->startFuel, 30);
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 2000);
    cam->RefillFuel();  // a full tank: refused
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 2000);
    cam->buy_coins();
    EXPECT_EQ(h.prefs.getInt("Coins", 0), 3000);
}

// The steering flags live in the vehicle service; one switch button is shown at a time.
TEST(ControlSelectionTest, SchemeButtonsSetTheSteeringFlagsAndSwapTheSwitchButtons) {
    fw::registerAllTypes();
    struct Case {
        const char* name;
        std::vector<const char*> handlers;
        bool tilt, wheel, arrowShown, steerShown;
    };
    const Case cases[] = {
        {"tilt", {"TiltSelect"}, true, false, true, false},  // the buttons stay as they were
        {"tilt then arrows", {"TiltSelect", "ArrowSelect"}, false, false, false, true},
        {"steer", {"SteerSelect"}, false, false, true, false},
        {"arrows then steer", {"ArrowSelect", "SteerSelect"}, false, false, true, false},
        {"arrows then tilt", {"ArrowSelect", "TiltSelect"}, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fwtest::Harness h;
        ASSERT_TRUE(h.loadText(R"({"objects": [
          {"name": "Arrow", "components": [{"type": "Button"}]},
          {"name": "Steer", "active": false, "components": [{"type": "Button"}]},
          {"name": "Choice", "components": [{"type": "ControlSelection", "fields": {
            "Arrow": {"object": "Arrow"}, "Steer": {"object": "Steer"}}}]}]})"));
        fw::VehicleSettings& settings = *fw::VehicleSettings::of(h.world);
        settings.tiltSteering = false;
        settings.steeringWheel = true;  // a wheel left on by another scene
        auto* choice = h.find("Choice")->component<ControlSelection>();
        for (const char* handler : c.handlers) choice->type().method(handler)->call(*choice, {});
        EXPECT_EQ(settings.tiltSteering, c.tilt);
        EXPECT_EQ(settings.steeringWheel, c.wheel);
        EXPECT_EQ(h.find("Arrow")->switchedOn(), c.arrowShown);
        EXPECT_EQ(h.find("Steer")->switchedOn(), c.steerShown);
    }
}

// A missing button, or a World without the vehicle service, skips only the step that needs it.
TEST(ControlSelectionTest, AMissingButtonOrVehicleServiceSkipsOnlyItsOwnStep) {
    fw::registerAllTypes();
    {
        fw::World world;  // no vehicle service: the buttons still swap
        auto& arrow = world.createObject("Arrow").addComponent<fw::Button>();
        auto& steer = world.createObject("Steer").addComponent<fw::Button>();
        auto& choice = world.createObject("Choice").addComponent<ControlSelection>();
        choice.Arrow = &arrow;
        choice.Steer = &steer;
        choice.ArrowSelect();
        EXPECT_FALSE(arrow.object().switchedOn());
        EXPECT_TRUE(steer.object().switchedOn());
        choice.TiltSelect();
        EXPECT_FALSE(arrow.object().switchedOn());
        choice.SteerSelect();
        EXPECT_TRUE(arrow.object().switchedOn());
        EXPECT_FALSE(steer.object().switchedOn());
    }
    fwtest::Harness h;  // no buttons: the steering flags are still written
    ASSERT_TRUE(h.loadText(
        R"({"objects": [{"name": "Choice", "components": [{"type": "ControlSelection"}]}]})"));
    fw::VehicleSettings& settings = *fw::VehicleSettings::of(h.world);
    settings.steeringWheel = true;
    auto* choice = h.find("Choice")->component<ControlSelection>();
    choice->TiltSelect();
    EXPECT_TRUE(settings.tiltSteering);
    EXPECT_FALSE(settings.steeringWheel);
    choice->ArrowSelect();
    EXPECT_FALSE(settings.tiltSteering);
    settings.steeringWheel = true;
    choice->SteerSelect();
    EXPECT_FALSE(settings.steeringWheel);
}

}  // namespace
