#pragma once
// The menus' ad calls that go past the mediation: the request network's interstitial and
// rewarded video (through the scene's RequestAdsController) and the video network's
// placements. Like the mediation they report nothing; a scene without the network shows
// nothing.

#include <functional>
#include <string_view>

#include "scene/Behaviour.h"

void showRequestInterstitial(const fw::Behaviour& caller);
void showRewardBasedVideo(const fw::Behaviour& caller);
// The video network's placement (empty: its default placement).
bool videoReady(const fw::Behaviour& caller, std::string_view placement = {});
void showVideo(const fw::Behaviour& caller, std::string_view placement = {});
// The video network's start-up with the game's identifier, test mode off.
void startVideoNetwork(const fw::Behaviour& caller);
void showSplashAd(const fw::Behaviour& caller);
// The cached-interstitial network's ad for a location, whatever the ad-free flags say.
void showCachedInterstitial(const fw::Behaviour& caller, std::string_view location);
// Calls `watched` each time the request network's rewarded video is watched to its end, while
// the listener lives.
void onRewardedVideoWatched(fw::Behaviour& listener, std::function<void()> watched);
