/*
 * Reports whether an ad is up and presses its close button once nothing is left to wait for.
 */
#include "bot/ShownAd.h"

#include "ads/AdNetworks.h"
#include "scene/World.h"
#include "ui/Button.h"

namespace bot {

bool closeShownAd(fw::World& world) {
    const fw::AdNetworks* ads = world.service<fw::AdNetworks>();
    const std::optional<fw::AdOverlayState> overlay = ads ? ads->overlay() : std::nullopt;
    if (!overlay) return false;
    const bool waitForReward = overlay->rewarded && overlay->videoLeft > 0;
    if (overlay->closeIn > 0 || waitForReward) return true;
    fw::SceneObject* close = world.findPath(fw::AdNetworks::kCloseButtonPath);
    fw::Button* button = close ? close->component<fw::Button>() : nullptr;
    // The answer is true with or without a press, since the ad still covers this frame.
    if (button) button->press();
    return true;
}

}  // namespace bot
