// fieldwork: the program. Reads the command line, prepares the data folder and the log, loads
// the first scene and runs it, headless or (later) in a window.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "Autoplay.h"
#include "BuildVersion.h"
#include "GameWorld.h"
#include "HeadlessRunner.h"
#include "InputScript.h"
#include "NumberOption.h"
#include "PlayReport.h"
#include "PreferenceFlushing.h"
#include "PrefsCommand.h"
#include "ReplayRun.h"
#include "RunRecording.h"
#include "Settings.h"
#include "TypeList.h"
#include "WindowRunner.h"
#include "ads/AdNetworks.h"
#include "core/PrefKeys.h"
#include "format/Culture.h"
#include "format/WallClock.h"
#include "input/InputBindings.h"
#include "input/InputState.h"
#include "log/CrashLog.h"
#include "log/Log.h"
#include "nav/NavigationSystem.h"
#include "physics/PhysicsSystem.h"
#include "prefs/PreferenceStore.h"
#include "replay/ReplayWriter.h"
#include "scene/SceneWatcher.h"
#include "scene/StateHash.h"
#include "scene/World.h"
#include "ui/UiSystem.h"
#include "vehicle/VehicleSystem.h"

namespace {

constexpr glm::ivec2 kHeadlessView{1280, 720};  // the view a headless script's pointers play on

// The installed assets beside the program (share/fieldwork/assets under its prefix) when they
// are there, else the source tree's, for a program run from its build folder.
std::string defaultAssetFolder() {
    char* base = SDL_GetBasePath();
    std::filesystem::path installed;
    if (base) installed = std::filesystem::path(base) / FW_INSTALLED_ASSET_DIR;
    SDL_free(base);
    std::error_code ec;
    if (!installed.empty() && std::filesystem::exists(installed / "settings.json", ec))
        return installed.lexically_normal().string();
    return FW_ASSET_DIR;
}

struct Options {
    bool headless = false;
    std::string scene = "Loading";
    std::string dataDir;
    std::string assetDir = defaultAssetFolder();
    double seconds = 10;
    std::string script;
    float frameStep = 1.0f / 60;
    std::string screenshot;
    bool editor = false;
    std::string platform;  // overrides the settings' platform when given
    std::string shadows;   // overrides the settings' shadows when given
    std::string ads;       // overrides the settings' ad fill when given
    bool autoplay = false;
    std::string autoplayWhat;  // "" the level under "CurrentLevel", "campaign" the whole game
    std::string replay;
    std::optional<double> seek;
    bool watch = false;
    std::string now;         // the moment the game's clock starts at, when given
    bool crashTest = false;  // crashes on the second frame: the crash log's tests
    // What the command line named, beyond the values above.
    bool sceneGiven = false;
    bool secondsGiven = false;
    bool frameStepGiven = false;
    bool plainStart = false;  // no option that says what to run: the README's first command
};

std::filesystem::path dataFolder(const Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    char* pref = SDL_GetPrefPath("Fieldwork", "Fieldwork");
    std::filesystem::path path = pref ? pref : ".";
    SDL_free(pref);
    return path;
}

void addOptions(CLI::App& app, Options& o) {
    app.set_version_flag("--version", std::string("fieldwork ") + fw::buildVersion());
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
    app.add_option("--frame-step", o.frameStep,
                   "Frame step in seconds: headless always; in a window, given, a fixed step in "
                   "place of the real clock, so a scripted run repeats frame for frame")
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
    app.add_option("--shadows", o.shadows,
                   "How shadows are drawn: auto, map, blobs (round, cheap) or off "
                   "(default: the settings' shadows)")
        ->check(CLI::IsMember({"auto", "map", "blobs", "off"}));
    app.add_option("--ads", o.ads,
                   "How the sandbox ad networks fill: never (no ad shows, nothing waits), "
                   "always (every ad), mix (the settings' fill rate and seed) or mix:SEED "
                   "(default: the settings' fill)")
        ->check([](const std::string& text) {
            fw::AdSandbox probe;
            return fw::applyAdFill(text, probe) ? std::string()
                                                : "expected never, always, mix or mix:SEED";
        });
    app.add_option("--autoplay", o.autoplayWhat,
                   "A bot plays the level under \"CurrentLevel\" by its route (exit status 0 "
                   "complete, 1 fail, 2 error); --seconds sets its time limit, or with "
                   "--screenshot how long it plays before the picture. --autoplay campaign: the "
                   "bot plays the whole game from the loading screen through the menus and the "
                   "nine levels, a line per level (exit status 0 when all nine are complete)")
        ->expected(0, 1)
        ->check(CLI::IsMember({"", "campaign"}))
        ->excludes(app.get_option("--script"));
    app.add_option("--replay", o.replay,
                   "Play a recording (every run leaves one in the data folder's replays/) "
                   "headless or in a window; it ends with the state hash the run reached")
        ->check(CLI::ExistingFile)
        ->excludes(app.get_option("--autoplay"))
        ->excludes(app.get_option("--script"));
    app.add_option("--seek", o.seek,
                   "With --replay: run the frames before T seconds headless at full speed, then "
                   "show the frame at T in the window (headless: stop there)")
        ->check(fw::numberWithin({0, fw::HeadlessRunner::kMaxSeconds}))
        ->needs(app.get_option("--replay"));
    app.add_flag("--watch", o.watch,
                 "Headless: reload the running scene when one of its files changes, the frames "
                 "kept to the real clock (a window always does)")
        ->excludes(app.get_option("--replay"));
    app.add_option("--now", o.now,
                   "The local date and time the game's clock starts at, as 2027-01-02T10:00:00; "
                   "it runs on from there with the run (default: the system's clock). The daily "
                   "bonus reads it")
        ->check([](const std::string& text) {
            return fw::parseIsoDateTime(text) ? std::string()
                                              : "expected a date and time as 2027-01-02T10:00:00";
        });
    // Not in the usage: the crash log's tests only.
    app.add_flag("--crash-test", o.crashTest, "Crash on the second frame")->group("");
}

// Reads the command line into `o`. An exit status when the program ends there: help, the
// version, a wrong option (status 2), or a prefs command, which has run.
std::optional<int> readOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Fieldwork: a farming game. Drive, plough, spray, cut, bale and harvest."};
    addOptions(app, o);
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
    o.sceneGiven = app.count("--scene") > 0;
    o.secondsGiven = app.count("--seconds") > 0;
    o.frameStepGiven = app.count("--frame-step") > 0;
    o.autoplay = app.count("--autoplay") > 0;
    o.plainStart = true;
    for (const char* option : {"--scene", "--script", "--screenshot", "--seconds", "--editor"})
        if (app.count(option) > 0) o.plainStart = false;
    return std::nullopt;
}

fw::Settings readSettings(const Options& o) {
    std::vector<std::string> errors;
    fw::Settings settings =
        fw::Settings::read(std::filesystem::path(o.assetDir) / "settings.json", errors);
    for (const std::string& e : errors) fw::log(e, "; using the default");
    if (!o.ads.empty()) fw::applyAdFill(o.ads, settings.ads.sandbox);  // checked when parsed
    return settings;
}

// On a crash the store is flushed as far as it still can be, while it lives (declared after the
// store, it goes before it).
struct CrashLastWords {
    explicit CrashLastWords(fw::PreferenceStore& store) {
        fw::CrashLog::setLastWords([&store] { store.flush(); });
    }
    ~CrashLastWords() { fw::CrashLog::setLastWords(nullptr); }
    CrashLastWords(const CrashLastWords&) = delete;
    CrashLastWords& operator=(const CrashLastWords&) = delete;
};

// Crashes in the frame updates of the second frame, deep in an ordinary frame.
struct DeliberateCrash : fw::FrameSystem {
    int frames = 0;
    void frameUpdate(fw::World&, const fw::FrameTime&) override {
        if (++frames == 2) fw::CrashLog::crashDeliberately();
    }
};

// The data folder, made if missing, with the log and the crash log going into it.
std::filesystem::path prepareDataFolder(const Options& o) {
    const std::filesystem::path data = dataFolder(o);
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    fw::setLogFile(data / "fieldwork.log");
    fw::CrashLog::install(data, std::string("fieldwork ") + fw::buildVersion());
    return data;
}

// Everything a run needs besides its mode, in the order it is built. The stores and the culture
// are declared before the World, so they outlive it: the store is flushed after the last
// scene's destruction hooks have run.
struct Services {
    explicit Services(const Options& o)
        : data(prepareDataFolder(o)),
          settings(readSettings(o)),
          platform(o.platform.empty() ? settings.platform : *fw::parsePlatform(o.platform)),
          shadows(o.shadows.empty() ? settings.shadows : *fw::parseShadowMode(o.shadows)),
          culture(fw::Culture::choose(settings.culture)),
          wallClock(o.now.empty() ? fw::WallClock() : fw::WallClock(*fw::parseIsoDateTime(o.now))),
          store(data / fw::kPreferenceFileName),
          lastWords(store),
          flushing(store) {
        fw::setUpGameWorld(world, settings, store, culture);
        world.setService(&wallClock);
        world.addSystem(flushing);
        world.addSystem(report);
        world.setAssetRoot(o.assetDir);
        fw::setUpBindings(world, o.assetDir).usePlayerFile(data / "bindings.json");
        if (o.crashTest) world.addSystem(crash);
    }

    std::filesystem::path data;
    fw::Settings settings;
    fw::Platform platform;
    fw::ShadowMode shadows;
    fw::Culture culture;
    fw::WallClock wallClock;
    fw::PreferenceStore store;
    CrashLastWords lastWords;
    fw::PreferenceFlushing flushing;
    fw::PreferenceStore demoStore;  // the no-display demo's, so the player's is left as it was
    fw::InputState headlessInput;
    fw::UiSystem headlessUi;  // lays out the interface for a script's pointer steps
    fw::PlayReport report;    // a line on the terminal at each scene load and level start and end
    DeliberateCrash crash;
    fw::World world;
    std::unique_ptr<fw::ReplayWriter> recording;  // leaves the World's frame before it goes

    // Starts this run's recording, of the store now in service and this input state.
    fw::ReplayWriter* record(const fw::InputState& input, bool ui, std::optional<double> bot,
                             const Options& o) {
        const fw::PreferenceStore* inUse = world.service<fw::PreferenceStore>();
        recording = fw::startRunRecording(world,
                                          {.platform = input.platform(),
                                           .culture = culture.name(),
                                           .ads = settings.ads.sandbox,
                                           .ui = ui,
                                           .autoplay = bot,
                                           .campaign = o.autoplay && o.autoplayWhat == "campaign"},
                                          data, o.assetDir, inUse ? *inUse : store, input);
        if (recording) {
            world.addSystem(*recording);
            fw::CrashLog::setRecording(recording->path());  // a crash log names it
        }
        return recording.get();
    }
    void finishRecording() {
        if (recording) recording->finish(fw::stateHash(world));
    }
};

// The recording of a bot's run with this time limit.
std::function<fw::ReplayWriter*(const fw::InputState&, bool)> recorder(const Options& o,
                                                                       Services& s, double limit) {
    return [&o, &s, limit](const fw::InputState& input, bool ui) {
        return s.record(input, ui, limit, o);
    };
}

int runHeadless(const Options& o, Services& s) {
    fw::InputState& input = s.headlessInput;
    input.setPlatform(s.platform);
    s.world.setService(&input);
    std::optional<fw::InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = fw::InputScript::load(o.script, error);
        if (!script) {
            fw::log(error);
            return 2;
        }
        script->bind(input);
        // Pointer steps hit what a 1280x720 window would show, after the script's input.
        if (script->usesPointers()) {
            input.setViewSize(kHeadlessView);
            s.world.setService(&s.headlessUi);
            s.world.addInputSource(s.headlessUi);
        }
        s.world.addInputSource(*script);
    }
    fw::ReplayWriter* writer = s.record(input, script && script->usesPointers(), std::nullopt, o);
    if (script) script->record(writer);
    if (!s.world.loadSceneNow(o.scene)) return 1;
    fw::log("scene '", o.scene, "' loaded; running ", o.seconds, " s at a frame step of ",
            o.frameStep, " s");
    fw::HeadlessRunner runner(s.world, o.frameStep);
    fw::SceneWatcher watcher;
    if (o.watch) {
        s.world.addSystem(watcher);
        runner.setPaced(true);
    }
    const auto report = runner.run(o.seconds, [](const fw::HeadlessRunner::Report& r) {
        fw::log("t=", r.gameSeconds, " s  frames=", r.frames, "  scene=", r.scene,
                "  objects=", r.objects);
    });
    std::printf("scene=%s frames=%lld game_seconds=%.3f objects=%zu state_hash=%016llx\n",
                report.scene.c_str(), report.frames, report.gameSeconds, report.objects,
                static_cast<unsigned long long>(report.hash));
    s.finishRecording();
    return 0;
}

// A windowed run; nullopt when no window could be opened and the run goes on headless.
std::optional<int> runWindow(const Options& o, Services& s) {
    const bool timed = o.secondsGiven || !o.screenshot.empty();
    const fw::WindowRunOptions w{.scene = o.scene,
                                 .seconds = timed ? o.seconds : 0,
                                 .frameStep = o.frameStepGiven ? o.frameStep : 0,
                                 .script = o.script,
                                 .screenshot = o.screenshot,
                                 .dataDir = s.data,
                                 .platform = s.platform,
                                 .window = fw::WindowRunner::rememberedWindow(&s.store),
                                 .editor = o.editor,
                                 .shadows = s.shadows,
                                 .record = [&](const fw::InputState& input) {
                                     return s.record(input, true, std::nullopt, o);
                                 }};
    if (const auto status = fw::runWindowed(w, s.world)) return status;
    if (!o.plainStart) {
        fw::log("no window could be opened: running headless");
        return std::nullopt;
    }
    // A machine without a display still shows the game working: the bot plays level 1, on a
    // store of its own so the player's progress is left as it was.
    std::printf("no display to open a window on: the bot plays level 1 headless\n");
    s.demoStore.setInt(PrefKeys::CurrentLevel.name, 1);
    s.world.setService(&s.demoStore);
    return fw::runAutoplay({.headless = true,
                            .frameStep = o.frameStep,
                            .platform = s.platform,
                            .dataDir = s.data,
                            .record = recorder(o, s, 0)},
                           s.world);
}

int runChosenMode(const Options& o, Services& s) {
    if (o.autoplay && o.autoplayWhat == "campaign") {
        return fw::runCampaign(
            {.headless = o.headless,
             .frameStep = o.frameStep,
             .platform = s.platform,
             .dataDir = s.data,
             .screenshot = o.screenshot,
             .windowSeconds = o.secondsGiven ? o.seconds : 0,
             .shadows = s.shadows,
             .record = [&o, &s](const fw::InputState& input,
                                bool ui) { return s.record(input, ui, std::nullopt, o); }},
            s.world);
    }
    if (o.autoplay) {
        const bool picture = !o.screenshot.empty();
        return fw::runAutoplay(
            {.scene = o.sceneGiven ? o.scene : "",
             .headless = o.headless,
             .frameStep = o.frameStep,
             .timeLimit = o.secondsGiven && !picture ? o.seconds : 0,
             .platform = s.platform,
             .dataDir = s.data,
             .screenshot = o.screenshot,
             .windowSeconds = o.secondsGiven && picture ? o.seconds : 0,
             .shadows = s.shadows,
             .record = recorder(o, s, o.secondsGiven && !picture ? o.seconds : 0)},
            s.world);
    }
    if (!o.replay.empty()) {
        return fw::runReplay(
            {.file = o.replay,
             .assetDir = o.assetDir,
             .dataDir = s.data,
             .headless = o.headless,
             .seek = o.seek,
             .seconds = o.secondsGiven ? std::optional<double>(o.seconds) : std::nullopt,
             .screenshot = o.screenshot,
             .shadows = s.shadows});
    }
    if (!o.headless)
        if (const std::optional<int> status = runWindow(o, s)) return *status;
    return runHeadless(o, s);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = readOptions(argc, argv, options)) return *status;
    Services services(options);
    return runChosenMode(options, services);
}
