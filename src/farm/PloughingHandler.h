#pragma once
// Ploughing: counts the "Flower" objects the plough drives into, after the gate "Crop Gate".

#include <vector>

#include "scene/Describe.h"
#include "ui/TextLabel.h"

class PloughingHandler : public fw::Behaviour {
    FW_BEHAVIOUR(PloughingHandler)
  public:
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
