#pragma once
// The ads service: the five sandbox ad networks, their loads, their callbacks and what they show.
// A frame system owned by the World, made on first use and kept across scene loads:
//
//   fw::AdNetworks& ads = fw::AdNetworks::of(world);
//   ads.configure(settings);                        // the program does this once
//   if (ads.video().isReady()) ads.video().show();
//
// Time: every latency and countdown runs on real time, so a paused game (time scale 0) still
// gets its ads loaded and closes them. Headless, real time is the fixed frame step. While a
// full-screen ad shows, game time stands still (the clock is held, as a phone stops a game
// under the ad's screen), so closing the ad returns to the game as it was.
//
// Frames: in its input step (after the interface's and the scripts' input) the service delivers
// every callback that is due (AdEvents.h), then counts the shown overlay down. Nothing is
// delivered from inside a network call.
//
// What shows belongs to the service, not to a scene: a full-screen overlay (one at a time; a
// show while one is up is refused, logged, and its ad stays loaded) and the banner are interface
// objects kept across scene loads, drawn over every canvas of the game. An overlay shown in a
// frame that also loads a scene stays over the scene that loads, until closed. The overlay's
// close button is the object at kCloseButtonPath: it counts down and takes presses (a pointer,
// a script's press, the bot) once the countdown is over. While an overlay shows, the back key
// is its: it closes the ad once it can close, and the game does not see it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdSettings.h"
#include "scene/FrameSystem.h"
#include "ui/Rect.h"

namespace fw {

class CachedInterstitialNetwork;
class VideoAdNetwork;
class RequestAdNetwork;
class CallbackInterstitialNetwork;
class DefaultAdNetwork;

namespace ads {
class Sandbox;
}

// The full-screen ad on screen now.
struct AdOverlayState {
    std::string network;    // "RequestAdNetwork", ...
    std::string placement;  // the placement, location or ad unit it was shown for
    bool video = false;     // a video plays (the video network, the rewarded video)
    bool rewarded = false;  // pays when watched to its end
    float closeIn = 0;      // seconds of real time until it can be closed; 0: it can
    float videoLeft = 0;    // seconds of the video still to play
};

class AdNetworks : public FrameSystem {
  public:
    static constexpr std::string_view kOverlayRoot = "AdOverlay";
    static constexpr std::string_view kCloseButtonPath = "AdOverlay/Panel/Close";
    static constexpr std::string_view kBannerRoot = "AdBanner";

    explicit AdNetworks(World& world);
    ~AdNetworks() override;
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    // The World's service, made on first use.
    static AdNetworks& of(World& world);

    // New sandbox behaviour and identifiers; the draws start again from the seed.
    void configure(const AdSettings& settings);
    const AdSettings& settings() const;

    CachedInterstitialNetwork& cached();
    VideoAdNetwork& video();
    RequestAdNetwork& request();
    CallbackInterstitialNetwork& callback();
    DefaultAdNetwork& defaults();

    // The overlay up now, if any.
    std::optional<AdOverlayState> overlay() const;
    // Closes the overlay as its close button does: only once its countdown is over. True when
    // it closed.
    bool closeOverlay();
    // The banner strip on screen now, in canvas units of the reference screen, if one shows.
    std::optional<Rect> bannerRect() const;

    // Loads and callbacks waiting (the benchmark's and the tests' view of the queue).
    size_t pendingCount() const;

    void readInput(World& world) override;

  private:
    std::unique_ptr<ads::Sandbox> sandbox_;
    std::unique_ptr<CachedInterstitialNetwork> cached_;
    std::unique_ptr<VideoAdNetwork> video_;
    std::unique_ptr<RequestAdNetwork> request_;
    std::unique_ptr<CallbackInterstitialNetwork> callback_;
    std::unique_ptr<DefaultAdNetwork> defaults_;
};

}  // namespace fw
