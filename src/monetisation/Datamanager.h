#pragma once
// The ad mediation of a scene: every ad moment of the game calls one of these operations on the
// first Datamanager found in the current scene. Each returns at once and reports nothing; it
// shows at most one full-screen ad, and nothing while "AdsFree" is 1 or while none of its
// networks has an ad ready. The caller's own steps never depend on it.

#include "scene/Describe.h"

class Datamanager : public fw::Behaviour {
    FW_BEHAVIOUR(Datamanager)
  public:
    virtual void ShowRequestOrCallbackInterstitial();
    virtual void ShowCallbackOrRequestInterstitial();
    virtual void ShowRequestOrVideoOrCachedInterstitial();
    virtual void ShowCallbackOrDefaultOrVideoOrRequestAd();
    virtual void ShowVideoOrCachedInterstitial();
    virtual void ShowVideoOrRequestInterstitial();
    virtual void ShowCachedInterstitial();
};

// Calls a mediation operation on the first Datamanager of the caller's scene. A scene without
// one shows nothing (a log line for each call, so a missing mediation is seen).
void requestAd(const fw::Behaviour& caller, void (Datamanager::*operation)());
