#pragma once
// A network whose ads are loaded by ad requests for ad unit identifiers: banners, interstitials
// (objects the caller makes, owns and destroys) and one shared rewarded video. Events go to the
// owner given at creation or subscription (AdEvents.h).
//
// A banner shows by itself once loaded, at the bottom or top of the screen, centred, over the
// game's interface; hide and show move it out of sight and back, loaded. A shown interstitial
// or rewarded video is a full-screen overlay until the player closes it.

#include <string_view>

#include "ads/AdEvents.h"
#include "ads/AdObjectId.h"
#include "ads/AdRequest.h"

namespace fw {

class Handled;

namespace ads {
class Sandbox;
}

enum class AdPosition { Bottom, Top };

// In density-independent points: the standard banner is 320 by 50.
struct AdSize {
    int width = 320;
    int height = 50;
};

class RequestAdNetwork {
  public:
    explicit RequestAdNetwork(ads::Sandbox& sandbox) : sandbox_(sandbox) {}

    void initialise(std::string_view appId);

    AdObjectId createBanner(Handled& owner, std::string_view unitId, AdSize size,
                            AdPosition position, AdEvents events);
    void loadBanner(AdObjectId banner, const AdRequest& request);
    void showBanner(AdObjectId banner);
    void hideBanner(AdObjectId banner);
    void destroyBanner(AdObjectId banner);

    AdObjectId createInterstitial(Handled& owner, std::string_view unitId, AdEvents events);
    void loadInterstitial(AdObjectId interstitial, const AdRequest& request);
    bool isInterstitialLoaded(AdObjectId interstitial) const;
    void showInterstitial(AdObjectId interstitial);  // if loaded
    void destroyInterstitial(AdObjectId interstitial);

    // The shared rewarded video: every live subscriber gets its events.
    void subscribeRewardedVideo(Handled& owner, RewardedVideoEvents events);
    void loadRewardedVideo(const AdRequest& request, std::string_view unitId);
    bool isRewardedVideoLoaded() const;
    void showRewardedVideo();  // if loaded

  private:
    ads::Sandbox& sandbox_;
};

}  // namespace fw
