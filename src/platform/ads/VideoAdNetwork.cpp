/*
 * Runs a video network whose placements are sandbox ads found by name. initialise makes and loads
 * them, and has to succeed before anything can be ready or shown. The forms without a placement
 * use the default name from the settings.
 */
#include "ads/VideoAdNetwork.h"

#include <algorithm>
#include <cctype>

#include "ads/internal/Sandbox.h"
#include "log/Log.h"

namespace fw {

using ads::AdKind;

namespace {

bool sevenDigits(std::string_view id) {
    // The lambda takes unsigned char because isdigit is undefined for negative values, which a
    // plain char can hold.
    return id.size() == 7 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

void VideoAdNetwork::initialise(std::string_view gameId, bool testMode) {
    if (initialised()) return;
    if (!sevenDigits(gameId)) {
        log("ads: VideoAdNetwork: the game id '", gameId, "' is not seven digits; not initialised");
        return;
    }
    const AdIdentifiers& ids = sandbox_.settings().ids;
    log("ads: VideoAdNetwork initialised for game ", gameId, testMode ? " in test mode" : "");
    // If both settings hold the same name, the second pass finds the placement just made and does
    // not load it twice.
    for (const std::string& placement : {ids.videoPlacement, ids.rewardedPlacement})
        if (!sandbox_.lookUp(AdKind::Placement, placement))
            sandbox_.load(sandbox_.make(AdKind::Placement, placement));
}

bool VideoAdNetwork::initialised() const {
    // No flag is kept: the default placement's existence is the answer, so it follows the name now
    // in the settings.
    return sandbox_.lookUp(AdKind::Placement, sandbox_.settings().ids.videoPlacement).has_value();
}

bool VideoAdNetwork::isReady() const {
    return isReady(sandbox_.settings().ids.videoPlacement);
}

bool VideoAdNetwork::isReady(std::string_view placement) const {
    const auto id = sandbox_.lookUp(AdKind::Placement, placement);
    return id && sandbox_.ready(*id);
}

void VideoAdNetwork::show() {
    show(sandbox_.settings().ids.videoPlacement);
}

void VideoAdNetwork::show(std::string_view placement) {
    const auto id = sandbox_.lookUp(AdKind::Placement, placement);
    if (!id) {
        log("ads: VideoAdNetwork: no placement '", placement, "' (initialised?)");
        return;
    }
    sandbox_.show(*id, "VideoAdNetwork");
}

}  // namespace fw
