#pragma once
// Making bales: counts the "Flower" objects the baler drives into, after the gate "BushesGate",
// and leaves a bale behind every 15 objects and one more at the end. The working flag belongs to
// this play of the level, as the grass cutter's does.

#include <vector>

#include "farm/TaskStatus.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class BundleMakerMachine : public TaskStatus {
    FW_BEHAVIOUR(BundleMakerMachine)
  public:
    const fw::TextLabel* progressText() const override { return TaskProgress.get(); }

    bool cutting = false;

    std::vector<fw::Ref<fw::SceneObject>> Bushes;
    float TotalBushes = 0;
    float CurrentBushes = 0;
    fw::Ref<fw::SceneObject> BushesBtn;
    fw::Ref<fw::TextLabel> TaskProgress;
    fw::Ref<fw::SceneObject> Bundle;  // the bale template

    void startBundleMaker() { cutting = true; }
    void stopBundleMaker() { cutting = false; }

  protected:
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;

  private:
    void makeBale();
};
