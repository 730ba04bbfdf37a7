#pragma once
// A plainer harvester controller: at its first frame it turns tilt steering on and hides its
// harvest button; the button starts the harvester's animation and its reel (the auto-rotation
// on the first child of the first child of `Harvester`). It counts nothing.

#include <vector>

#include "anim/AutoRotation.h"
#include "scene/Describe.h"
#include "ui/Button.h"

class GameplayScript : public fw::Behaviour {
    FW_BEHAVIOUR(GameplayScript)
  public:
    static fw::Ref<GameplayScript> instance;  // the first one created

    fw::Ref<fw::SceneObject> Harvester;
    fw::Ref<fw::Button> HarvestingButton;
    std::vector<fw::Ref<fw::SceneObject>> Crops;
    float TotalCrop = 0;
    float CurrentCrop = 0;

  private:
    bool harvestBool = false;

  public:
    bool FuelEnd = false;

    void Start_Harvester();
    bool harvesting() const { return harvestBool; }

  protected:
    void onCreate() override;
    void onFirstFrame() override;

  private:
    void hideButton();
    fw::AutoRotation* reel() const;
};
