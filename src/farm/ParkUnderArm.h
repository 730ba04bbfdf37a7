#pragma once
// Beside the HarvestingHandler on the harvester, after it: when the handler holds a trailer for
// unloading and places the vehicle pulling it at its TempPos, this turns that vehicle to the
// heading of TempPos as well, so the trailer behind it stands square under the arm's spout
// whatever way the player drove in. Without it the vehicle keeps its own heading, and a trailer
// brought in at a slant has the grain falling beside its wall.

#include "scene/Describe.h"

class ParkUnderArm : public fw::Behaviour {
    FW_BEHAVIOUR(ParkUnderArm)

  protected:
    void onCreate() override;
    void onTriggerEntry(fw::SceneObject& other) override;
};
