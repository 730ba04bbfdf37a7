#pragma once
// Harvesting, on the harvester: after the gate "Crop Gate" shows the start button, every "Crop"
// object the harvester drives into is hidden and counted as a field task (farm/FieldTask.h),
// and the last one completes the level.
//
// It also unloads: a "Trailer" entering the harvester, whatever the harvester is doing, is held
// still with the vehicle pulling it for 8 seconds of game time (both rigid bodies kinematic,
// the vehicle placed at `TempPos`) while the arm's animation runs and the grain heap `wheat`
// grows by 0.1 a second on each axis until its scale passes (1, 1, 1). Then EnableTractor lets
// them go, hides the grain stream, shows the level's mission object again (the level
// controller's HandlMission) and takes the harvester's marker off the map.
//
// The reel is the auto-rotation component on the first child of the first child of this
// component's object: it turns while harvesting.

#include <vector>

#include "anim/AnimationController.h"
#include "anim/AutoRotation.h"
#include "farm/TaskStatus.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class HarvestingHandler : public TaskStatus {
    FW_BEHAVIOUR(HarvestingHandler)
    bool StartHarvest = false;  // working: crops are counted

  public:
    // The progress text while it is on screen: a harvester standing by in another level's
    // scene keeps its hidden text out of what watchers report.
    const fw::TextLabel* progressText() const override;

    fw::Ref<fw::SceneObject> HarvestingButton;  // the start button, shown at the gate
    fw::Ref<fw::SceneObject> Arm;               // the unloading arm, animated while unloading
    fw::Ref<fw::SceneObject> wheat;             // the grain heap
    fw::Ref<fw::SceneObject> wheatParticle;     // the grain stream, hidden when unloading ends
    std::vector<fw::Ref<fw::SceneObject>> Crops;
    float TotalCrop = 0;
    float CurrentCrop = 0;
    fw::Ref<fw::SceneObject> TempPos;  // where the pulling vehicle stands while unloading

  private:
    fw::Ref<fw::SceneObject> Trolly;   // the trailer met last
    fw::Ref<fw::SceneObject> Tractor;  // the vehicle pulling it

  public:
    fw::Ref<fw::TextLabel> TaskProgress;
    fw::Ref<fw::AnimationController> LifterAnimController;  // "Up" while harvesting

  private:
    bool WheatUp = false;  // the heap grows

  public:
    void EnableTractor();
    void Start_Harvester();
    void Stop_Harvester();
    fw::Routine StartHarvestor();

    bool harvesting() const { return StartHarvest; }
    bool heapGrowing() const { return WheatUp; }
    // The trailer held last and the vehicle pulling it, or nullptr.
    fw::SceneObject* heldTrailer() const { return Trolly.get(); }
    fw::SceneObject* heldVehicle() const { return Tractor.get(); }

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(const fw::FrameTime& t) override;
    void onTriggerEntry(fw::SceneObject& other) override;

  private:
    void startUnloading(fw::SceneObject& trailer);
    void growHeap(float dt);
    // The auto-rotation on the first child of the first child, or nullptr.
    fw::AutoRotation* reel() const;
    void work(bool on);
    void setArm(bool running);
};
