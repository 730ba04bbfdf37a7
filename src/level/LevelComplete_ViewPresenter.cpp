/*
 * Registers the complete dialog's button references by name so that the scene can fill them in; no
 * button is handled here.
 */
#include "level/LevelComplete_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(LevelComplete_ViewPresenter)
void LevelComplete_ViewPresenter::describe(fw::Describe<LevelComplete_ViewPresenter>& d) {
    d.field("next_btn", &LevelComplete_ViewPresenter::next_btn)
        .field("restartLevel_btn", &LevelComplete_ViewPresenter::restartLevel_btn)
        .field("mainMenu_btn", &LevelComplete_ViewPresenter::mainMenu_btn)
        .field("_removeAds", &LevelComplete_ViewPresenter::_removeAds);
}
