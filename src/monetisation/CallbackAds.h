#pragma once
// The scene's callback-network interstitial that the mediation (Datamanager) finds and shows.
// Its show step stops while "AdsFree" is set.

#include "monetisation/CallbackInterstitialLoader.h"

class CallbackAds : public CallbackInterstitialLoader {
    FW_BEHAVIOUR(CallbackAds)
  protected:
    const PrefKey& adFreeFlag() const override { return PrefKeys::AdsFree; }
};
