#pragma once
// The menu stage's vehicles on show: one of each kind, for the scene's own use.

#include "menus/MenuBus_ViewPresenter.h"
#include "menus/MenuTruck_ViewPresenter.h"
#include "scene/Describe.h"

class MenuCars_ViewPresenter : public fw::Behaviour {
    FW_BEHAVIOUR(MenuCars_ViewPresenter)
  public:
    fw::Ref<MenuBus_ViewPresenter> bus;
    fw::Ref<MenuTruck_ViewPresenter> truck;
};
