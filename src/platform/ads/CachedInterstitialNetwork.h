#pragma once
// A network that caches one interstitial per named location ("Pause", "Main Menu") and shows the
// one cached for a location on request. A show for a location with nothing cached shows nothing;
// after a show the location caches its next ad by itself.

#include <string_view>

namespace fw {

namespace ads {
class Sandbox;
}

class CachedInterstitialNetwork {
  public:
    explicit CachedInterstitialNetwork(ads::Sandbox& sandbox) : sandbox_(sandbox) {}

    // Starts caching an ad for the location; nothing when one is cached or caching already.
    void cacheInterstitial(std::string_view location);
    // Shows the ad cached for the location, if any.
    void showInterstitial(std::string_view location);
    bool hasInterstitial(std::string_view location) const;

  private:
    ads::Sandbox& sandbox_;
};

}  // namespace fw
