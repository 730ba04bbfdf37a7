/*
 * Registers the behaviour with its one label field for the scene.
 */
#include "level/PausePanel_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(PausePanel_ViewPresenter)
void PausePanel_ViewPresenter::describe(fw::Describe<PausePanel_ViewPresenter>& d) {
    d.field("_objectiveText", &PausePanel_ViewPresenter::_objectiveText);
}
