/*
 * Opens, pays and closes the item buttons of the daily bonus. onCreate numbers and closes them,
 * Activate_Bonus_Button opens one, and Avail_Bonus closes it again and pays its reward. The
 * button's interactable flag decides whether a press pays. A button's index in _bonusButtonList is
 * also its index into the manager's _dailyBonuses, so the two lists must keep the same order.
 */
#include "menus/BonusPanel_ViewPresenter.h"

#include "core/Services.h"
#include "core/StoredNumber.h"
#include "core/_DataManager.h"
#include "log/Log.h"
#include "menus/DailyBonusManager.h"

FW_DEFINE_BEHAVIOUR(BonusPanel_ViewPresenter)
void BonusPanel_ViewPresenter::describe(fw::Describe<BonusPanel_ViewPresenter>& d) {
    d.field("_bonusButtonList", &BonusPanel_ViewPresenter::_bonusButtonList)
        .field("_coinShowerParticles", &BonusPanel_ViewPresenter::_coinShowerParticles)
        .method("Activate_Bonus_Button", &BonusPanel_ViewPresenter::Activate_Bonus_Button)
        .method("Avail_Bonus", &BonusPanel_ViewPresenter::Avail_Bonus)
        .method("Close_Bonus_Panel", &BonusPanel_ViewPresenter::Close_Bonus_Panel);
}

namespace {

// The Button of an item button, read from its object: the panel's creation may come before
// the item buttons' own.
fw::Button* buttonOf(const BonusButton& b) {
    return b.object().component<fw::Button>();
}

}  // namespace

// The panel is made when it first shows, before the check offers an item on it: numbering the
// buttons and closing them all here leaves only the offered one clickable.
void BonusPanel_ViewPresenter::onCreate() {
    for (size_t i = 0; i < _bonusButtonList.size(); ++i) {
        BonusButton* b = _bonusButtonList[i].get();
        // An empty slot still uses up its index: with slot 1 unset, the button in slot 2 keeps id
        // 2 and still pays item 2.
        if (!b) continue;
        b->_bonusId = static_cast<int>(i);
        if (fw::Button* button = buttonOf(*b)) button->setInteractable(false);
    }
}

void BonusPanel_ViewPresenter::Activate_Bonus_Button(int buttonId) {
    // The range is tested before the slot is read, so a bad id never reaches the subscript.
    if (buttonId < 0 || buttonId >= static_cast<int>(_bonusButtonList.size()) ||
        !_bonusButtonList[buttonId]) {
        fw::log("BonusPanel_ViewPresenter: no button for item ", buttonId);
        return;
    }
    BonusButton& b = *_bonusButtonList[buttonId];
    if (fw::Button* button = buttonOf(b)) button->setInteractable(true);
    // The label is read from the child because _bonusText is filled by the item button's own
    // creation, which may not have run yet.
    if (const fw::SceneObject* first = b.object().child(0))
        if (auto* text = first->component<fw::TextLabel>()) text->setText(std::string(kAvailText));
}

// Takes the scene object rather than an id, and finds the item through the BonusButton on it.
// Anything without both a BonusButton and a Button is logged and pays nothing.
void BonusPanel_ViewPresenter::Avail_Bonus(fw::Ref<fw::SceneObject> _bonusButton) {
    BonusButton* b = _bonusButton ? _bonusButton->component<BonusButton>() : nullptr;
    fw::Button* button = b ? buttonOf(*b) : nullptr;
    if (!button) {
        fw::log("BonusPanel_ViewPresenter: Avail_Bonus needs an item button with a BonusButton");
        return;
    }
    if (!button->interactable) return;  // not offered, or paid already
    // Closed before any coins are added, so a repeated call stops at the check above.
    button->setInteractable(false);
    const DailyBonusManager* manager = DailyBonusManager::Instance.get();
    const int id = b->_bonusId;
    if (!manager || id < 0 || id >= static_cast<int>(manager->_dailyBonuses.size())) {
        fw::log("BonusPanel_ViewPresenter: no bonus item ", id, " to pay");
        return;
    }
    const int reward = manager->_dailyBonuses[id]._coinsReward;
    // A live data manager receives the new total through its Coins setter; without one the same
    // sum is written straight to the stored preference.
    if (_DataManager* data = _DataManager::Instance.get())
        data->Coins(stored::add(data->Coins(), reward));
    else
        writePref(*this, PrefKeys::Coins, stored::add(readPref(*this, PrefKeys::Coins), reward));
    fw::log("daily bonus: item ", id, " paid ", reward, " coins");
    if (b->_bonusText) b->_bonusText->setText(std::string(kCollectedText));
    if (_coinShowerParticles) _coinShowerParticles->setActive(true);
}

void BonusPanel_ViewPresenter::Close_Bonus_Panel() {
    object().setActive(false);
}
