/*
 * Registers the behaviour and names its two vehicle references for the scene.
 */
#include "menus/MenuCars_ViewPresenter.h"

FW_DEFINE_BEHAVIOUR(MenuCars_ViewPresenter)
void MenuCars_ViewPresenter::describe(fw::Describe<MenuCars_ViewPresenter>& d) {
    d.field("bus", &MenuCars_ViewPresenter::bus).field("truck", &MenuCars_ViewPresenter::truck);
}
