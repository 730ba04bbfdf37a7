#pragma once
// Ploughing: counts the "Flower" objects the plough drives into, after the gate "Crop Gate".

#include <vector>

#include "farm/TaskStatus.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class PloughingHandler : public TaskStatus {
    FW_BEHAVIOUR(PloughingHandler)
  public:
    const fw::TextLabel* progressText() const override { return TaskProgress.get(); }

    bool Ploug = false;  // working
    std::vector<fw::Ref<fw::SceneObject>> Crops;
    float TotalCrop = 0;
    float CurrentCrop = 0;
    fw::Ref<fw::SceneObject> PlowBtn;
    fw::Ref<fw::TextLabel> TaskProgress;

    void plowDown();
    void plowUp();

  protected:
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;

  private:
    void lowerPlough(bool down);
};
