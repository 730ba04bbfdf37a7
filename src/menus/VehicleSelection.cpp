#include "menus/VehicleSelection.h"

#include <algorithm>

#include "log/Log.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(VehicleSelection)
void VehicleSelection::describe(fw::Describe<VehicleSelection>& d) {
    d.field("cam", &VehicleSelection::cam)
        .field("cars", &VehicleSelection::cars)
        .field("speed", &VehicleSelection::speed)
        .field("aud", &VehicleSelection::aud)
        .field("clp", &VehicleSelection::clp)
        .method("Next", &VehicleSelection::Next)
        .method("Back", &VehicleSelection::Back)
        .method("Select", &VehicleSelection::Select)
        .method("PreviousLevel", &VehicleSelection::PreviousLevel);
}

void VehicleSelection::onFrame(const fw::FrameTime& t) {
    const int count = static_cast<int>(cars.size());
    if (count == 0) return;
    // A step past either end comes back at the other; so does an index pushed further by
    // several presses in one frame.
    i = ((i % count) + count) % count;
    if (!cam || !cars[i]) return;
    const float f = std::clamp(t.dt * speed, 0.0f, 1.0f);
    cam->setPosition(glm::mix(cam->position(), cars[i]->position(), f));
}

namespace {

// The scene `offset` places from this one in build order; a scene outside the build list has
// no neighbours.
void loadNeighbour(fw::World& world, int offset) {
    const int here = world.sceneIndex();
    if (here < 0) {
        fw::log("VehicleSelection: scene '", world.sceneName(), "' is not in the build list");
        return;
    }
    world.loadScene(here + offset);
}

}  // namespace

void VehicleSelection::Select() {
    loadNeighbour(world(), 1);
}

void VehicleSelection::PreviousLevel() {
    if (aud)
        aud->playOnce(clp);
    else
        fw::log("VehicleSelection: no audio source for the click");
    loadNeighbour(world(), -1);
}
