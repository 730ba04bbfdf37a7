/*
 * Offers at most one daily bonus per check. The first frame finds the manager and, if its switch
 * is on, runs the check: the days since the stored moment are counted, the first open item is
 * looked up, and that item is marked, shown and counted. The items are the manager's own records,
 * so marking one here changes its list. The order matters: the day count reads the stored moment,
 * which the same check then overwrites with the present one.
 */
#include "menus/DailyBonus.h"

#include "core/Services.h"
#include "core/StoredNumber.h"
#include "core/_DataManager.h"
#include "log/Log.h"
#include "menus/BonusPanel_ViewPresenter.h"
#include "menus/DailyBonusManager.h"

FW_DEFINE_BEHAVIOUR(DailyBonus)
void DailyBonus::describe(fw::Describe<DailyBonus>& d) {
    d.field("BonusPanel", &DailyBonus::BonusPanel)
        .field("_bonusPanelObject", &DailyBonus::_bonusPanelObject)
        .method("InitializeDailyLoginBonus", &DailyBonus::InitializeDailyLoginBonus)
        .method("Give_Bonus", &DailyBonus::Give_Bonus);
}

void DailyBonus::onFirstFrame() {
    manager_ = DailyBonusManager::Instance;
    if (!manager_) {
        fw::log("DailyBonus: no DailyBonusManager in the scene; no bonus is offered");
        return;
    }
    if (manager_->_useDailyBonus) InitializeDailyLoginBonus();
}

std::vector<BonusItem>* DailyBonus::bonusItems() const {
    return manager_ ? &manager_->_dailyBonuses : nullptr;
}

void DailyBonus::InitializeDailyLoginBonus() {
    if (!_DataManager::Instance) {
        // Without the store's flags an item could be offered, and paid, again every day.
        fw::log("DailyBonus: no _DataManager in the scene; no bonus is offered");
        // Returning here also keeps Show_Bonus sound, which uses the data manager without a test
        // of its own.
        return;
    }
    unlockIndex = readPref(*this, PrefKeys::UNLOCK_ITEM_INDEX);
    unlockDelay = readPref(*this, PrefKeys::UNLOCK_DELAY);
    unlockDelay = 1;
    // The days must be counted before saveCurrentTime, or the difference would be 0 at each check.
    // A return after three days gives 3 >= 1 and still offers a single item.
    if (Check_Time() >= unlockDelay) Fetch_Bonus();
    saveCurrentTime();
}

// Whole days since the stored moment, never below 0. No stored moment, or one that does not
// parse, reads as now.
long long DailyBonus::Check_Time() const {
    const fw::PreferenceStore* store = prefs(*this);
    if (!store) return 0;
    const std::string stored = store->getString(PrefKeys::GAME_LAST_OPENED, "");
    // On a first run this gives 0, so nothing is offered; the check then stores the present
    // moment, from which the first day counts.
    if (stored.empty()) return 0;
    const std::optional<fw::LocalDateTime> last = fw::parseDateTime(stored, culture(*this));
    if (!last) {
        fw::log("DailyBonus: the stored moment \"", stored, "\" is not a date and time in ",
                culture(*this).name(), "; counting from now");
        return 0;
    }
    const long long days = fw::wholeDaysBetween(*last, wallNow(*this));
    return days > 0 ? days : 0;
}

void DailyBonus::Fetch_Bonus() {
    std::vector<BonusItem>* items = bonusItems();
    // The reference matters: a copy would lose the given mark, and the next check would offer the
    // same item again.
    if (items)
        for (BonusItem& item : *items)
            if (!item._bonusGiven && item._useBonus) {
                Show_Bonus(item);
                return;
            }
    // Reached when no item is left to offer. It clears the switch on the manager object, and
    // nothing here writes that to the store.
    if (manager_) manager_->_useDailyBonus = false;
}

void DailyBonus::Show_Bonus(BonusItem& item) {
    item._bonusGiven = true;
    if (_bonusPanelObject)
        _bonusPanelObject->setActive(true);
    else
        fw::log("DailyBonus: no _bonusPanelObject to show");
    if (BonusPanel)
        BonusPanel->Activate_Bonus_Button(item.id);
    else
        fw::log("DailyBonus: no BonusPanel to offer item ", item.id, " on");
    // The given mark was set first, so the item is saved as given even when the panel is missing.
    item.Save_Item(*_DataManager::Instance);
    _DataManager& data = *_DataManager::Instance;
    data.Total_Bonus_Given(stored::add(data.Total_Bonus_Given(), 1));
    fw::log("daily bonus: item ", item.id, " offered (", item._coinsReward, " coins)");
    saveCurrentTime();
}

void DailyBonus::saveCurrentTime() {
    fw::PreferenceStore* store = prefs(*this);
    if (!store) {
        fw::log("DailyBonus: no preference store is set up; the moment is not kept");
        return;
    }
    store->setString(PrefKeys::GAME_LAST_OPENED,
                     fw::formatDateTime(wallNow(*this), culture(*this)));
    store->save();
}

void DailyBonus::Give_Bonus() {
    if (std::vector<BonusItem>* items = bonusItems())
        for (BonusItem& item : *items)
            if (item._useBonus && !item._bonusGiven) item._bonusGiven = true;
}
