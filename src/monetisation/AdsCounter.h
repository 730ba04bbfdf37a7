#pragma once
// A run-wide counter that flips between 0 and 1 on each ShowAds, seeded from "CurrentAd" at its
// first frame. One lives for the whole run: the first scene that holds one keeps it across scene
// loads, and copies placed in later scenes remove their own scene object. It shows nothing and
// stores nothing; on-screen buttons may call ShowAds.

#include "scene/Describe.h"

class AdsCounter : public fw::Behaviour {
    FW_BEHAVIOUR(AdsCounter)
  public:
    static fw::Ref<AdsCounter> instance;

    int Counter = 0;  // 0 or 1 after the first ShowAds

    void ShowAds();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
};
