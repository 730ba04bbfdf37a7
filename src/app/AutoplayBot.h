#pragma once
// The autoplay bot: plays the current level by the route on its mission object (see
// level/AutoplayRoute.h) with the inputs a player has: the gas and brake pedals and the left
// and right steering buttons through the InputState, and on-screen buttons pressed by path.
//
// It drives the machine the vehicle camera follows (VehicleCameraController's CurrentVehicle)
// or, without one, the first controllable vehicle; it steers towards a point a few metres
// ahead on its path and keeps its speed with the pedals. Every few seconds of game time it
// prints a line (level, task percentage, coins, fuel, clock); it ends when the level's complete
// or fail dialog shows, or with an error (no level controller, no route, a step that names
// nothing, nothing to drive, the time limit), and prints the outcome as its last line.
//
//   fw::AutoplayBot bot;
//   world.addInputSource(bot);
//   while (!bot.finished()) world.runFrame(1.0f / 60);
//   return bot.exitStatus();   // 0 complete, 1 fail, 2 error

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "input/InputState.h"
#include "level/AutoplayRoute.h"
#include "scene/FrameSystem.h"
#include "scene/Math.h"
#include "scene/Ref.h"

class GamePlayScriptNew;

namespace fw {

class SceneObject;
class TextLabel;
class VehicleController;
class World;

// A path on the ground (x, z) with the speed to drive each stretch.
struct AutoplayPath {
    std::vector<Vec2> points;
    std::vector<bool> turning;  // per point: the stretch from it on is a turn, driven slower
};

// The lanes and turns of a sweep of the rectangle from `start` (where the first lane begins)
// to `far`, lanes `laneWidth` apart along its longer side, each run `headland` past both ends;
// turns of at least `turnRadius`. Lanes are taken in the order 0, m, 1, m + 1, ... (m: half
// the lanes), so that most turns skip lanes and need no loop.
AutoplayPath planSweep(Vec2 start, Vec2 far, float laneWidth, float headland, float turnRadius);

class AutoplayBot : public FrameSystem {
  public:
    enum class Outcome { Running, Complete, Fail, Error };

    struct Options {
        double reportEvery = 5;     // seconds of game time between progress lines
        double timeLimit = 0;       // seconds of run time; 0: the route's or the level's
        double lingerSeconds = 0;   // after the end, run time before asking to quit (windows)
        bool quitWhenDone = false;  // ask the InputState to quit after the end
        std::function<void(const std::string&)> print;  // a line out; default: stdout
    };

    AutoplayBot();
    explicit AutoplayBot(Options options);

    void readInput(World& world) override;

    bool finished() const { return outcome_ != Outcome::Running; }
    Outcome outcome() const { return outcome_; }
    int exitStatus() const;
    const std::string& message() const { return message_; }  // the last line
    int stepNumber() const { return static_cast<int>(step_) + 1; }

  private:
    enum class Result { Going, Done };

    bool start(World& world);
    void checkEnd(World& world);
    void finish(Outcome outcome, std::string message);
    void fail(std::string why) { finish(Outcome::Error, std::move(why)); }
    void report(World& world, const char* prefix);
    std::string progressLine(World& world);

    Result runStep(World& world);
    Result drive(World& world, const AutoplayRoute::Step& s);
    Result couple(World& world, const AutoplayRoute::Step& s);
    Result press(World& world, const AutoplayRoute::Step& s);
    Result sweep(World& world, const AutoplayRoute::Step& s);
    Result waitFor(World& world, const AutoplayRoute::Step& s, bool active);

    VehicleController* machine(World& world);
    std::optional<std::pair<Vec2, Vec2>> fieldBounds(const SceneObject& field, float margin) const;
    // Pedals and steering towards `aim` at `speedKmh`; stop() brakes to a stand.
    void steerTowards(const VehicleController& v, Vec2 aim, float speedKmh);
    void stop();
    bool followPath(const VehicleController& v);
    void applyPedals(InputState& input);
    TextLabel* progressText(World& world) const;

    Options options_;
    Outcome outcome_ = Outcome::Running;
    std::string message_;
    bool started_ = false;
    int level_ = 1;
    Ref<GamePlayScriptNew> controller_;
    Ref<AutoplayRoute> route_;
    std::vector<AutoplayRoute::Step> steps_;
    std::vector<Ref<SceneObject>> stepObjects_;  // per step, what it names (or nothing)
    size_t step_ = 0;
    bool stepStarted_ = false;
    double stepStart_ = 0;  // run time the step began
    double gameStepStart_ = 0;
    double startTime_ = 0;  // run time the bot began
    double limit_ = 0;
    double nextReport_ = 0;
    double endedAt_ = 0;
    double noMachineSince_ = -1;
    AutoplayPath path_;
    size_t pathAt_ = 0;  // the stretch of path_ the machine is on
    // The controls wanted this frame, and those the bot holds (its own and the route's).
    bool gas_ = false, brake_ = false, left_ = false, right_ = false;
    std::array<bool, 5> routePedals_{};  // gas, brake, reverse, left, right
    std::array<bool, 5> held_{};
};

// Plays headless at a fixed frame step until the bot finishes; its exit status.
int runAutoplayHeadless(World& world, AutoplayBot& bot, float frameStep);

// The program's --autoplay: loads the level's scene and lets the bot play it, in a window (it
// quits a few seconds after the end) or headless, also when no window can be opened.
struct AutoplayRun {
    std::string scene;  // empty: the one level selection loads for "CurrentLevel"
    bool headless = true;
    float frameStep = 1.0f / 60;
    double timeLimit = 0;  // seconds; 0: the route's or the level's
    Platform platform = Platform::Desktop;
    std::filesystem::path dataDir = ".";
};
// The exit status: 0 complete, 1 fail, 2 error (the bot's, or a scene that does not load).
int runAutoplay(const AutoplayRun& run, World& world);

// The gameplay scene level selection loads for a level: odd levels the city, even the desert.
const char* autoplaySceneFor(int level);

}  // namespace fw
