/*
 * Describes a bonus record for scene data and carries its given flag to and from the data manager.
 * The id selects the stored flag, so it must be set before Set_Data or Save_Item; neither field is
 * read from scene data.
 */
#include "menus/BonusItem.h"

#include "core/_DataManager.h"

void BonusItem::describe(fw::DescribeStruct<BonusItem>& d) {
    d.member("_useBonus", &BonusItem::_useBonus)
        .member("_dayForBonus", &BonusItem::_dayForBonus,
                {{"Day_1", eDay::Day_1},
                 {"Day_2", eDay::Day_2},
                 {"Day_3", eDay::Day_3},
                 {"Day_4", eDay::Day_4},
                 {"Day_5", eDay::Day_5}})
        .member("_coinsReward", &BonusItem::_coinsReward)
        .range(0, 1000000000);
}

void BonusItem::Set_Data(const _DataManager& data) {
    _bonusGiven = data.IS_BONUS_SHOWN(id);
}

void BonusItem::Save_Item(_DataManager& data) {
    data.SET_BONUS_SHOWN(id);
    _bonusGiven = true;
}
