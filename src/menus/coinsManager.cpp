/*
 * Reads the coin balance and writes it to both labels when it has changed.
 */
#include "menus/coinsManager.h"

#include "core/Services.h"
#include "core/_DataManager.h"

FW_DEFINE_BEHAVIOUR(coinsManager)
void coinsManager::describe(fw::Describe<coinsManager>& d) {
    d.field("CoinsMainMenu", &coinsManager::CoinsMainMenu)
        .field("CarSelectionCoins", &coinsManager::CarSelectionCoins);
}

void coinsManager::show() {
    // A live _DataManager is asked first; the stored value serves when there is none.
    const int coins =
        _DataManager::Instance ? _DataManager::Instance->Coins() : readPref(*this, PrefKeys::Coins);
    // shown_ starts below the int range, so even a balance of 0 is written once.
    if (coins == shown_) return;
    shown_ = coins;
    const std::string text = std::to_string(coins);
    if (CoinsMainMenu) CoinsMainMenu->setText(text);
    if (CarSelectionCoins) CarSelectionCoins->setText(text);
}
