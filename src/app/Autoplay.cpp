/*
 * Plays one level or the whole campaign with a bot and turns the outcome into an exit status. Both
 * entry points register their bot as an input source, try a window unless the run is headless, and
 * go on to a frame loop here when runWindowed gives no status. For that loop they set up a local
 * InputState as a world service, start the recording if one is wanted, load the scene and step
 * frames until the bot finishes. The recording is then closed with a hash of the world, and the
 * service is withdrawn before the InputState goes out of scope.
 */
#include "Autoplay.h"

#include <cstdio>
#include <string>
#include <utility>

#include "WindowRunner.h"
#include "bot/CampaignBot.h"
#include "core/PrefKeys.h"
#include "log/Log.h"
#include "menus/LevelSelectionHandler.h"
#include "prefs/PreferenceStore.h"
#include "replay/ReplayWriter.h"
#include "scene/StateHash.h"
#include "scene/World.h"

namespace fw {

namespace {

// The window run of a bot's play: the run's window settings, starting in this scene.
WindowRunOptions windowOptions(const AutoplayRun& run, std::string scene) {
    WindowRunOptions w;
    w.scene = std::move(scene);
    w.dataDir = run.dataDir;
    w.platform = run.platform;
    w.screenshot = run.screenshot;
    // Without a screenshot path `windowSeconds` is ignored and the run gets 0, so a nonzero
    // `seconds` later marks a timed run.
    w.seconds = run.screenshot.empty() ? 0 : run.windowSeconds;
    w.shadows = run.shadows;
    // The lambda holds `run` by reference, so `run` has to outlive the returned options.
    if (run.record) w.record = [&run](const InputState& input) { return run.record(input, true); };
    return w;
}

}  // namespace

// There is no frame cap: the loop relies on the bot to finish, so the bot must already be one of
// the world's input sources.
int runAutoplayHeadless(World& world, bot::AutoplayBot& bot, float frameStep) {
    while (!bot.finished()) world.runFrame(frameStep);
    return bot.exitStatus();
}

int runAutoplay(const AutoplayRun& run, World& world) {
    const PreferenceStore* prefs = world.service<PreferenceStore>();
    const int level =
        prefs ? prefs->getInt(PrefKeys::CurrentLevel.name, PrefKeys::CurrentLevel.fallback) : 1;
    const std::string scene =
        run.scene.empty() ? std::string(LevelSelectionHandler::sceneFor(level)) : run.scene;
    bot::AutoplayBot::Options options;
    options.timeLimit = run.timeLimit;
    if (!run.headless) {
        options.lingerSeconds = 3;  // the end dialog stays on screen a moment
        options.quitWhenDone = true;
    }
    bot::AutoplayBot bot(options);
    // Registered once, so the same bot serves the window run and the headless loop.
    world.addInputSource(bot);
    if (!run.headless) {
        const WindowRunOptions w = windowOptions(run, scene);
        if (const std::optional<int> status = runWindowed(w, world)) {
            // Checked before the bot's own result: a completed level still gives 2 when its
            // picture was not saved.
            if (!run.screenshot.empty() && *status != 0) {
                std::printf("autoplay: error: the screenshot was not saved\n");
                return 2;
            }
            if (bot.finished()) return bot.exitStatus();
            // Time running out in the right scene is a success; the scene name tells it from a
            // scene that never loaded.
            if (w.seconds > 0 && world.sceneName() == scene) {
                std::printf("autoplay: still playing after %g s, at step %d\n", w.seconds,
                            bot.stepNumber());
                return 0;
            }
            std::printf("autoplay: %s\n", world.sceneName() == scene
                                              ? "stopped: the window was closed"
                                              : "error: the scene did not load");
            return 2;
        }
        log("no window could be opened: the bot plays headless");
    }
    InputState input;
    input.setPlatform(run.platform);
    world.setService(&input);
    ReplayWriter* writer = run.record ? run.record(input, false) : nullptr;
    int status = 2;
    if (world.loadSceneNow(scene))
        status = runAutoplayHeadless(world, bot, run.frameStep);
    else
        std::printf("autoplay: error: scene '%s' did not load\n", scene.c_str());
    // Runs even when the scene did not load, so a started recording is still closed.
    if (writer) writer->finish(stateHash(world));
    world.setService<InputState>(nullptr);
    return status;
}

// Neither `run.scene` nor `run.timeLimit` is used here.
int runCampaign(const AutoplayRun& run, World& world) {
    constexpr const char* kFirstScene = "Loading";
    bot::CampaignBot::Options options;
    if (!run.headless) {
        options.lingerSeconds = 3;  // the menu stays on screen a moment
        options.quitWhenDone = true;
    }
    bot::CampaignBot bot(options);
    world.addInputSource(bot);
    if (!run.headless) {
        const WindowRunOptions w = windowOptions(run, kFirstScene);
        if (const std::optional<int> status = runWindowed(w, world)) {
            if (!run.screenshot.empty() && *status != 0) {
                std::printf("campaign: error: the screenshot was not saved\n");
                return 2;
            }
            if (bot.finished()) return bot.exitStatus();
            // No scene name is compared, since the campaign moves from scene to scene.
            if (w.seconds > 0) {
                std::printf("campaign: still playing after %g s, before level %d\n", w.seconds,
                            bot.nextLevel());
                return 0;
            }
            std::printf("campaign: stopped: the window was closed\n");
            return 2;
        }
        log("no window could be opened: the campaign plays headless");
    }
    InputState input;
    input.setPlatform(run.platform);
    world.setService(&input);
    ReplayWriter* writer = run.record ? run.record(input, false) : nullptr;
    int status = 2;
    if (world.loadSceneNow(kFirstScene)) {
        while (!bot.finished()) world.runFrame(run.frameStep);
        status = bot.exitStatus();
    } else {
        std::printf("campaign: error: scene '%s' did not load\n", kFirstScene);
    }
    if (writer) writer->finish(stateHash(world));
    // The world would otherwise keep a pointer to a local that is about to end.
    world.setService<InputState>(nullptr);
    return status;
}

}  // namespace fw
