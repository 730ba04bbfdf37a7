#pragma once
// The program's --autoplay: loads the level's scene and lets the autoplay bot (bot/AutoplayBot.h)
// play it, in a window (it quits a few seconds after the end) or headless, also when no window
// can be opened. Asked for a screenshot, it plays in a window for `windowSeconds` (0: until a
// few seconds after the end) and saves the last frame; a bot still playing then is no error.

#include <filesystem>
#include <functional>
#include <string>

#include "bot/AutoplayBot.h"
#include "input/InputState.h"
#include "render/ShadowMode.h"

namespace fw {

class World;
class ReplayWriter;

struct AutoplayRun {
    std::string scene;  // empty: the one level selection loads for "CurrentLevel"
    bool headless = true;
    float frameStep = 1.0f / 60;
    double timeLimit = 0;  // seconds; 0: the route's or the level's
    Platform platform = Platform::Desktop;
    std::filesystem::path dataDir = ".";
    std::filesystem::path screenshot;       // the last frame of the window's run is saved here
    double windowSeconds = 0;               // with a screenshot: the run's length; 0 to the end
    ShadowMode shadows = ShadowMode::Auto;  // in a window
    // Starts the run's recording (held by the caller) for this input state and whether an
    // interface takes pointers; none: not recorded.
    std::function<ReplayWriter*(const InputState&, bool ui)> record;
};

// The exit status: 0 complete, 1 fail, 2 error (the bot's, or a scene that does not load).
int runAutoplay(const AutoplayRun& run, World& world);

// The program's --autoplay campaign: the campaign bot (bot/CampaignBot.h) plays the whole game
// from the loading screen, in a window or headless (also when no window can be opened); the
// run's scene is the loading screen whatever `run.scene` says. The exit status: 0 when every
// level was completed, 1 when one failed, 2 on an error.
int runCampaign(const AutoplayRun& run, World& world);

// Plays headless at a fixed frame step until the bot finishes; its exit status.
int runAutoplayHeadless(World& world, bot::AutoplayBot& bot, float frameStep);

}  // namespace fw
