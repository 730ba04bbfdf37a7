#include "menus/MenuAds.h"

#include "log/Log.h"

// No network is wired into the menus yet: nothing is ready and nothing shows.
void showRequestInterstitial(const fw::Behaviour&) {}
void showRewardBasedVideo(const fw::Behaviour&) {}
bool videoReady(const fw::Behaviour&, std::string_view) {
    return false;
}
void showVideo(const fw::Behaviour&, std::string_view) {}
void startVideoNetwork(const fw::Behaviour&) {}
void showSplashAd(const fw::Behaviour&) {}
void showCachedInterstitial(const fw::Behaviour&, std::string_view) {}
