/*
 * Registers three button references by name so that the scene can fill them in, and adds no
 * behaviour.
 */
#include "level/Gameover_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(Gameover_ViewPresenter)
void Gameover_ViewPresenter::describe(fw::Describe<Gameover_ViewPresenter>& d) {
    d.field("restartLevel_btn", &Gameover_ViewPresenter::restartLevel_btn)
        .field("mainMenu_btn", &Gameover_ViewPresenter::mainMenu_btn)
        .field("_removeAds", &Gameover_ViewPresenter::_removeAds);
}
