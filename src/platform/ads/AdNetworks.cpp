/*
 * Gives each world one access point to its five ad networks, all built on one shared sandbox.
 * Components call AdNetworks::of and pick a network; settings, overlay, banner and pending queries
 * go straight to the sandbox, which also advances once per input step.
 */
#include "ads/AdNetworks.h"

#include "ads/CachedInterstitialNetwork.h"
#include "ads/CallbackInterstitialNetwork.h"
#include "ads/DefaultAdNetwork.h"
#include "ads/RequestAdNetwork.h"
#include "ads/VideoAdNetwork.h"
#include "ads/internal/Sandbox.h"
#include "scene/World.h"
#include "ui/Rect.h"

namespace fw {

// The sandbox must be built first, since each network is given a reference to it. Members
// initialise in declaration order, so the header must declare sandbox_ before the networks.
AdNetworks::AdNetworks(World& world)
    : sandbox_(std::make_unique<ads::Sandbox>(world)),
      cached_(std::make_unique<CachedInterstitialNetwork>(*sandbox_)),
      video_(std::make_unique<VideoAdNetwork>(*sandbox_)),
      request_(std::make_unique<RequestAdNetwork>(*sandbox_)),
      callback_(std::make_unique<CallbackInterstitialNetwork>(*sandbox_)),
      defaults_(std::make_unique<DefaultAdNetwork>(*sandbox_)) {}
// Defaulted here because unique_ptr needs the complete network types to delete them.
AdNetworks::~AdNetworks() = default;

AdNetworks& AdNetworks::of(World& world) {
    return world.makeSystem<AdNetworks>();
}

void AdNetworks::configure(const AdSettings& settings) {
    sandbox_->configure(settings);
}
const AdSettings& AdNetworks::settings() const {
    return sandbox_->settings();
}

CachedInterstitialNetwork& AdNetworks::cached() {
    return *cached_;
}
VideoAdNetwork& AdNetworks::video() {
    return *video_;
}
RequestAdNetwork& AdNetworks::request() {
    return *request_;
}
CallbackInterstitialNetwork& AdNetworks::callback() {
    return *callback_;
}
DefaultAdNetwork& AdNetworks::defaults() {
    return *defaults_;
}

std::optional<AdOverlayState> AdNetworks::overlay() const {
    return sandbox_->overlay();
}
bool AdNetworks::closeOverlay() {
    return sandbox_->closeOverlay();
}
std::optional<Rect> AdNetworks::bannerRect() const {
    return sandbox_->bannerRect();
}
size_t AdNetworks::pendingCount() const {
    return sandbox_->pendingCount();
}
void AdNetworks::readInput(World&) {
    sandbox_->frame();
}

}  // namespace fw
