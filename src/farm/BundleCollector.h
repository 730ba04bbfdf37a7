#pragma once
// Collecting bales with the trolley: after the gate "BushesGate" and the start button, every
// "Finish" bale the trolley meets is taken off the field, pays 2 coins and shows `Bundle` (the
// loading step: the bale being lifted onto the trolley). The last bale moves the level's
// mission on (HandlMission) and takes the field's marker off the map; it does not complete the
// level. The loaded bales on the trolley are shown one by one through ActivateBundlesInTrolly.
//
// The working flag belongs to the class. It goes off with the scene: a collector destroyed by a
// scene load (or with its world) clears it, so a level left while collecting does not collect
// from its first entry in the next level or in the next test.

#include <vector>

#include "anim/AnimationController.h"
#include "farm/TaskStatus.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class BundleCollector : public TaskStatus {
    FW_BEHAVIOUR(BundleCollector)
  public:
    // The progress text while it is on screen: the trolley shows its loading panel only once
    // collecting starts, so a trolley carrying grain reports no bale count.
    const fw::TextLabel* progressText() const override;

    static bool Collecting;

    std::vector<fw::Ref<fw::SceneObject>> Bundles;            // the latest search
    std::vector<fw::Ref<fw::SceneObject>> BundlesToActivate;  // loaded bales, one per field bale
    float TotalBundles = 0;
    float CurrentBundles = 0;
    fw::Ref<fw::SceneObject> BushesBtn;
    fw::Ref<fw::SceneObject> Bundle;                      // shown on every counted bale
    fw::Ref<fw::AnimationController> CartAnimController;  // "up" while collecting
    fw::Ref<fw::SceneObject> currentMap;                  // carries the field's map marker
    fw::Ref<fw::TextLabel> TaskProgress;

    void startCollectingBundle();
    void stopCollectingBundle();
    // Shows the loaded bale for the bales counted so far: after the n-th bale, entry n - 1.
    void ActivateBundlesInTrolly();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onTriggerEntry(fw::SceneObject& other) override;
    void onDestroy() override { Collecting = false; }

  private:
    void finishField();
    void setCart(bool up);
};
