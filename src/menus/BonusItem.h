#pragma once
// One daily bonus item, a record in the bonus manager's list (scene data):
//
//   {"_useBonus": true, "_dayForBonus": "Day_2", "_coinsReward": 200}
//
// Its id is its place in the list, given by the manager; its given flag is read from and
// written to the store ("BONUS_" + id), so each item is offered once in the life of the
// installation.

#include "menus/eDay.h"
#include "scene/Describe.h"

class _DataManager;

struct BonusItem {
    int32_t id = 0;
    bool _useBonus = true;
    eDay _dayForBonus = eDay::Day_1;
    int32_t _coinsReward = 0;
    bool _bonusGiven = false;

    // _bonusGiven := the stored flag of this id.
    void Set_Data(const _DataManager& data);
    // Stores the flag of this id, then _bonusGiven := true.
    void Save_Item(_DataManager& data);

    static void describe(fw::DescribeStruct<BonusItem>& d);
};
