/*
 * Turns one number, `counter`, into scene state: which machine is simulated and takes input, and
 * what the camera, the map and the fuel gauge show. Start-up comes in three stages: onCreate
 * reports wiring errors, onFirstFrame settles the showroom vehicle and aims the camera at it, and
 * 0.2 s later SelectTargetTransform moves the camera on to a machine. The switch button only
 * changes `counter` and then goes through SelectTargetTransform again, so driving, freezing and
 * parking are all decided there. drive() also records `CurrentVehicle`, which the two fuel calls
 * act on.
 */
#include "farm/VehicleCameraController.h"

#include <algorithm>

#include "core/Services.h"
#include "farm/CameraSetting.h"
#include "level/FuelSystem.h"
#include "level/RefuelPurchase.h"
#include "log/Log.h"
#include "physics/RigidBody.h"
#include "prefs/StoredBoolArray.h"
#include "scene/Singleton.h"
#include "scene/World.h"
#include "vehicle/VehicleController.h"

fw::Ref<VehicleCameraController> VehicleCameraController::instance;

FW_DEFINE_BEHAVIOUR(VehicleCameraController)
void VehicleCameraController::describe(fw::Describe<VehicleCameraController>& d) {
    d.inherit<fw::VehicleCamera>()
        .field("harvesterPosInLevel2", &VehicleCameraController::harvesterPosInLevel2)
        .field("Machines", &VehicleCameraController::Machines)
        .field("counter", &VehicleCameraController::counter)
        .field("CurrentVehicle", &VehicleCameraController::CurrentVehicle)
        .field("Cars", &VehicleCameraController::Cars)
        .field("ControlsCanvas", &VehicleCameraController::ControlsCanvas)
        .field("CarReference", &VehicleCameraController::CarReference)
        .field("onScreenMap", &VehicleCameraController::onScreenMap)
        .method("SelectTargetTransform", &VehicleCameraController::SelectTargetTransform)
        .method("counterController", &VehicleCameraController::counterController)
        .method("Change_Camera", &VehicleCameraController::Change_Camera)
        .method("RefillFuel", &VehicleCameraController::RefillFuel)
        .method("buy_coins", &VehicleCameraController::buy_coins);
}

namespace {

constexpr int kLastMachine = 3;  // the switch steps through machines 0 to 3
constexpr float kFirstChoiceDelay = 0.2f;
constexpr double kControlsDelay = 8.0;

// Switches the object that carries the text, not just the text component. A FuelSystem without a
// text is passed over silently; only a missing FuelSystem is logged.
void showFuelText(fw::SceneObject& machine, bool shown) {
    const auto* fuel = machine.component<FuelSystem>();
    if (!fuel)
        fw::log("VehicleCameraController: machine ", machine.name(), " has no FuelSystem");
    else if (fuel->fuelIndicatorTxt)
        fuel->fuelIndicatorTxt->object().setActive(shown);
}

void setKinematic(fw::SceneObject& machine, bool kinematic) {
    if (auto* body = machine.component<fw::RigidBody>())
        body->setKinematic(kinematic);
    else
        fw::log("VehicleCameraController: machine ", machine.name(), " has no RigidBody");
}

void setControl(fw::SceneObject& machine, bool on) {
    if (auto* car = machine.component<fw::VehicleController>())
        car->canControl = on;
    else
        fw::log("VehicleCameraController: machine ", machine.name(), " has no VehicleController");
}

}  // namespace

void VehicleCameraController::onCreate() {
    fw::claimInstance(instance, *this, fw::SingletonRule::WhenEmpty);
    checkMachines();
}

// A short list or a machine without its parts is a scene error: said once here, and every
// step that needs the missing part skips it.
void VehicleCameraController::checkMachines() const {
    // kLastMachine is an index, so one is added to compare it with a size: 3 + 1 = 4 machines.
    if (Machines.size() < kLastMachine + 1)
        fw::log("VehicleCameraController: Machines holds ", Machines.size(),
                " machines, the switch expects 4 and steps through those there are");
    for (size_t i = 0; i < Machines.size(); ++i) {
        const fw::SceneObject* m = Machines[i].get();
        // An empty slot has to be ruled out before the component lookups below dereference it.
        if (!m)
            fw::log("VehicleCameraController: Machines[", i, "] is missing");
        else if (!m->component<fw::RigidBody>() || !m->component<fw::VehicleController>() ||
                 !m->component<CameraSetting>() || !m->component<FuelSystem>())
            fw::log("VehicleCameraController: machine ", m->name(),
                    " lacks a RigidBody, VehicleController, CameraSetting or FuelSystem");
    }
}

void VehicleCameraController::onFirstFrame() {
    chooseShowroomCar();
    startRoutine(showControlsLater());
    callLater("SelectTargetTransform", kFirstChoiceDelay);
    // Set after the call is scheduled but still in time, as the choice runs 0.2 s later. It drops
    // whatever value the scene stored, so machine 0 comes first.
    counter = 0;
}

// The showroom stores the index on show, bought or not; a vehicle is driven only once it is
// bought (its flag in "Owned"), so one left on show unbought is not driven for free. Vehicle 0
// is every player's from the start. A stored index without a vehicle (a damaged value, or a
// scene with fewer Cars) falls back to vehicle 0 too.
void VehicleCameraController::chooseShowroomCar() {
    // Without this, the fallback to vehicle 0 would have no element to fall back on.
    if (Cars.empty()) return;
    int chosen = readPref(*this, PrefKeys::CurrentCarNo);
    const int count = static_cast<int>(Cars.size());
    // The range tests must stay ahead of `Cars[chosen]`, which they protect from a bad index. With
    // three Cars, a stored 3 or -1 stops at the range tests, and 2 goes on to the test for an
    // empty slot.
    if (chosen < 0 || chosen >= count || !Cars[chosen]) {
        fw::log("VehicleCameraController: no vehicle ", chosen, " in Cars (0 to ", count - 1,
                "); showing vehicle 0");
        chosen = 0;
    } else if (chosen > 0 && !owned(chosen)) {
        fw::log("VehicleCameraController: vehicle ", chosen, " is not bought; showing vehicle 0");
        chosen = 0;
    }
    for (int i = 0; i < count; ++i) {
        fw::SceneObject* car = Cars[i].get();
        if (!car) continue;
        // Tested before the search in Machines, so an object in both lists is still shown when it
        // is the chosen one.
        if (i == chosen) {
            fw::log("showroom vehicle ", i, " (", car->name(), ") drives");
            car->setActive(true);
            SelectedCar = car;
            CarReference = car;
        } else if (std::find(Machines.begin(), Machines.end(), Cars[i]) != Machines.end()) {
            fw::log("VehicleCameraController: ", car->name(),
                    " is in Cars and Machines; a machine stays in the level");
        } else {
            car->setActive(false);
        }
    }
    // Holds until the first machine choice overwrites `target`. If element 0 was the fallback and
    // is itself empty, nothing was selected and the camera keeps the target it had.
    if (SelectedCar) target = SelectedCar;
}

// Expects an index of 0 or more, which the caller has checked. The stored list may be shorter than
// Cars, and a vehicle past its end counts as not bought: with flags {true, false}, index 2 fails
// the size test before it is read. Without a preference store nothing is owned.
bool VehicleCameraController::owned(int index) const {
    const fw::PreferenceStore* store = prefs(*this);
    if (!store) return false;
    const std::vector<bool> flags = fw::getBoolArray(*store, PrefKeys::Owned);
    return index < static_cast<int>(flags.size()) && flags[index];
}

fw::Routine VehicleCameraController::showControlsLater() {
    // `ControlsCanvas` is read after the wait, so what it refers to 8 s in is what counts.
    co_await fw::waitSeconds(kControlsDelay);
    if (ControlsCanvas)
        ControlsCanvas->setActive(true);
    else
        fw::log("VehicleCameraController: no ControlsCanvas to show");
}

void VehicleCameraController::SelectTargetTransform() {
    const int count = static_cast<int>(Machines.size());
    // `counter` is public and filled from scene data, so it is checked before it indexes anything.
    // A rejected value changes nothing: the machine driven so far goes on. An empty Machines list
    // ends here too, as 0 >= 0.
    if (counter < 0 || counter >= count) {
        fw::log("VehicleCameraController: no machine ", counter, " to drive (", count,
                " in Machines)");
        return;
    }
    target = Machines[counter];
    for (int i = 0; i < count; ++i) {
        fw::SceneObject* machine = Machines[i].get();
        if (!machine) continue;
        if (i == counter)
            drive(*machine);
        else
            freeze(*machine);
    }
    // Must follow the loop: when the harvester is the chosen machine, drive() has just released
    // it, and parking has to have the last word.
    if (readPref(*this, PrefKeys::CurrentLevel) == 2) parkHarvester();
}

// Undoes what freeze() did to this machine, in the opposite order: the body is released first,
// then control is given.
void VehicleCameraController::drive(fw::SceneObject& machine) {
    setKinematic(machine, false);
    setControl(machine, true);
    if (const auto* setting = machine.component<CameraSetting>()) {
        // These are the camera's own values, so a machine without a CameraSetting is followed with
        // those of the machine before it.
        height = setting->Height;
        distance = setting->Distance;
        viewHeightRatio = setting->viewHeightRatio;
    } else {
        fw::log("VehicleCameraController: machine ", machine.name(), " has no CameraSetting");
    }
    if (onScreenMap)
        onScreenMap->player = &machine;
    else
        fw::log("VehicleCameraController: no on-screen map to centre on ", machine.name());
    showFuelText(machine, true);
    // Stays set when parkHarvester() then stops this same machine, so in level 2 a refuel can
    // still go to the parked harvester.
    CurrentVehicle = &machine;
}

// Leaves `target`, `CurrentVehicle` and the map alone, since drive() on the chosen machine
// replaces them.
void VehicleCameraController::freeze(fw::SceneObject& machine) {
    setControl(machine, false);
    setKinematic(machine, true);
    showFuelText(machine, false);
}

// The harvester waits at its place in level 2 even when it is the one chosen: the player then
// drives nothing until the switch moves on.
void VehicleCameraController::parkHarvester() {
    // The size test comes first because element 1 does not exist in a list of one.
    fw::SceneObject* harvester = Machines.size() > 1 ? Machines[1].get() : nullptr;
    if (!harvester || !harvesterPosInLevel2) {
        fw::log("VehicleCameraController: level 2 needs Machines[1] and harvesterPosInLevel2");
        return;
    }
    // Runs at each choice made in level 2, so every switch puts the harvester back on its place.
    harvester->setPosition(harvesterPosInLevel2->position());
    harvester->setRotation(harvesterPosInLevel2->rotation());
    // The same two steps as freeze(), but without hiding the gauge: a chosen harvester keeps the
    // one drive() has shown.
    setControl(*harvester, false);
    setKinematic(*harvester, true);
}

// With fewer than four machines the switch wraps after the last one there is.
int VehicleCameraController::lastMachineIndex() const {
    // Six machines give min(3, 5) = 3, two give min(3, 1) = 1 and none gives -1. The size is cast
    // before the subtraction, because 0 - 1 in an unsigned type would wrap to a huge number.
    return std::min(kLastMachine, static_cast<int>(Machines.size()) - 1);
}

void VehicleCameraController::counterController() {
    counter += 1;
    // From 3 the counter goes to 4 and back to 0; with two machines 1 goes to 2 and back to 0.
    // With none, the limit of -1 also gives 0, which SelectTargetTransform then rejects with a log
    // line.
    if (counter > lastMachineIndex()) counter = 0;
    SelectTargetTransform();
}

void VehicleCameraController::Change_Camera() {
    // The second test has to be an `else if`: as a separate `if` it would see the mode just set
    // and switch straight back. Each branch also runs one step of its new mode at once.
    if (mode == fw::CameraMode::SmoothFollow) {
        mode = fw::CameraMode::Orbit;
        orbitStep();
    } else if (mode == fw::CameraMode::Orbit) {
        mode = fw::CameraMode::SmoothFollow;
        followStep();
    }
}

// The camera's switch key does what the camera button does.
void VehicleCameraController::switchMode() {
    Change_Camera();
}

void VehicleCameraController::RefillFuel() {
    // `isfilled` belongs to this controller, not to a machine, so all machines driven in the level
    // share the one flag.
    refuel::refillFuel(*this, CurrentVehicle, isfilled);
}

void VehicleCameraController::buy_coins() {
    refuel::buyCoins(CurrentVehicle);
}
