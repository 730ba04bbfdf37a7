/*
 * Registers a behaviour that describes no fields and no methods.
 */
#include "menus/MenuBus_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(MenuBus_ViewPresenter)
void MenuBus_ViewPresenter::describe(fw::Describe<MenuBus_ViewPresenter>&) {}
