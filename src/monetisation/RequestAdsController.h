#pragma once
// The scene's owner of the request network's ads: a banner at the bottom of the screen and one
// interstitial, both requested at creation unless "No_Ads" is set, and the network's shared
// rewarded video, first requested by the first ShowRewardBasedVideo. After every show attempt it
// requests the next interstitial (or video). A video watched to its end pays 1000 coins in a
// level, through the camera controller's buy_coins; where no level is in play nothing is paid.
//
// Empty identifiers take those of the game's ad settings. The network's events reach this
// component only while it lives; its ad objects end with it.

#include <string>

#include "ads/AdObjectId.h"
#include "ads/AdRequest.h"
#include "scene/Describe.h"

class RequestAdsController : public fw::Behaviour {
    FW_BEHAVIOUR(RequestAdsController)
  public:
    std::string BannerId;
    std::string InterstialId;
    std::string rewardeVideoId;
    std::string AppID;

  private:
    fw::AdObjectId bannerView;
    fw::AdObjectId interstitial;
    bool rewardBasedVideo = false;  // subscribed to the network's shared rewarded video

  public:
    // Unless "No_Ads" is set: the interstitial if loaded, else the scene's Datamanager's
    // ShowVideoOrCachedInterstitial; then a fresh interstitial is requested.
    void ShowInterstitial();
    // The interstitial if loaded (then a fresh one), else the video network, else the cached
    // network at "Pause". No ad-free flag is read here.
    void ShowRequestOrVideoOrCachedInterstitial();
    void ShowCachedInterstitial();
    void RequestInterstitial();
    void showBanner();
    void hideBanner();
    // Shows the rewarded video if one is loaded; either way requests the next.
    void ShowRewardBasedVideo();

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

  private:
    void RequestBanner();
    void RequestRewardBasedVideo();
    void showInterstitial();
    static fw::AdRequest CreateAdRequest();
    bool noAds() const;
    const std::string& idOr(const std::string& own, const std::string& setting) const;

    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
};
