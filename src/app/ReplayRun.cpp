/*
 * Loads a recording, works out where to stop, and plays it headless or in a window, ending with an
 * exit status. Both ways build their sessions through Playback and print their result with its
 * report. The window's loop turns real time into a debt of recorded time, pays it off in whole
 * recorded steps, and gives spare time to the playings kept for seeks. Since those share the
 * game's statics with the shown playing, the loop calls runAs on the shown one before it touches
 * its frames again.
 */
#include "ReplayRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "HeadlessRunner.h"
#include "ReplayPlayings.h"
#include "ReplaySession.h"
#include "RunRecording.h"
#include "Settings.h"
#include "WindowRunner.h"
#include "audio/AudioSystem.h"
#include "editor/ReplayBar.h"
#include "log/Log.h"
#include "scene/StateHash.h"
#include "scene/World.h"

namespace fw {
namespace {

// The longest real time a window frame may owe the replay: a stall does not race it ahead.
constexpr double kMaxOwedSeconds = 0.25;
// The real time of each turn of the window's loop given to making the playings kept aside to
// seek from: a part of a frame at 60 a second, more while no frame is due (paused).
constexpr double kLookAheadSeconds = 0.006;
constexpr double kLookAheadIdleSeconds = 0.015;

// Seconds of the recording's time up to the end of its last frame.
double recordedSeconds(const Recording& r) {
    double seconds = 0;
    float step = r.firstStep();
    long long frame = 0;
    for (const Recording::Entry& e : r.entries()) {
        if (e.kind != Recording::Entry::Kind::Step) continue;
        // A Step entry holds from its own frame on, so the old step covers the frames before it.
        // With a first step of 0.02, a step of 0.05 from frame 11 and 20 frames in all, the sum is
        // 10 * 0.02 + 10 * 0.05 = 0.7 s.
        const long long upTo = std::min(e.frame - 1, r.lastFrame());
        if (upTo > frame) seconds += static_cast<double>(upTo - frame) * step;
        // An entry at frame 0 gives an upTo of -1; the max keeps the count from going back.
        frame = std::max(frame, upTo);
        step = e.step;
    }
    if (r.lastFrame() > frame) seconds += static_cast<double>(r.lastFrame() - frame) * step;
    return seconds;
}

// Holds references to the options and the recording, so both must outlive it and the sessions it
// makes; runReplay keeps them until the play function returns.
struct Playback {
    const ReplayRunOptions& options;
    const Recording& recording;
    RunFacts facts;
    Settings settings;
    long long lastFrame = 0;
    double stopAt = 0;  // seconds

    std::unique_ptr<ReplaySession> session() const {
        return std::make_unique<ReplaySession>(recording, facts, settings, options.assetDir);
    }
    bool atEnd(const ReplaySession& s) const {
        return s.frame() >= lastFrame || s.time() >= stopAt - 1e-9;
    }
    // Runs frames until the time (or the end).
    void runTo(ReplaySession& s, double seconds) const {
        while (!atEnd(s) && s.time() < seconds - 1e-9) s.step();
    }
    int report(const ReplaySession& s) const;
};

int Playback::report(const ReplaySession& s) const {
    const HeadlessRunner::Report r = HeadlessRunner(const_cast<World&>(s.world), 0.0f).report();
    std::printf("scene=%s frames=%lld game_seconds=%.3f objects=%zu state_hash=%016llx\n",
                r.scene.c_str(), r.frames, r.gameSeconds, r.objects,
                static_cast<unsigned long long>(r.hash));
    const auto& end = recording.end();
    // Hashes can be compared only at the frame where the recorded run ended. A playing stopped
    // earlier, by a seek or a time limit, has another state by rights and counts as success.
    if (!end || s.frame() != end->frames) {
        std::printf("replay: played to frame %lld (%.3f s)%s\n", s.frame(), s.time(),
                    end ? "" : "; the recording has no end state to compare with");
        return 0;
    }
    if (end->hash == r.hash) {
        std::printf("replay: the state is the recorded one (%016" PRIx64 ")\n", end->hash);
        return 0;
    }
    std::printf("replay: the state differs from the recorded one (%016" PRIx64 ")\n", end->hash);
    return 1;
}

int playHeadless(const Playback& p) {
    std::unique_ptr<ReplaySession> s = p.session();
    if (!s->start()) return 2;
    p.runTo(*s, p.stopAt);
    return p.report(*s);
}

// The window's run: the bar, the speed, seeks, and the end shown until the window closes.
int playInWindow(const Playback& p) {
    WindowRunner::Settings ws;
    ws.dataDir = p.options.dataDir;
    ws.platform = p.facts.platform;
    ws.shadows = p.options.shadows;
    ws.window.title = "Fieldwork replay: " + p.options.file.filename().string();
    // The recorded view, so the interface lays out as it did.
    for (const Recording::Entry& e : p.recording.entries()) {
        // Stops at the first entry of a real frame. If several view sizes come before that, the
        // last one sets the window's size.
        if (e.frame > 0) break;
        if (e.kind == Recording::Entry::Kind::Input && e.input.kind == InputEvent::Kind::ViewSize) {
            ws.window.width = static_cast<int>(std::clamp(e.input.at.x, 320.0f, 7680.0f));
            ws.window.height = static_cast<int>(std::clamp(e.input.at.y, 240.0f, 4320.0f));
        }
    }
    const double length = std::min(recordedSeconds(p.recording), p.stopAt);
    // The runner goes before the playings (it takes its services off the shown one's World).
    ReplayPlayings playings([&p] { return p.session(); }, p.lastFrame, p.stopAt, length);
    std::unique_ptr<ReplaySession>& shown = playings.shown;
    // Made but not started: the window, the sound and the bar are attached to its World first, and
    // start loads the scene after that.
    shown = p.session();
    playings.runAs(*shown);
    // Each playing has its own input and interface, so a runner's settings have to be made anew
    // for the playing it will show.
    const auto settingsFor = [&](ReplaySession& s) {
        WindowRunner::Settings w = ws;
        w.input = &s.input;
        w.ui = &s.ui;
        return w;
    };
    std::unique_ptr<WindowRunner> runner = WindowRunner::open(shown->world, settingsFor(*shown));
    if (!runner) {
        log("no window could be opened: the replay plays headless");
        return playHeadless(p);
    }
    ReplayBar bar;
    bool reported = false;
    int status = 0;
    // Needed after each open or reopen, because the sound belongs to the World and the overlay to
    // the runner, and a seek can replace both. The overlay reads shown when it draws, so it
    // follows the swap.
    const auto wire = [&] {
        AudioSystem::install(shown->world, AudioOutput::Device).hear();
        runner->editor().addOverlay([&] { bar.draw(shown->time(), length, playings.keptTimes()); });
    };
    // Shows another playing in the same window: the runner goes before the World it shows.
    const auto show = [&](std::unique_ptr<ReplaySession> next) {
        // The old playing's statics must be in place while its runner is taken down. The window is
        // taken out before the reset so that it outlives the runner and can be handed to the next
        // one.
        playings.runAs(*shown);
        std::unique_ptr<Window> window = runner->takeWindow();
        runner.reset();
        playings.drop(shown);
        shown = std::move(next);
        playings.runAs(*shown);
        runner = WindowRunner::reopen(shown->world, settingsFor(*shown), std::move(window));
        if (runner) wire();
        // False leaves no runner at all. It travels up through both seeks, and the caller must
        // then leave playInWindow without using the runner.
        return runner != nullptr;
    };
    const auto seek = [&](double to) {
        const auto started = std::chrono::steady_clock::now();
        if (!playings.seek(to, show)) return false;
        // playings.seek may stop well short of the target, at a mark or at the start; the frames
        // in between run undrawn.
        runner->setDrawing(false);
        while (!p.atEnd(*shown) && shown->time() < to - 1e-9) runner->frame(shown->nextStep());
        runner->setDrawing(true);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        log("replay: at ", shown->time(), " s (frame ", shown->frame(), "), reached in ", ms,
            " ms");
        // A playing moved back from the end can reach it again, and then reports again.
        reported = false;
        return true;
    };
    wire();
    if (!shown->start()) return 2;
    if (p.options.seek && !seek(*p.options.seek)) return 2;
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    // The clock starts after the scene load and the first seek, so the time they took is not owed.
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;
    while (!runner->closed()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double wall = static_cast<double>(now - last) / ticks;
        last = now;
        if (const std::optional<double> to = bar.takeSeek()) {
            if (!seek(*to)) return 2;
            owed = 0;
        }
        // The last turn's lookAhead may have left a kept playing's statics in place.
        playings.runAs(*shown);
        const bool stepping = bar.takeStep();
        // The debt is in seconds of the recording, capped at 0.25 * 8 = 2: at speed 8 that is 0.25
        // s of real time, at speed 1 it is 2 s. While paused nothing is added.
        if (!bar.paused()) owed = std::min(owed + wall * bar.speed(), kMaxOwedSeconds * 8);
        bool ran = false;
        // A single step runs one frame whatever is owed and takes nothing off the debt. Otherwise
        // frames run while the debt covers them: 0.05 owed at steps of 0.02 runs two frames and
        // carries 0.01 over; the first is not drawn, as 0.03 still covers another.
        while (!p.atEnd(*shown) && (stepping ? !ran : owed >= shown->nextStep())) {
            const float dt = shown->nextStep();
            if (!stepping) owed -= dt;
            // Of the frames due now, only the last is drawn.
            runner->setDrawing(stepping || owed < shown->replay.stepFor(shown->frame() + 2));
            runner->frame(dt);
            ran = true;
        }
        runner->setDrawing(true);
        if (!ran) runner->showWithoutFrame();
        if (p.atEnd(*shown) && !reported) {
            // Set so that the end is reported once and not on each turn the window stays open.
            // Pausing stops the debt from growing; with a screenshot asked for, the loop ends here
            // instead.
            reported = true;
            status = p.report(*shown);
            bar.setPaused(true);
            owed = 0;
            if (!p.options.screenshot.empty()) break;
        }
        // The time left over goes to the playings kept to seek from, until all are made.
        if (!playings.allKept())
            playings.lookAhead(ran ? kLookAheadSeconds : kLookAheadIdleSeconds);
        else if (!ran)
            SDL_Delay(8);
    }
    // The loop can end right after a lookAhead, so the shown playing gets its statics back before
    // its picture is taken and its runner goes.
    playings.runAs(*shown);
    if (!p.options.screenshot.empty() && !runner->saveScreenshot(p.options.screenshot, 1)) return 1;
    return status;
}

}  // namespace

int runReplay(const ReplayRunOptions& o) {
    std::string error;
    const std::optional<Recording> recording = Recording::load(o.file.string(), error);
    if (!recording) {
        std::fprintf(stderr, "fieldwork: %s\n", error.c_str());
        return 2;
    }
    std::string problems;
    Playback p{.options = o, .recording = *recording, .facts = recordedFacts(*recording, problems)};
    if (!problems.empty()) log("replay: the header has ", problems, "; the defaults are used");
    std::vector<std::string> errors;
    p.settings = Settings::read(o.assetDir / "settings.json", errors);
    for (const std::string& e : errors) log(e, "; using the default");
    const std::string now = assetsHash(o.assetDir);
    const std::string then = recording->header("assets").value_or("(none)");
    if (now != then)
        log("replay: the assets differ from the recorded run's (", then, " then, ", now,
            " now): playing anyway");
    if (!recording->broken().empty())
        log("replay: the recording breaks at ", recording->broken(), "; it plays to frame ",
            recording->lastFrame());
    p.lastFrame = recording->lastFrame();
    // A headless seek is a stopping point, so the earlier of the two limits wins: a seek to 40
    // with a limit of 10 s stops at 10. In a window the seek does not limit the playing.
    p.stopAt = std::min(o.seconds.value_or(HeadlessRunner::kMaxSeconds),
                        o.headless && o.seek ? *o.seek : HeadlessRunner::kMaxSeconds);
    log("replay of ", o.file.string(), ": scene '", recording->header("scene").value_or(""), "', ",
        p.lastFrame, " frames, ", recordedSeconds(*recording), " s");
    return o.headless ? playHeadless(p) : playInWindow(p);
}

}  // namespace fw
