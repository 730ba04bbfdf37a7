#pragma once
// A vehicle on show in the menu's lit stage; it carries no behaviour of its own.

#include "scene/Describe.h"

class MenuTruck_ViewPresenter : public fw::Behaviour {
    FW_BEHAVIOUR(MenuTruck_ViewPresenter)
};
