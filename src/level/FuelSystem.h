#pragma once
// The fuel of one drivable machine. Fuel burns while the gas is held, faster with speed (the
// speed in km/h over 40 units a second, at most maxFuelConsRate); an empty tank sets the
// machine's top speed to 0 and opens the level's fuel dialog, and as long as there is fuel the
// top speed is held at 25. Standing in a fuel pump's trigger volume (tag "Fuel") fills 5 units
// a second for free, and charges 1000 coins on the step that fills the tank; after such a fill
// the pump gives nothing more until the tank has run empty. The paid refuel of the fuel dialog
// lives in level/RefuelPurchase.h.
//
// Every fuel system watches the same gas control: while it is held, each burns by its own
// machine's speed (a machine standing still burns nothing) and refreshes its own gauge.

#include "scene/Describe.h"
#include "ui/TextLabel.h"
#include "vehicle/PedalButtons.h"
#include "vehicle/VehicleController.h"

class FuelSystem : public fw::Behaviour {
    FW_BEHAVIOUR(FuelSystem)
  public:
    static fw::Ref<FuelSystem> instance;  // the first fuel system started in the scene

    float startFuel = 0;            // the fuel now, in the units of maxFuel
    float maxFuel = 100;            // the tank's size
    float fuelConsumptionRate = 0;  // the burn rate last computed, units a second
    float maxFuelConsRate = 2;      // the highest burn rate
    fw::Ref<fw::TextLabel> fuelIndicatorTxt;

  private:
    // The first on-screen gas pedal of the scene, found at the first frame. While it is absent
    // or hidden (the driving controls show a few seconds into the level) the vehicle service's
    // gas control stands in for it: the keyboard drives then, so it must burn fuel too.
    fw::Ref<fw::PedalButtons> carController;
    fw::Ref<fw::VehicleController> MainController;
    bool filled = false;  // the pump completed a fill since the tank was last empty

  public:
    // Shows the fuel as a whole number and " %", then applies the empty-tank rule or holds the
    // top speed at 25. Every change of the fuel ends with it.
    void UpdateUI();
    // Burns one frame's worth at the last computed rate.
    void ReduceFuel();

  protected:
    void onFirstFrame() override;
    void onFrame(const fw::FrameTime& t) override;
    void onTriggerStay(fw::SceneObject& other) override;

  private:
    // Whether the gas is held now: the pedal's pressed flag, or the gas control without one.
    bool gasHeld() const;
    void showFuel();
    void openFuelDialogue();
    bool toldNoLevel_ = false;
    long long lastPumpStep_ = -1;  // the physics step the pump last filled in
};
