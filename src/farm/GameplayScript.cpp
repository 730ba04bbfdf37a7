/*
 * Readies a harvester scene and switches its machinery on when asked. Loading claims the shared
 * instance and logs missing parts, the first frame sets the steering and takes a snapshot of the
 * crops, and Start_Harvester then enables the animation and the reel. This class neither switches
 * them off again nor updates the crop figures later.
 */
#include "farm/GameplayScript.h"

#include "anim/AnimationController.h"
#include "anim/AutoRotation.h"
#include "log/Log.h"
#include "scene/Singleton.h"
#include "scene/World.h"
#include "vehicle/VehicleSettings.h"

fw::Ref<GameplayScript> GameplayScript::instance;

FW_DEFINE_BEHAVIOUR(GameplayScript)
void GameplayScript::describe(fw::Describe<GameplayScript>& d) {
    d.field("Harvester", &GameplayScript::Harvester)
        .field("HarvestingButton", &GameplayScript::HarvestingButton)
        .field("Crops", &GameplayScript::Crops)
        .field("TotalCrop", &GameplayScript::TotalCrop)
        .field("CurrentCrop", &GameplayScript::CurrentCrop)
        .field("FuelEnd", &GameplayScript::FuelEnd)
        .method("Start_Harvester", &GameplayScript::Start_Harvester);
}

// The harvester's parts are checked once, at load; Start_Harvester skips what is missing.
void GameplayScript::onCreate() {
    fw::claimInstance(instance, *this, fw::SingletonRule::WhenEmpty);
    if (!Harvester)
        fw::log("GameplayScript: no Harvester");
    else if (!Harvester->component<fw::AnimationController>() || !reel())
        fw::log("GameplayScript: the harvester '", Harvester->name(),
                "' lacks its animation controller or the auto-rotation on the first child of its "
                "first child");
}

void GameplayScript::onFirstFrame() {
    // Without the vehicle service only the steering is skipped; the rest of the setup still runs.
    if (auto* settings = fw::VehicleSettings::of(world())) {
        settings->tiltSteering = true;
        settings->steeringWheel = false;
    } else {
        fw::log("GameplayScript: no vehicle service; the steering stays as it was");
    }
    hideButton();
    // Start_Harvester has to come after this frame: a flag it set earlier would be cleared here,
    // while the animation and reel it enabled stayed on.
    harvestBool = false;
    FuelEnd = false;
    const auto found = world().findWithTag("Crop");
    Crops.assign(found.begin(), found.end());
    CurrentCrop = 0;
    TotalCrop = static_cast<float>(found.size());
}

void GameplayScript::Start_Harvester() {
    harvestBool = true;
    if (fw::SceneObject* harvester = Harvester.get())
        if (auto* anim = harvester->component<fw::AnimationController>()) anim->setEnabled(true);
    if (fw::AutoRotation* r = reel()) r->setEnabled(true);
    hideButton();
}

// The reel: the auto-rotation on the first child of the harvester's first child, or nullptr.
fw::AutoRotation* GameplayScript::reel() const {
    // A missing harvester, child or grandchild carries nullptr down to the result, so callers need
    // a single test.
    fw::SceneObject* first = Harvester ? Harvester->child(0) : nullptr;
    fw::SceneObject* inner = first ? first->child(0) : nullptr;
    return inner ? inner->component<fw::AutoRotation>() : nullptr;
}

void GameplayScript::hideButton() {
    // The reference is to the button component, so the object that carries it is deactivated.
    if (HarvestingButton) HarvestingButton->object().setActive(false);
}
