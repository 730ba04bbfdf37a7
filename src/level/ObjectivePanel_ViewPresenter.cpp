/*
 * Registers the objective dialog's text and OK button by name, and handles neither of them.
 */
#include "level/ObjectivePanel_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(ObjectivePanel_ViewPresenter)
void ObjectivePanel_ViewPresenter::describe(fw::Describe<ObjectivePanel_ViewPresenter>& d) {
    d.field("objective_text", &ObjectivePanel_ViewPresenter::objective_text)
        .field("ok_btn", &ObjectivePanel_ViewPresenter::ok_btn);
}
