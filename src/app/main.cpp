// fieldwork: the program. Reads the command line, prepares the data folder and the log, loads
// the first scene and runs it, headless or (later) in a window.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "Autoplay.h"
#include "HeadlessRunner.h"
#include "InputScript.h"
#include "NumberOption.h"
#include "PreferenceFlushing.h"
#include "PrefsCommand.h"
#include "Settings.h"
#include "TypeList.h"
#include "WindowRunner.h"
#include "core/PrefKeys.h"
#include "format/Culture.h"
#include "input/InputState.h"
#include "log/Log.h"
#include "nav/NavigationSystem.h"
#include "physics/PhysicsSystem.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "vehicle/VehicleSystem.h"

namespace {

struct Options {
    bool headless = false;
    std::string scene = "Loading";
    std::string dataDir;
    std::string assetDir = FW_ASSET_DIR;
    double seconds = 10;
    std::string script;
    float frameStep = 1.0f / 60;
    std::string screenshot;
    bool editor = false;
    std::string platform;  // overrides the settings' platform when given
    bool autoplay = false;
};

std::filesystem::path dataFolder(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    char* pref = SDL_GetPrefPath("Fieldwork", "Fieldwork");
    std::filesystem::path path = pref ? pref : ".";
    SDL_free(pref);
    return path;
}

// The game started with no options that say what to run: the README's first command.
bool plainStart(const CLI::App& app) {
    for (const char* option : {"--scene", "--script", "--screenshot", "--seconds", "--editor"})
        if (app.count(option) > 0) return false;
    return true;
}

int runHeadless(const Options& o, fw::World& world, fw::Platform platform) {
    fw::InputState input;
    input.setPlatform(platform);
    world.setService(&input);
    std::optional<fw::InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = fw::InputScript::load(o.script, error);
        if (!script) {
            fw::log(error);
            return 2;
        }
        script->bind(input);
        world.addInputSource(*script);
    }
    if (!world.loadSceneNow(o.scene)) return 1;
    fw::log("scene '", o.scene, "' loaded; running ", o.seconds, " s at a frame step of ",
            o.frameStep, " s");
    fw::HeadlessRunner runner(world, o.frameStep);
    const auto report = runner.run(o.seconds, [](const fw::HeadlessRunner::Report& r) {
        fw::log("t=", r.gameSeconds, " s  frames=", r.frames, "  scene=", r.scene,
                "  objects=", r.objects);
    });
    std::printf("scene=%s frames=%lld game_seconds=%.3f objects=%zu state_hash=%016llx\n",
                report.scene.c_str(), report.frames, report.gameSeconds, report.objects,
                static_cast<unsigned long long>(report.hash));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Fieldwork: a farming game. Drive, plough, spray, cut, bale and harvest."};
    app.set_version_flag("--version", "fieldwork 0.1");
    Options o;
    app.add_flag("--headless", o.headless, "Run without a window at a fixed frame step");
    app.add_option("--scene", o.scene, "The scene to start in")->capture_default_str();
    app.add_option("--data-dir", o.dataDir,
                   "Folder for the saved progress, the log and screenshots "
                   "(default: the user's data folder)");
    app.add_option("--assets", o.assetDir, "The game's assets folder")->capture_default_str();
    app.add_option("--seconds", o.seconds, "Seconds of frame time to run headless")
        ->check(fw::numberWithin({0, fw::HeadlessRunner::kMaxSeconds, false}))
        ->capture_default_str();
    app.add_option("--script", o.script, "Timed inputs to play (see InputScript.h)")
        ->check(CLI::ExistingFile);
    app.add_option("--frame-step", o.frameStep, "Headless frame step in seconds")
        ->check(fw::numberWithin({0.001, 1.0}))
        ->capture_default_str();
    app.add_option("--screenshot", o.screenshot,
                   "Run in a window for --seconds, save the last frame to FILE (PNG) and quit")
        ->excludes(app.get_option("--headless"));
    app.add_flag("--editor", o.editor,
                 "Start with the editor view shown (hierarchy, inspector, markers; F1 toggles it)")
        ->excludes(app.get_option("--headless"));
    app.add_option("--platform", o.platform,
                   "The platform the game behaves as: desktop, phone or editor "
                   "(default: the settings' platform)")
        ->check(CLI::IsMember({"desktop", "phone", "editor"}));
    app.add_flag("--autoplay", o.autoplay,
                 "A bot plays the level under \"CurrentLevel\" by its route (exit status 0 "
                 "complete, 1 fail, 2 error); --seconds sets its time limit")
        ->excludes(app.get_option("--script"))
        ->excludes(app.get_option("--screenshot"));
    int prefsExit = 0;
    CLI::App* prefsCommand = fw::addPrefsCommands(
        app, [&] { return dataFolder(o) / fw::kPreferenceFileName; }, prefsExit);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "fieldwork: " << e.what() << "\n" << app.help();
        return 2;
    }
    if (prefsCommand->parsed()) return prefsExit;

    const std::filesystem::path data = dataFolder(o);
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    fw::setLogFile(data / "fieldwork.log");

    std::vector<std::string> settingsErrors;
    const fw::Settings settings =
        fw::Settings::read(std::filesystem::path(o.assetDir) / "settings.json", settingsErrors);
    for (const std::string& e : settingsErrors) fw::log(e, "; using the default");
    const fw::Platform platform =
        o.platform.empty() ? settings.platform : *fw::parsePlatform(o.platform);
    fw::Culture culture = fw::Culture::choose(settings.culture);
    // The services outlive the World: declared first, the store is flushed after the last
    // scene's destruction hooks have run.
    fw::PreferenceStore store(data / fw::kPreferenceFileName);
    fw::PreferenceFlushing flushing(store);
    fw::registerAllTypes();
    fw::World world;
    world.makeSystem<fw::PhysicsSystem>();
    world.makeSystem<fw::VehicleSystem>();
    world.makeSystem<fw::NavigationSystem>();
    world.setService(&store);
    world.setService(&culture);
    world.addSystem(flushing);
    world.setAssetRoot(o.assetDir);
    if (o.autoplay) {
        const fw::AutoplayRun run{
            app.count("--scene") > 0 ? o.scene : "",    o.headless, o.frameStep,
            app.count("--seconds") > 0 ? o.seconds : 0, platform,   data};
        return fw::runAutoplay(run, world);
    }
    if (!o.headless) {
        const bool timed = app.count("--seconds") > 0 || !o.screenshot.empty();
        fw::WindowRunOptions w{o.scene, timed ? o.seconds : 0, o.script, o.screenshot, data};
        w.platform = platform;
        w.editor = o.editor;
        if (const auto status = fw::runWindowed(w, world)) return *status;
        if (plainStart(app)) {
            // A machine without a display still shows the game working: the bot plays level 1,
            // on a store of its own so the player's progress is left as it was.
            std::printf("no display to open a window on: the bot plays level 1 headless\n");
            fw::PreferenceStore demo;
            demo.setInt(PrefKeys::CurrentLevel.name, 1);
            world.setService(&demo);
            return fw::runAutoplay(fw::AutoplayRun{"", true, o.frameStep, 0, platform, data},
                                   world);
        }
        fw::log("no window could be opened: running headless");
    }
    return runHeadless(o, world, platform);
}
