#pragma once
// The paid refuel of the fuel dialog and the coin reward of a rewarded video, acting on the
// fuel system of the machine the player drives. The vehicle camera, which knows that machine,
// holds the one-per-level flag and forwards its handlers here:
//
//   void VehicleCameraController::RefillFuel() {
//       refuel::refillFuel(*this, CurrentVehicle, isfilled);
//   }
//   void VehicleCameraController::buy_coins() { refuel::buyCoins(CurrentVehicle); }

#include "scene/Behaviour.h"
#include "scene/SceneObject.h"

class GamePlayScriptNew;

namespace refuel {

inline constexpr int kPrice = 2000;        // coins for one purchase
inline constexpr float kUnits = 50;        // fuel one purchase gives
inline constexpr int kVideoReward = 1000;  // coins a rewarded video pays

// Buys 50 units for 2000 coins for the fuel system on currentVehicle. Refused, with the level's
// NotEnoughMoney shown, when "Coins" (read with 1 where none are stored) is below 2000, when a
// purchase already went past the brim in this level (isfilled), or when the tank is full. A
// purchase that would go past the brim is cut to it and sets isfilled. Either way the machine's
// gauge and top speed are refreshed. No machine or no fuel system on it, or no level controller to
// charge through, is refused as well (and logged). True when bought.
bool refillFuel(const fw::Behaviour& caller, const fw::Ref<fw::SceneObject>& currentVehicle,
                bool& isfilled);

// Pays 1000 coins through the level controller and refreshes the gauge of currentVehicle's fuel
// system.
void buyCoins(const fw::Ref<fw::SceneObject>& currentVehicle);

// Changes the level's coin balance by delta through its Coins property (which refreshes the
// coin text). The balance is not bounded below; a sum beyond the 32-bit range stops at its end.
void addCoins(GamePlayScriptNew& level, int delta);

}  // namespace refuel
