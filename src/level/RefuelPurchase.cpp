/*
 * Sells fuel for coins and pays out coins, working on the level controller's balance and on the
 * FuelSystem found on the vehicle passed in. refillFuel makes its checks before it changes
 * anything, so a refusal leaves tank, coins and flag as they were. buyCoins does its two halves
 * independently.
 */
#include "level/RefuelPurchase.h"

#include "core/Services.h"
#include "core/StoredNumber.h"
#include "level/FuelSystem.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"

namespace refuel {

namespace {

// Null for a missing vehicle as well as for one without the component, so callers need a single
// test.
FuelSystem* fuelOf(const fw::Ref<fw::SceneObject>& vehicle) {
    return vehicle ? vehicle->component<FuelSystem>() : nullptr;
}

void showNotEnoughMoney(GamePlayScriptNew* level) {
    if (level && level->NotEnoughMoney) level->NotEnoughMoney->setActive(true);
}

}  // namespace

void addCoins(GamePlayScriptNew& level, int delta) {
    level.Coins(stored::add(level.Coins(), delta));
}

bool refillFuel(const fw::Behaviour& caller, const fw::Ref<fw::SceneObject>& currentVehicle,
                bool& isfilled) {
    GamePlayScriptNew* level = GamePlayScriptNew::instance.get();
    FuelSystem* fuel = fuelOf(currentVehicle);
    if (!fuel || !level) {
        fw::log("RefillFuel: ",
                !fuel ? "no fuel system on the driven machine"
                      : "no level controller to charge through",
                "; nothing bought");
        showNotEnoughMoney(level);
        return false;
    }
    const int coins = readPref(caller, PrefKeys::Coins.name, 1);
    if (coins < kPrice || isfilled || fuel->startFuel >= fuel->maxFuel) {
        showNotEnoughMoney(level);
        fuel->UpdateUI();
        return false;
    }
    fuel->startFuel += kUnits;
    // Strictly above: with maxFuel 100, a tank at 70 reaches 120, is cut to 100 and sets the flag,
    // while one at 50 lands on 100 and leaves it clear. The full price is charged in both cases.
    if (fuel->startFuel > fuel->maxFuel) {
        fuel->startFuel = fuel->maxFuel;
        isfilled = true;
    }
    addCoins(*level, -kPrice);
    fuel->UpdateUI();
    return true;
}

void buyCoins(const fw::Ref<fw::SceneObject>& currentVehicle) {
    if (GamePlayScriptNew* level = GamePlayScriptNew::instance.get())
        addCoins(*level, kVideoReward);
    else
        fw::log("buy_coins: no level controller to pay through; the reward is not paid");
    if (FuelSystem* fuel = fuelOf(currentVehicle))
        fuel->UpdateUI();
    else
        fw::log("buy_coins: no fuel system on the driven machine to refresh");
}

}  // namespace refuel
