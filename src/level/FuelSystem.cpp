#include "level/FuelSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Services.h"
#include "format/NumberFormat.h"
#include "level/GamePlayScriptNew.h"
#include "level/RefuelPurchase.h"
#include "log/Log.h"
#include "scene/Singleton.h"
#include "scene/World.h"
#include "vehicle/VehicleSystem.h"

fw::Ref<FuelSystem> FuelSystem::instance;

FW_DEFINE_BEHAVIOUR(FuelSystem)
void FuelSystem::describe(fw::Describe<FuelSystem>& d) {
    d.field("startFuel", &FuelSystem::startFuel)
        .field("maxFuel", &FuelSystem::maxFuel)
        .field("fuelConsumptionRate", &FuelSystem::fuelConsumptionRate)
        .field("maxFuelConsRate", &FuelSystem::maxFuelConsRate)
        .field("fuelIndicatorTxt", &FuelSystem::fuelIndicatorTxt)
        .method("UpdateUI", &FuelSystem::UpdateUI)
        .method("ReduceFuel", &FuelSystem::ReduceFuel);
}

namespace {

constexpr float kTopSpeed = 25;        // km/h while there is fuel
constexpr float kKmhPerUnitRate = 40;  // the burn rate is the speed over this
constexpr float kPumpRate = 5;         // units a second at the pump
constexpr int kPumpCharge = 1000;      // coins for a fill at the pump
constexpr std::string_view kPumpTag = "Fuel";

// The first on-screen gas pedal; the scene may offer the brake or reverse pedal first.
fw::PedalButtons* firstGasPedal(const fw::World& world) {
    for (fw::PedalButtons* pedal : world.findComponents<fw::PedalButtons>())
        if (pedal->pedal == "gas") return pedal;
    return nullptr;
}

// The number format "0": the nearest whole number, halves away from zero.
std::string wholeNumber(float value, const fw::Culture& culture) {
    const double rounded = std::isfinite(value) ? std::round(double{value}) : 0.0;
    return fw::formatGeneral(static_cast<int64_t>(std::clamp(rounded, -1e15, 1e15)), culture);
}

}  // namespace

void FuelSystem::onFirstFrame() {
    fw::claimInstance(instance, *this, fw::SingletonRule::WhenEmpty);
    carController = firstGasPedal(world());
    MainController = object().component<fw::VehicleController>();
    if (!MainController)
        fw::log("FuelSystem on '", object().name(),
                "': no VehicleController on its object; its top speed is left alone");
    if (startFuel > maxFuel) startFuel = maxFuel;
    UpdateUI();
}

bool FuelSystem::gasHeld() const {
    if (const fw::PedalButtons* pedal = carController.get(); pedal && pedal->isLive())
        return pedal->pressed();
    const auto* vehicles = world().service<fw::VehicleSystem>();
    return vehicles && vehicles->held(fw::Control::Gas);
}

void FuelSystem::onFrame(const fw::FrameTime& t) {
    if (!gasHeld()) return;
    const float speed = MainController ? MainController->speedKmh() : 0.0f;
    fuelConsumptionRate = std::min(maxFuelConsRate, speed / kKmhPerUnitRate);
    startFuel -= t.dt * fuelConsumptionRate;
    UpdateUI();
}

void FuelSystem::ReduceFuel() {
    startFuel -= world().time().dt * fuelConsumptionRate;
    UpdateUI();
}

// Called for each physics step while the machine stays in the pump, so the fill counts in
// steps, whatever the frame rate. A machine whose implement has a collider of its own hears the
// stay once for each collider in the pump: only the first of a step fills.
void FuelSystem::onTriggerStay(fw::SceneObject& other) {
    if (other.tag() != kPumpTag || filled) return;
    const long long step = world().time().fixedStep;
    if (step == lastPumpStep_) return;
    lastPumpStep_ = step;
    if (startFuel < maxFuel) startFuel += fw::kFixedStep * kPumpRate;
    if (startFuel > maxFuel) {
        startFuel = maxFuel;
        if (GamePlayScriptNew* level = GamePlayScriptNew::instance.get())
            refuel::addCoins(*level, -kPumpCharge);
        else
            fw::log("FuelSystem on '", object().name(), "': no level controller; the fill is free");
        filled = true;
    }
    UpdateUI();
}

void FuelSystem::UpdateUI() {
    showFuel();
    if (startFuel > 0) {
        if (MainController) MainController->topSpeed = kTopSpeed;
        return;
    }
    startFuel = 0;
    if (fuelIndicatorTxt) fuelIndicatorTxt->setText(wholeNumber(0, culture(*this)) + " %");
    if (MainController) MainController->topSpeed = 0;
    filled = false;  // the pump works again
    openFuelDialogue();
}

// A gauge text that was switched off is switched back on; it shows the fuel from the next call.
void FuelSystem::showFuel() {
    if (!fuelIndicatorTxt) return;
    if (!fuelIndicatorTxt->enabled()) {
        fuelIndicatorTxt->setEnabled(true);
        return;
    }
    fuelIndicatorTxt->setText(wholeNumber(startFuel, culture(*this)) + " %");
}

void FuelSystem::openFuelDialogue() {
    GamePlayScriptNew* level = GamePlayScriptNew::instance.get();
    if (level && level->FuelDialogue) {
        level->ShowFuelDialogue(true);
        return;
    }
    // An empty tank refreshes every frame the gas is held: say it once.
    if (toldNoLevel_) return;
    toldNoLevel_ = true;
    fw::log("FuelSystem on '", object().name(), "': no fuel dialog to open on an empty tank");
}
