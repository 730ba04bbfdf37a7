/*
 * Registers a behaviour that describes no fields and no methods.
 */
#include "menus/MenuTruck_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(MenuTruck_ViewPresenter)
void MenuTruck_ViewPresenter::describe(fw::Describe<MenuTruck_ViewPresenter>&) {}
