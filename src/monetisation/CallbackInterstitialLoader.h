#pragma once
// What CallbackAds and AdsManager share: one interstitial of the callback network, loaded each
// time the component is enabled, marked ready by the network's did-load callback, shown on
// request unless the component's ad-free flag is set, and released when the player closed it or
// the component goes. A failed load is only logged: the component stays not ready until it is
// enabled again, so it shows the network's ad at most once per enable.
//
// The network delivers the callbacks to this component only while it lives; a callback that
// comes after the component (or its scene) is gone is dropped by the network.

#include <string>

#include "ads/AdObjectId.h"
#include "core/PrefKeys.h"
#include "scene/Describe.h"

class CallbackInterstitialLoader : public fw::Behaviour {
    FW_BEHAVIOUR(CallbackInterstitialLoader)
  public:
    // The network's placement; empty takes the one of the game's ad settings.
    std::string defaultPlacementId;

  private:
    fw::AdObjectId interstitialAd;  // the ad object owned now, or none

  public:
    bool isLoaded = false;  // from the did-load callback until the ad is shown

  private:
    bool didClose = false;

  public:
    void LoadInterstitial();
    void ShowInterstitial();

  protected:
    // The preference key whose non-zero value stops ShowInterstitial.
    virtual const PrefKey& adFreeFlag() const = 0;
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    void release();
};
