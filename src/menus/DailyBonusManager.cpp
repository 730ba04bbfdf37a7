/*
 * Prepares the bonus list before the first check reads it. Creation claims the shared instance,
 * numbers the items and loads their stored state, while DailyBonus waits for its first frame to
 * pick the instance up.
 */
#include "menus/DailyBonusManager.h"

#include "core/_DataManager.h"
#include "log/Log.h"
#include "menus/DailyBonus.h"
#include "scene/Singleton.h"

fw::Ref<DailyBonusManager> DailyBonusManager::Instance;

FW_DEFINE_BEHAVIOUR(DailyBonusManager)
void DailyBonusManager::describe(fw::Describe<DailyBonusManager>& d) {
    d.field("_useDailyBonus", &DailyBonusManager::_useDailyBonus)
        .field("_dailyBonuses", &DailyBonusManager::_dailyBonuses);
}

void DailyBonusManager::onCreate() {
    fw::claimInstance(Instance, *this, fw::SingletonRule::LastCreated);
    if (!object().component<DailyBonus>())
        fw::log("DailyBonusManager: no DailyBonus on ", object().name(), "; no bonus is offered");
    const _DataManager* data = _DataManager::Instance.get();
    if (!data)
        fw::log(
            "DailyBonusManager: no _DataManager to read the given flags from; no bonus is offered");
    for (size_t i = 0; i < _dailyBonuses.size(); ++i) {
        // The id is the place in the list, 0 to 4 for the default five, and it is set even without
        // a data manager. DailyBonus hands this number to the bonus panel.
        _dailyBonuses[i].id = static_cast<int32_t>(i);
        if (data) _dailyBonuses[i].Set_Data(*data);
    }
}
