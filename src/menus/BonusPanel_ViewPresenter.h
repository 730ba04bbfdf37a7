#pragma once
// The daily bonus panel: one button per bonus item, in the items' order. The check makes the
// offered item's button clickable ("Click to avail Bonus"); pressing it pays that item's coins
// once, fades the button and starts the coin shower. Closing the panel without pressing
// forfeits the item: it was marked given when it was offered.
//
// Only an offered button pays: every item button starts unclickable, and a button pays only
// while it is clickable, then never again, however often it is pressed or called.

#include <string_view>
#include <vector>

#include "menus/BonusButton.h"
#include "scene/Describe.h"

class BonusPanel_ViewPresenter : public fw::Behaviour {
    FW_BEHAVIOUR(BonusPanel_ViewPresenter)
  public:
    static constexpr std::string_view kAvailText = "Click to avail Bonus";
    static constexpr std::string_view kCollectedText = "Collected";

    std::vector<fw::Ref<BonusButton>> _bonusButtonList;
    fw::Ref<fw::SceneObject> _coinShowerParticles;  // optional

    // Makes button buttonId clickable and labels it; an id without a button is skipped.
    void Activate_Bonus_Button(int buttonId);
    // Pays the item of the pressed button (its object), bound to each item button.
    void Avail_Bonus(fw::Ref<fw::SceneObject> _bonusButton);
    void Close_Bonus_Panel();

  protected:
    void onCreate() override;
};
