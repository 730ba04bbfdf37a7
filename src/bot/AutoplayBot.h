#pragma once
// The autoplay bot: plays the current level by the route on its mission object (see
// level/AutoplayRoute.h) with the inputs a player has: the gas and brake pedals and the left
// and right steering buttons through the InputState, and on-screen buttons pressed by path.
//
// It watches the level through its LevelStatus and runs the route with a StepInterpreter.
// Every few seconds of game time it prints a line (level, task percentage, coins, fuel,
// clock, the step and its stage: driving, working, unloading, collecting). An ad on screen it
// closes as a player would: hands off the controls until its close button takes presses (a
// rewarded video: until its end), then a press. It ends when the level's complete or fail
// dialog shows, or with an error (no level, no route, a step that names nothing, nothing to
// drive, the time limit), and prints the outcome as its last line.
//
//   bot::AutoplayBot bot;
//   world.addInputSource(bot);
//   while (!bot.finished()) world.runFrame(1.0f / 60);
//   return bot.exitStatus();   // 0 complete, 1 fail, 2 error

#include <array>
#include <functional>
#include <string>

#include "bot/StepInterpreter.h"
#include "level/AutoplayRoute.h"
#include "level/LevelStatus.h"
#include "scene/FrameSystem.h"
#include "scene/Ref.h"

namespace fw {
class InputState;
class TextLabel;
}  // namespace fw

namespace bot {

class AutoplayBot : public fw::FrameSystem {
  public:
    // HandedBack: the player took the controls back (see Options::giveWay).
    enum class Outcome { Running, Complete, Fail, Error, HandedBack };

    struct Options {
        double reportEvery = 5;     // seconds of game time between progress lines
        double timeLimit = 0;       // seconds of run time; 0: the route's or the level's
        double lingerSeconds = 0;   // after the end, run time before asking to quit (windows)
        bool quitWhenDone = false;  // ask the InputState to quit after the end
        std::function<void(const std::string&)> print;  // a line out; default: stdout
        // Starts where the level's guidance says the route goes on (RouteGuide::nextStep), not
        // at its first step: the state found is the player's. A press that needs the machine
        // somewhere (a task's button at the gate) starts from the drive before it.
        bool resume = false;
        // Ends, letting go of every control in the same frame, as soon as the player drives by
        // their own controls (VehicleSystem::playerDriving); the bot must then run in the
        // input phase before the VehicleSystem (World::addSystemBefore).
        bool giveWay = false;
    };

    AutoplayBot();
    explicit AutoplayBot(Options options);

    void readInput(fw::World& world) override;

    bool finished() const { return outcome_ != Outcome::Running; }
    Outcome outcome() const { return outcome_; }
    int exitStatus() const;
    const std::string& message() const { return message_; }  // the last line
    int stepNumber() const { return steps_.stepNumber(); }

  private:
    bool start(fw::World& world);
    bool closeAd(fw::World& world, fw::InputState& input);
    void checkEnd(fw::World& world);
    void checkTimeLimit(fw::World& world);
    void finish(Outcome outcome, std::string message);
    void fail(std::string why) { finish(Outcome::Error, std::move(why)); }
    void report(fw::World& world);
    std::string progressLine(fw::World& world) const;
    // The route's progress text, else the live task's.
    const fw::TextLabel* progressText(fw::World& world) const;
    void applyControls(fw::InputState& input, const Controls& mine);

    Options options_;
    Outcome outcome_ = Outcome::Running;
    std::string message_;
    bool started_ = false;
    int level_ = 1;
    fw::Ref<LevelStatus> status_;
    fw::Ref<AutoplayRoute> route_;
    StepInterpreter steps_;
    double startTime_ = 0;  // run time the bot began
    double limit_ = 0;
    double nextReport_ = 0;
    double endedAt_ = 0;
    std::array<bool, kPedals.size()> held_{};  // the controls the bot holds now
};

}  // namespace bot
