/*
 * Registers two labels and a pause button by name for the scene, without updating them.
 */
#include "level/MainUI_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(MainUI_ViewPresenter)
void MainUI_ViewPresenter::describe(fw::Describe<MainUI_ViewPresenter>& d) {
    d.field("Timer_Text", &MainUI_ViewPresenter::Timer_Text)
        .field("btn_pauseButton", &MainUI_ViewPresenter::btn_pauseButton)
        .field("LevelText", &MainUI_ViewPresenter::LevelText);
}
