#pragma once
// The daily bonus's list of items and the switch that turns the feature on. At its creation it
// numbers the items from 0 and reads their given flags from the store; the check itself is the
// DailyBonus on the same object.

#include <vector>

#include "menus/BonusItem.h"
#include "scene/Describe.h"

class DailyBonusManager : public fw::Behaviour {
    FW_BEHAVIOUR(DailyBonusManager)
  public:
    static constexpr int kDefaultItems = 5;
    static fw::Ref<DailyBonusManager> Instance;  // the last one created

    bool _useDailyBonus = true;
    std::vector<BonusItem> _dailyBonuses = std::vector<BonusItem>(kDefaultItems);

  protected:
    void onCreate() override;
};
