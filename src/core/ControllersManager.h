#pragma once
// A static slot for a controllers manager; nothing sets it.

#include "scene/Describe.h"

class ControllersManager : public fw::Behaviour {
    FW_BEHAVIOUR(ControllersManager)
  public:
    static fw::Ref<ControllersManager> Instance;
};
