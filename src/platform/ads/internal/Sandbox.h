#pragma once
// The sandbox behind the five networks: the ad objects, the draws of fill and latency, the queue
// of answers and callbacks, and what shows (one overlay, one banner). Only the ads service's
// sources include it.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdNetworks.h"
#include "ads/AdObjectId.h"
#include "ads/AdRequest.h"
#include "ads/AdSettings.h"
#include "ads/RequestAdNetwork.h"
#include "ads/internal/BannerView.h"
#include "ads/internal/OverlayView.h"
#include "scene/Handle.h"

namespace fw {

class World;

namespace ads {

enum class AdKind : uint8_t {
    Location,      // the cached-interstitial network's, one per location
    Placement,     // the video network's, one per placement
    Banner,        // the request network's, made by the game
    Interstitial,  // the request network's, made by the game
    Rewarded,      // the request network's one shared rewarded video
    CallbackAd,    // the callback network's, made by the game
    DefaultAd,     // the default network's full-screen ad
    Splash,        // the default network's splash
};

enum class AdState : uint8_t { Idle, Loading, Ready, Showing };

enum class AdEvent : uint8_t {
    LoadAnswer,
    Opened,
    Started,
    Rewarded,
    Closed,
    LeftApplication,
    Impression,
    ActivityDestroyed,
};

struct AdObject {
    uint32_t generation = 1;
    bool used = false;
    AdKind kind = AdKind::Location;
    std::string name;         // location, placement or ad unit
    HandleId owner;           // where its callbacks go
    bool needsOwner = false;  // made by the game: nothing is delivered without a live owner
    bool ownerGiven = false;
    AdState state = AdState::Idle;
    uint32_t ticket = 0;  // the current load; an answer for an older one is stale
    AdEvents events;
    CallbackAdCallbacks callbacks;
    AdRequest request;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool hidden = false;  // a banner hidden by the game
};

struct Pending {
    double due = 0;  // real time
    uint64_t order = 0;
    AdObjectId object;
    uint32_t ticket = 0;
    AdEvent event = AdEvent::LoadAnswer;
    bool filled = false;
};

struct Subscriber {
    HandleId owner;
    RewardedVideoEvents events;
};

class Sandbox {
  public:
    explicit Sandbox(World& world);
    ~Sandbox();

    World& world() { return world_; }
    void configure(const AdSettings& settings);
    const AdSettings& settings() const { return settings_; }

    // Objects.
    AdObjectId make(AdKind kind, std::string_view name);
    AdObject* find(AdObjectId id);
    const AdObject* find(AdObjectId id) const;
    // The network's own object of this kind and name, made on first use.
    AdObjectId own(AdKind kind, std::string_view name);
    std::optional<AdObjectId> lookUp(AdKind kind, std::string_view name) const;
    void release(AdObjectId id);
    // The object for a game call, or nullptr with a log line naming the call.
    AdObject* forCall(AdObjectId id, std::string_view network, std::string_view call);

    // Loads and shows.
    void load(AdObjectId id);
    bool ready(AdObjectId id) const;
    // Puts the ready ad on screen; false (logged) when it is not ready or another shows.
    bool show(AdObjectId id, std::string_view network);
    void subscribe(HandleId owner, RewardedVideoEvents events);
    AdObjectId rewardedVideo();  // the shared one, made on first use
    void showBannerOf(AdObjectId id);
    void hideBannerOf(AdObjectId id);

    // The frame: answers and callbacks due, then the overlay's countdown and the banner.
    void frame();
    std::optional<AdOverlayState> overlay() const;
    bool closeOverlay();
    std::optional<Rect> bannerRect() const { return banner_.rect(); }
    size_t pendingCount() const { return queue_.size(); }

  private:
    void queue(AdObjectId id, AdEvent event, double delay = 0, bool filled = false);
    void deliverDue();
    void deliver(const Pending& p);
    void answerLoad(AdObject& ad, AdObjectId id, bool filled);
    void call(AdObjectId id, AdEvent event, bool filled = true);
    void callRewarded(AdEvent event, bool filled);
    // Whether the object's owner can take a callback; a gone owner's object is released.
    bool ownerAlive(AdObjectId id, AdEvent event);
    static const char* eventName(AdEvent event);
    void sweepOrphans();
    void answerBackKey();
    void afterClose(AdObjectId id, bool watched);
    double draw01();
    double now() const;

    World& world_;
    AdSettings settings_;
    std::mt19937_64 draws_;
    std::vector<AdObject> objects_;  // slot 0 unused
    std::vector<uint32_t> free_;
    std::vector<Pending> queue_;
    std::vector<Pending> due_;  // this frame's, reused
    uint64_t nextOrder_ = 0;
    std::vector<Subscriber> subscribers_;
    AdObjectId rewarded_;
    OverlayView overlay_;
    BannerView banner_;
};

// The default network's one full-screen ad.
constexpr std::string_view kDefaultAdName = "default";

// The network's name for an object's kind, as logs and the overlay show it.
std::string_view networkOf(AdKind kind);

}  // namespace ads
}  // namespace fw
