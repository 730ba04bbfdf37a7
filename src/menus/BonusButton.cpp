/*
 * Looks up the item's button and label once at creation; a missing one leaves its reference empty
 * and is logged, and the object stays in place.
 */
#include "menus/BonusButton.h"

#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(BonusButton)
void BonusButton::describe(fw::Describe<BonusButton>&) {}

void BonusButton::onCreate() {
    _bonusButton = object().component<fw::Button>();
    const fw::SceneObject* first = object().child(0);
    _bonusText = first ? first->component<fw::TextLabel>() : nullptr;
    if (!_bonusButton || !_bonusText)
        fw::log("BonusButton: ", object().name(),
                " needs a Button and a TextLabel on its first child");
}
