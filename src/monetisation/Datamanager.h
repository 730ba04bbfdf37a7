#pragma once
// The ad mediation of a scene: every ad moment of the game calls one of these operations on the
// first Datamanager found in the current scene. Each returns at once and reports nothing; it
// shows at most one full-screen ad, and nothing while "AdsFree" is 1 or while none of its
// networks has an ad ready. The caller's own steps never depend on it.
//
// Each operation asks its networks in a fixed order and moves on while a network has nothing
// ready. It reaches the request network and the callback network through the scene's
// RequestAdsController and CallbackAds (a scene without one counts as that network having
// nothing ready), and the video, cached-interstitial and default networks directly. Two of them
// alternate between two orders by a call counter kept in the store ("Ad132", "Ad133"; both
// start at 1, so a fresh install takes the odd order first).
//
// It also keeps the "TotalCash" balance on its cash text and carries the permanent ads-off step.

#include "core/PrefKeys.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class CallbackAds;
class RequestAdsController;

class Datamanager : public fw::Behaviour {
    FW_BEHAVIOUR(Datamanager)
  public:
    fw::Ref<fw::TextLabel> cashText;  // shows "TotalCash"
    int AdsFreePref = 0;              // "AdsFree" as read at creation and after the ads-off step

    // Cached-interstitial network at "Pause".
    virtual void ShowCachedInterstitial();
    // Video network, else cached at "Pause".
    virtual void ShowVideoOrCachedInterstitial();
    // The request controller's own chain: its interstitial, else video, else cached at "Pause".
    virtual void ShowRequestOrVideoOrCachedInterstitial();
    // Callback network, else the request controller's ShowInterstitial.
    virtual void ShowCallbackOrRequestInterstitial();
    // "Ad132" odd: callback, else video, else the request controller; even: the request
    // controller. The counter moves on whichever ran.
    virtual void ShowRequestOrCallbackInterstitial();
    // "Ad133" odd: ShowVideoOrRequestInterstitial; even: callback, else the default network.
    virtual void ShowCallbackOrDefaultOrVideoOrRequestAd();
    // Video network, else the request controller's ShowInterstitial.
    virtual void ShowVideoOrRequestInterstitial();

    void updataCashReward();  // "TotalCash" + 100
    void updateCashText();
    void grantCash();  // "TotalCash" + 3000, shown on the scene's Datamanager
    void grantRemoveAds();
    // Hides the request network's banner and sets "AdsFree": no mediation operation and no
    // CallbackAds shows an ad from then on, in this run and the next.
    void StopAllAdsPermenantly();

  protected:
    void onCreate() override;

  private:
    bool adsFree() const;
    bool videoReady() const;
    void showVideo();
    void showCachedAtPause();
    // The scene's callback loader when its ad is loaded, else null.
    CallbackAds* loadedCallbackAd() const;
    void requestInterstitial();  // the scene's RequestAdsController::ShowInterstitial
    // Reads a call counter and stores it moved on by one; the value read.
    int takeCount(const PrefKey& counter);
};

// Calls a mediation operation on the first Datamanager of the caller's scene. A scene without
// one shows nothing (a log line for each call, so a missing mediation is seen).
void requestAd(const fw::Behaviour& caller, void (Datamanager::*operation)());
