#pragma once
// A second callback-network interstitial that loads as CallbackAds does; no code shows it, an
// on-screen button may. Its show step stops while "No_Ads" is set (not "AdsFree").

#include "monetisation/CallbackInterstitialLoader.h"

class AdsManager : public CallbackInterstitialLoader {
    FW_BEHAVIOUR(AdsManager)
  protected:
    const PrefKey& adFreeFlag() const override { return PrefKeys::No_Ads; }
};
