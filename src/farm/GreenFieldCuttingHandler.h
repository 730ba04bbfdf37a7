#pragma once
// Cutting grass: counts the "GreenField" objects the cutter drives into, after the gate
// "BushesGate". The working flag belongs to this play of the level: a flag shared by the class
// would outlive the level, so the next play (a restart, the same level again) would show no
// start button at its gate and count its grass before the player started anything.

#include <vector>

#include "anim/AnimationController.h"
#include "farm/TaskStatus.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class GreenFieldCuttingHandler : public TaskStatus {
    FW_BEHAVIOUR(GreenFieldCuttingHandler)
  public:
    const fw::TextLabel* progressText() const override { return TaskProgress.get(); }

    bool cutting = false;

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
