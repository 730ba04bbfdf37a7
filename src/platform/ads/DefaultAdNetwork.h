#pragma once
// A network with one default full-screen ad, which it keeps loaded by itself (from the service's
// start, and again after each show), and a splash ad shown once loaded. Neither reports back.

#include <string_view>

namespace fw {

namespace ads {
class Sandbox;
}

enum class DefaultAdType { Automatic };

struct SplashConfig {};  // the default splash

class DefaultAdNetwork {
  public:
    explicit DefaultAdNetwork(ads::Sandbox& sandbox) : sandbox_(sandbox) {}

    // Shows the default ad if one is loaded; `tag` names the moment in the log.
    void showAd(DefaultAdType type = DefaultAdType::Automatic, std::string_view tag = {});
    bool hasAd() const;
    // Loads a splash ad and shows it as soon as it fills.
    void showSplash(const SplashConfig& config = {});

  private:
    ads::Sandbox& sandbox_;
};

}  // namespace fw
