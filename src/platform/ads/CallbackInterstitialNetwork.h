#pragma once
// A network whose interstitial is an ad object per placement: made, registered with the owner
// its callbacks go to, given its callbacks, loaded, shown and disposed (AdEvents.h). An object
// that is not registered gets no callbacks (each is dropped and logged).

#include <string_view>

#include "ads/AdEvents.h"
#include "ads/AdObjectId.h"

namespace fw {

class Handled;

namespace ads {
class Sandbox;
}

class CallbackInterstitialNetwork {
  public:
    explicit CallbackInterstitialNetwork(ads::Sandbox& sandbox) : sandbox_(sandbox) {}

    void initialise();

    AdObjectId createInterstitial(std::string_view placement);
    void registerOwner(AdObjectId ad, Handled& owner);
    void setCallbacks(AdObjectId ad, CallbackAdCallbacks callbacks);
    void load(AdObjectId ad);  // didLoad or didFailWithError follows
    void show(AdObjectId ad);  // if loaded
    void dispose(AdObjectId ad);

  private:
    ads::Sandbox& sandbox_;
};

}  // namespace fw
