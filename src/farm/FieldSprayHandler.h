#pragma once
// Spraying a sunflower field: counts the "SunFlower" objects the sprayer drives into, after the
// gate "SunFlowerGate", with the spray effect shown while it works.

#include <vector>

#include "farm/TaskStatus.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class FieldSprayHandler : public TaskStatus {
    FW_BEHAVIOUR(FieldSprayHandler)
    bool spraying = false;

  public:
    const fw::TextLabel* progressText() const override { return TaskProgress.get(); }

    std::vector<fw::Ref<fw::SceneObject>> SunFlower;
    float TotalSunFlower = 0;
    float CurrentSunFlower = 0;
    fw::Ref<fw::SceneObject> sprayBtn;
    fw::Ref<fw::TextLabel> TaskProgress;
    fw::Ref<fw::SceneObject> sprayParticle;

    void startSpray();
    void stopSpray();

  protected:
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;
};
