/*
 * Copies three numbers into the scene's driving camera once; later changes to these fields are not
 * passed on from here.
 */
#include "farm/CameraSetting.h"

#include "farm/VehicleCameraController.h"
#include "log/Log.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(CameraSetting)
void CameraSetting::describe(fw::Describe<CameraSetting>& d) {
    d.field("Height", &CameraSetting::Height)
        .field("Distance", &CameraSetting::Distance)
        .field("viewHeightRatio", &CameraSetting::viewHeightRatio);
}

void CameraSetting::onFirstFrame() {
    auto* camera = world().findComponent<VehicleCameraController>();
    if (!camera) {
        fw::log("CameraSetting on ", object().name(), ": no VehicleCameraController in the scene");
        return;
    }
    // The camera holds one set of values, so with several of these in a scene the last first frame
    // wins.
    camera->height = Height;
    camera->distance = Distance;
    camera->viewHeightRatio = viewHeightRatio;
}
