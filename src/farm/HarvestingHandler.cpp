/*
 * Joins two jobs that share one trigger entry: crop counting, gated by StartHarvest, and trailer
 * unloading, which ignores that flag. Unloading spreads over several calls: startUnloading holds
 * the bodies and stores them in Tractor and Trolly, onFrame grows the heap while WheatUp is set,
 * and the delayed EnableTractor releases the stored pair. The heap stops by its own size, not when
 * the hold ends.
 */
#include "farm/HarvestingHandler.h"

#include "farm/FieldTask.h"
#include "farm/VehicleCameraController.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "map/MapMarker.h"
#include "physics/RigidBody.h"

FW_DEFINE_BEHAVIOUR(HarvestingHandler)
void HarvestingHandler::describe(fw::Describe<HarvestingHandler>& d) {
    d.inherit<TaskStatus>()
        .field("HarvestingButton", &HarvestingHandler::HarvestingButton)
        .field("Arm", &HarvestingHandler::Arm)
        .field("wheat", &HarvestingHandler::wheat)
        .field("wheatParticle", &HarvestingHandler::wheatParticle)
        .field("Crops", &HarvestingHandler::Crops)
        .field("TotalCrop", &HarvestingHandler::TotalCrop)
        .field("CurrentCrop", &HarvestingHandler::CurrentCrop)
        .field("TempPos", &HarvestingHandler::TempPos)
        .field("TaskProgress", &HarvestingHandler::TaskProgress)
        .field("LifterAnimController", &HarvestingHandler::LifterAnimController)
        .method("EnableTractor", &HarvestingHandler::EnableTractor)
        .method("Start_Harvester", &HarvestingHandler::Start_Harvester)
        .method("Stop_Harvester", &HarvestingHandler::Stop_Harvester)
        .method("StartHarvestor", &HarvestingHandler::StartHarvestor);
}

namespace {

constexpr farm::FieldTaskRules kRules{"Crop", "Crop Gate", 1};
constexpr float kHoldSeconds = 8;
// The 8-second hold allows a gain of 0.8 on each axis: a heap starting at 0.5 is full after about
// 5 seconds, one starting at 0 only after about 10, past the release.
constexpr float kHeapGrowth = 0.1f;     // scale per second on each axis
constexpr float kHeapLimitSquared = 3;  // the squared length of the scale (1, 1, 1)

// Accepts nullptr, so an empty reference can be passed straight through.
fw::RigidBody* bodyOn(fw::SceneObject* o) {
    return o ? o->component<fw::RigidBody>() : nullptr;
}

// The vehicle pulling a trailer: the outermost object above it with a rigid body. Our scenes
// group everything under roots that are no vehicles, so the top of the hierarchy itself is
// never taken. A trailer with no vehicle above it is its own.
fw::SceneObject* pullingVehicle(fw::SceneObject& trailer) {
    fw::SceneObject* vehicle = &trailer;
    // The walk goes on past the first body it meets, so the highest one wins: in root > tractor >
    // hitch > trailer, with bodies on both tractor and hitch, the tractor is returned.
    for (fw::SceneObject* o = trailer.parent(); o; o = o->parent())
        if (bodyOn(o)) vehicle = o;
    return vehicle;
}

// Whether a rigid body somewhere above `o` carries it: then it rides on that body and stays
// kinematic, since made dynamic it would fall away from its vehicle.
bool ridesOnABody(const fw::SceneObject& o) {
    for (fw::SceneObject* p = o.parent(); p; p = p->parent())
        if (bodyOn(p)) return true;
    return false;
}

// A null object is passed over silently; an object without a body is logged, with `what` naming
// its role.
void setKinematic(fw::SceneObject* o, bool kinematic, const char* what) {
    if (fw::RigidBody* body = bodyOn(o))
        body->setKinematic(kinematic);
    else if (o)
        fw::log("HarvestingHandler: the ", what, " '", o->name(),
                "' has no rigid body; it is not held or let go");
}

}  // namespace

// The wiring is checked once, at load: each missing part is named here, and the step that
// needs it is skipped when it comes.
void HarvestingHandler::onCreate() {
    auto need = [this](bool there, const char* what) {
        if (!there) fw::log("HarvestingHandler on '", object().name(), "': no ", what);
    };
    need(!!HarvestingButton, "HarvestingButton");
    need(Arm && Arm->component<fw::AnimationController>(),
         "Arm with an animation controller; the arm stays still while unloading");
    need(!!wheat, "grain heap (wheat); nothing grows while unloading");
    need(!!wheatParticle, "grain stream (wheatParticle)");
    need(!!TempPos, "TempPos; a held vehicle stays where it stopped");
    need(!!TaskProgress, "TaskProgress");
    need(!!LifterAnimController, "LifterAnimController");
    need(reel(), "auto-rotation on the first child of its first child; no reel turns");
}

const fw::TextLabel* HarvestingHandler::progressText() const {
    const fw::TextLabel* text = TaskProgress.get();
    return text && text->object().activeInScene() ? text : nullptr;
}

void HarvestingHandler::onFirstFrame() {
    farm::takeFieldTotal(*this, kRules.fieldTag, Crops, TotalCrop, CurrentCrop);
}

void HarvestingHandler::onTriggerEntry(fw::SceneObject& other) {
    farm::countFieldEntry(*this, other, kRules, StartHarvest, HarvestingButton, TotalCrop,
                          CurrentCrop, TaskProgress);
    // A trailer's tag matches neither tag in kRules, so the call above leaves it alone.
    if (other.tag() == "Trailer") startUnloading(other);
}

void HarvestingHandler::startUnloading(fw::SceneObject& trailer) {
    setArm(true);
    fw::SceneObject* vehicle = pullingVehicle(trailer);
    setKinematic(vehicle, true, "vehicle");
    // When no body is above the trailer, it is its own vehicle and this call repeats the one
    // before.
    setKinematic(&trailer, true, "trailer");
    // Only the vehicle is placed, since it is either an ancestor of the trailer or the trailer
    // itself.
    if (TempPos) vehicle->setPosition(TempPos->position());
    WheatUp = true;
    // Stored for EnableTractor, which is called by name without arguments, and for ParkUnderArm,
    // which reads both during the same trigger entry.
    Tractor = vehicle;
    Trolly = &trailer;
    callLater("EnableTractor", kHoldSeconds);
}

void HarvestingHandler::EnableTractor() {
    setKinematic(Tractor.get(), false, "vehicle");
    // A trailer still under a body stays kinematic. One with no body above it, because it is its
    // own vehicle or was detached during the hold, is let go.
    if (fw::SceneObject* trailer = Trolly.get(); trailer && !ridesOnABody(*trailer))
        setKinematic(trailer, false, "trailer");
    setArm(false);
    if (wheatParticle) wheatParticle->setActive(false);
    if (GamePlayScriptNew* level = GamePlayScriptNew::instance.get())
        level->HandlMission();
    else
        fw::log("HarvestingHandler: no level controller to show the mission again");
    // A missing controller, parking place or marker all end in the same log line, after the
    // vehicle is already free.
    VehicleCameraController* camera = VehicleCameraController::instance.get();
    fw::SceneObject* park = camera ? camera->harvesterPosInLevel2.get() : nullptr;
    if (fw::MapMarker* marker = park ? park->component<fw::MapMarker>() : nullptr)
        marker->active = false;
    else
        fw::log("HarvestingHandler: no map marker on the harvester's parking place to clear");
}

// Switches the controller itself on and off, unlike the lifter, whose controller only gets a new
// parameter.
void HarvestingHandler::setArm(bool running) {
    if (auto* anim = Arm ? Arm->component<fw::AnimationController>() : nullptr)
        anim->setEnabled(running);
}

void HarvestingHandler::onFrame(const fw::FrameTime& t) {
    if (WheatUp) growHeap(t.dt);
}

void HarvestingHandler::growHeap(float dt) {
    fw::SceneObject* heap = wheat.get();
    // Clearing the flag keeps onFrame from trying again on every later frame when there is no
    // heap.
    if (!heap) {
        WheatUp = false;
        return;
    }
    fw::Vec3 scale = heap->localScale();
    // Squared lengths are compared, which needs no root. From 0.999 on each axis (2.994), a frame
    // of 0.02 s adds 0.002 and gives 1.001 (3.006), so the overshoot is at most one frame's
    // growth. A heap already past the limit is not resized.
    if (glm::dot(scale, scale) < kHeapLimitSquared) {
        scale += fw::Vec3(kHeapGrowth * dt);
        heap->setLocalScale(scale);
    }
    // Tested on the grown scale, so growth ends in the same frame that passes the limit.
    if (WheatUp && glm::dot(scale, scale) > kHeapLimitSquared) WheatUp = false;
}

void HarvestingHandler::Start_Harvester() {
    // Set before the routine is started, so counting does not depend on when the routine's body
    // runs.
    StartHarvest = true;
    startRoutine("StartHarvestor");
}

// Never waits: the co_return is what makes this a coroutine, as its return type needs.
fw::Routine HarvestingHandler::StartHarvestor() {
    work(true);
    co_return;
}

// Leaves unloading alone: a growing heap and a pending EnableTractor carry on.
void HarvestingHandler::Stop_Harvester() {
    StartHarvest = false;
    work(false);
}

// Keeps lifter and reel in step; either may be missing without stopping the other.
void HarvestingHandler::work(bool on) {
    if (LifterAnimController) LifterAnimController->setBool("Up", on);
    if (fw::AutoRotation* r = reel()) r->setEnabled(on);
}

fw::AutoRotation* HarvestingHandler::reel() const {
    fw::SceneObject* first = object().child(0);
    fw::SceneObject* inner = first ? first->child(0) : nullptr;
    return inner ? inner->component<fw::AutoRotation>() : nullptr;
}
