#pragma once
// One playing of a recording (replay/Recording.h): a World with a store (in memory, filled as
// the recorded run's was), culture, input and interface of its own, wired as a headless run's
// (a window shows it and feeds it nothing), and the game's statics of its own while another
// playing runs (GameStatics.h).
//
//   ReplaySession s(recording, facts, settings, assetDir);
//   if (s.start()) while (s.frame() < recording.lastFrame()) s.step();

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "GameStatics.h"
#include "GameWorld.h"
#include "ReplayInput.h"
#include "RunRecording.h"
#include "Settings.h"
#include "bot/AutoplayBot.h"
#include "bot/CampaignBot.h"
#include "format/Culture.h"
#include "input/InputBindings.h"
#include "input/InputState.h"
#include "log/Log.h"
#include "prefs/PreferenceStore.h"
#include "replay/Recording.h"
#include "scene/World.h"
#include "ui/UiSystem.h"

namespace fw {

struct ReplaySession {
    ReplaySession(const Recording& recording, const RunFacts& f, Settings s,
                  const std::filesystem::path& assetDir)
        : facts(f),
          settings(std::move(s)),
          culture(Culture::choose(f.culture)),
          replay(recording),
          scene(recording.header("scene").value_or("")) {
        restoreRecordedStore(recording, store);
        if (const auto ads = recording.header("ads")) applyAdFill(*ads, settings.ads.sandbox);
        setUpGameWorld(world, settings, store, culture);
        world.setAssetRoot(assetDir);
        // The run's own bindings, so its keys press what they pressed; the player's file is
        // neither read nor written.
        InputBindings& bindings = setUpBindings(world, assetDir);
        std::string error;
        if (const auto recorded = recording.header("bindings");
            recorded && !bindings.readText(*recorded, error))
            log("replay: the recorded bindings cannot be read (", error, "); the defaults hold");
    }

    // Wires the input and loads the scene; false when it does not load.
    bool start() {
        input.setPlatform(facts.platform);
        world.setService(&input);
        if (facts.ui) {
            world.setService(&ui);
            world.addInputSource(ui);
        }
        if (facts.autoplay) {
            bot::AutoplayBot::Options options;
            options.timeLimit = *facts.autoplay;
            options.print = [this](const std::string& line) {
                if (!quiet) std::printf("%s\n", line.c_str());
            };
            bot = std::make_unique<bot::AutoplayBot>(options);
            world.addInputSource(*bot);
        }
        if (facts.campaign) {
            bot::CampaignBot::Options options;
            options.print = [this](const std::string& line) {
                if (!quiet) std::printf("%s\n", line.c_str());
            };
            campaign = std::make_unique<bot::CampaignBot>(options);
            world.addInputSource(*campaign);
        }
        replay.bind(input);
        world.addInputSource(replay);
        return world.loadSceneNow(scene);
    }

    double time() const { return world.time().realTime; }
    long long frame() const { return world.time().frame; }
    float nextStep() { return replay.stepFor(frame() + 1); }
    void step() { world.runFrame(nextStep()); }
    // A quiet playing's bots print nothing (and ReplayPlayings drops its log lines).
    void setQuiet(bool on) {
        quiet = on;
        replay.setQuiet(on);
    }

    RunFacts facts;
    Settings settings;
    Culture culture;
    PreferenceStore store;  // in memory
    InputState input;
    UiSystem ui;
    ReplayInput replay;
    std::unique_ptr<bot::AutoplayBot> bot;
    std::unique_ptr<bot::CampaignBot> campaign;
    std::string scene;
    GameStatics statics;  // this playing's, while another one runs
    bool quiet = false;
    World world;  // last: it goes first, while what it uses is still there
};

}  // namespace fw
