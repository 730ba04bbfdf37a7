#pragma once
// A video network: initialised with a game identifier, it loads each of its placements (the
// default one and the named ones of the settings) and reports whether a placement is ready. A
// shown placement loads its next video once the overlay closes. Show results are not reported.

#include <string>
#include <string_view>

namespace fw {

namespace ads {
class Sandbox;
}

class VideoAdNetwork {
  public:
    explicit VideoAdNetwork(ads::Sandbox& sandbox) : sandbox_(sandbox) {}

    // Starts loading every placement; a second call (another scene's) changes nothing.
    void initialise(std::string_view gameId, bool testMode);
    bool initialised() const;

    bool isReady() const;  // the default placement
    bool isReady(std::string_view placement) const;
    void show();  // the default placement, if ready
    void show(std::string_view placement);

  private:
    ads::Sandbox& sandbox_;
};

}  // namespace fw
