#pragma once
// The daily bonus check, run on the first frame of the scene that holds it: when at least one
// whole day has passed since the last check, the first item of the manager's list that is in
// use and not yet given is offered: marked given in the store at once, counted in
// "Total_Bonus_Given", and its button on the bonus panel made clickable. Every check, offered
// or not, stores the moment it ran ("GAME_LAST_OPENED", the culture's general date-time text,
// saved at once), so the next bonus needs a whole day since the latest check.
//
// A stored moment the culture cannot read (the device's date format changed between runs) is
// taken as absent: logged, no day has passed, and the moment is written anew. A clock set back
// counts as no day. The clock is the World's wall clock (core/Services.h: wallNow).

#include <string>
#include <vector>

#include "menus/BonusItem.h"
#include "scene/Describe.h"

class BonusPanel_ViewPresenter;
class DailyBonusManager;

class DailyBonus : public fw::Behaviour {
    FW_BEHAVIOUR(DailyBonus)
  private:
    int unlockIndex = 0;
    int unlockDelay = 1;  // the days to wait; always 1 when a check runs

  public:
    fw::Ref<BonusPanel_ViewPresenter> BonusPanel;
    fw::Ref<fw::SceneObject> _bonusPanelObject;

    // The check (above). Public, so that a scene may run it again.
    void InitializeDailyLoginBonus();
    // Marks every item in use and not yet given as given, in memory only.
    void Give_Bonus();
    std::string CheckDailyBonus() const { return ""; }
    void ShowDailyBonusPopUp() {}

    // What the last check read from the store (the index is kept but not used).
    int readUnlockIndex() const { return unlockIndex; }
    int waitDays() const { return unlockDelay; }

  protected:
    void onFirstFrame() override;

  private:
    // The manager's items, the same records it holds; empty without a manager.
    std::vector<BonusItem>* bonusItems() const;
    long long Check_Time() const;
    void Fetch_Bonus();
    void Show_Bonus(BonusItem& item);
    void saveCurrentTime();

    fw::Ref<DailyBonusManager> manager_;
};
