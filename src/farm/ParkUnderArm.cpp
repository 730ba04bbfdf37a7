/*
 * Turns a held vehicle during the same trigger entry that held it, relying on the handler's stored
 * pair instead of searching for the vehicle. onCreate only logs a wrong component order.
 */
#include "farm/ParkUnderArm.h"

#include "farm/HarvestingHandler.h"
#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(ParkUnderArm)
void ParkUnderArm::describe(fw::Describe<ParkUnderArm>&) {}

// The handler must see each entry first, so that the trailer it holds is the one entered.
void ParkUnderArm::onCreate() {
    bool handlerFirst = false;
    for (const auto& c : object().components()) {
        // Ends the search at this component, so a handler listed after it does not count.
        if (c.get() == this) break;
        if (dynamic_cast<const HarvestingHandler*>(c.get())) handlerFirst = true;
    }
    if (!handlerFirst)
        fw::log("ParkUnderArm on '", object().name(),
                "': no HarvestingHandler before it on the object; held vehicles keep their "
                "heading");
}

void ParkUnderArm::onTriggerEntry(fw::SceneObject& other) {
    const HarvestingHandler* harvester = object().component<HarvestingHandler>();
    // A handler that has not yet seen this entry may still hold an earlier trailer; the comparison
    // keeps that one's vehicle from being turned.
    if (!harvester || other.tag() != "Trailer" || harvester->heldTrailer() != &other) return;
    fw::SceneObject* vehicle = harvester->heldVehicle();
    const fw::SceneObject* place = harvester->TempPos.get();
    if (vehicle && place) vehicle->setRotation(place->rotation());
}
