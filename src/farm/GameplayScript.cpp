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

void GameplayScript::onCreate() {
    fw::claimInstance(instance, *this, fw::SingletonRule::WhenEmpty);
}

void GameplayScript::onFirstFrame() {
    if (auto* settings = fw::VehicleSettings::of(world())) {
        settings->tiltSteering = true;
        settings->steeringWheel = false;
    } else {
        fw::log("GameplayScript: no vehicle service; the steering stays as it was");
    }
    hideButton();
    harvestBool = false;
    FuelEnd = false;
    const auto found = world().findWithTag("Crop");
    Crops.assign(found.begin(), found.end());
    CurrentCrop = 0;
    TotalCrop = static_cast<float>(found.size());
}

void GameplayScript::Start_Harvester() {
    harvestBool = true;
    fw::SceneObject* harvester = Harvester.get();
    if (!harvester) {
        fw::log("GameplayScript: no Harvester to start");
    } else {
        if (auto* anim = harvester->component<fw::AnimationController>())
            anim->setEnabled(true);
        else
            fw::log("GameplayScript: the harvester '", harvester->name(),
                    "' has no animation controller");
        fw::SceneObject* first = harvester->child(0);
        fw::SceneObject* inner = first ? first->child(0) : nullptr;
        if (auto* reel = inner ? inner->component<fw::AutoRotation>() : nullptr)
            reel->setEnabled(true);
        else
            fw::log(
                "GameplayScript: no auto-rotation on the first child of the harvester's "
                "first child");
    }
    hideButton();
}

void GameplayScript::hideButton() {
    if (HarvestingButton) HarvestingButton->object().setActive(false);
}
