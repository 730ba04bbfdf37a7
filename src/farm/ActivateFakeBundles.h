#pragma once
// On the bale being lifted onto the trolley: when the lift ends (the scene binds it to the end
// of its animation), the trolley shows its next loaded bale and the lifted bale goes.

#include "scene/Describe.h"

class ActivateFakeBundles : public fw::Behaviour {
    FW_BEHAVIOUR(ActivateFakeBundles)
  public:
    void ActivateBundles();
};
