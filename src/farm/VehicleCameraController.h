#pragma once
// The driving camera of a level: the vehicle-following camera plus the game's choice of what
// the player drives.
//
// `Machines` are the level's farm machines. The one at `counter` is driven: the camera follows
// it with its own CameraSetting, the on-screen map centres on it and its fuel gauge shows; every
// other machine is frozen (kinematic, no control, gauge hidden). The choice is first made 0.2 s
// into the level (machine 0) and steps 0, 1, 2, 3, 0 on the switch button. In level 2 machine 1,
// the harvester, stays parked at `harvesterPosInLevel2`, even when chosen.
//
// `Cars` are the showroom's vehicles, by the showroom's index: at the first frame only the one
// stored under "CurrentCarNo" stays active, when it is bought (else vehicle 0). They are not farm machines: an object in both lists
// is never hidden by the showroom's choice. The driving controls (`ControlsCanvas`) appear 8 s
// into the level, unless the scene shows them from the start itself.
//
// The camera button toggles smooth follow and orbit (so does the camera's switch key); a fixed
// camera stays fixed. The paid refuel and the rewarded coins act on the driven machine's fuel.

#include <vector>

#include "map/OnScreenMap.h"
#include "scene/Describe.h"
#include "vehicle/VehicleCamera.h"

class VehicleCameraController : public fw::VehicleCamera {
    FW_BEHAVIOUR(VehicleCameraController)
  public:
    static fw::Ref<VehicleCameraController> instance;  // the first one created

    fw::Ref<fw::SceneObject> harvesterPosInLevel2;   // also carries the harvester's map marker
    std::vector<fw::Ref<fw::SceneObject>> Machines;  // element 1 is the harvester in level 2
    int counter = 0;                                 // the machine driven, 0 to 3
    fw::Ref<fw::SceneObject> CurrentVehicle;

  private:
    bool isfilled = false;  // a purchase filled the tank to the brim in this level

  public:
    std::vector<fw::Ref<fw::SceneObject>> Cars;  // the showroom's vehicles, by its index
    fw::Ref<fw::SceneObject> ControlsCanvas;     // the on-screen driving controls

  private:
    fw::Ref<fw::SceneObject> SelectedCar;

  public:
    fw::Ref<fw::SceneObject> CarReference;  // the showroom's vehicle, for others to read
    fw::Ref<fw::OnScreenMap> onScreenMap;   // the map that centres on the driven machine

    // Drives Machines[counter] and freezes the others; parks the harvester in level 2.
    void SelectTargetTransform();
    // The switch button: the next machine, after the last (3) machine 0 again.
    void counterController();
    // The camera button: smooth follow and orbit trade places; fixed stays fixed.
    void Change_Camera();

    // The fuel dialog's purchase and the rewarded video's coins, on the driven machine's fuel.
    void RefillFuel();
    void buy_coins();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void switchMode() override;

  private:
    void chooseShowroomCar();
    bool owned(int index) const;  // bought in the showroom ("Owned")
    fw::Routine showControlsLater();
    void drive(fw::SceneObject& machine);
    void freeze(fw::SceneObject& machine);
    void parkHarvester();
    int lastMachineIndex() const;
    void checkMachines() const;
};
