#pragma once
// Cutting grass: counts the "GreenField" objects the cutter drives into, after the gate
// "BushesGate". The working flag belongs to the class: a level left while cutting leaves the
// cutter working in the next one.

#include <vector>

#include "anim/AnimationController.h"
#include "farm/TaskStatus.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class GreenFieldCuttingHandler : public TaskStatus {
    FW_BEHAVIOUR(GreenFieldCuttingHandler)
  public:
    const fw::TextLabel* progressText() const override { return TaskProgress.get(); }

    static bool cutting;

    std::vector<fw::Ref<fw::SceneObject>> Bushes;
    float TotalBushes = 0;
    float CurrentBushes = 0;
    fw::Ref<fw::SceneObject> BushesBtn;
    fw::Ref<fw::TextLabel> TaskProgress;
    fw::Ref<fw::AnimationController> PlowAnimController;

    void startCuttingGreen();
    void stopCuttingGreen();

  protected:
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;
};
