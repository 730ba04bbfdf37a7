#pragma once
// The step interpreter: plays a level's route (level/AutoplayRoute.h) step by step with the
// controls a player has. Each frame it runs the steps due, in order (steps that take no time,
// presses and pedals, follow each other in one frame), and hands back the controls to hold;
// a step that cannot go on is a fault, a line naming the step.
//
//   bot::StepInterpreter steps;
//   if (std::string error = steps.load(world, route); !error.empty()) ...
//   each frame: const bot::Controls c = steps.run(world);  (then steps.fault(), steps.done())

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bot/Steering.h"
#include "level/AutoplayRoute.h"
#include "scene/Ref.h"

namespace fw {
class SceneObject;
class VehicleController;
class World;
}  // namespace fw

namespace bot {

// The pedals the bot holds, in the order of StepInterpreter::routePedals().
inline constexpr std::array<const char*, 5> kPedals{"gas", "brake", "reverse", "left", "right"};

// The machine the player drives: the one the vehicle camera follows, else the first
// controllable vehicle; nullptr when there is none.
fw::VehicleController* drivenMachine(fw::World& world);

class StepInterpreter {
  public:
    // Starts over on the route: checks its steps and finds the objects they name; "" or what
    // is wrong.
    std::string load(fw::World& world, const AutoplayRoute& route);

    // Runs the steps due this frame and returns the controls the bot wants held; the route's
    // own held pedals are in routePedals(). Does nothing once done or after a fault.
    Controls run(fw::World& world);

    // Goes on from this step (0-based), the ones before taken as done.
    void skipTo(size_t index) {
        index_ = std::min(index, steps_.size());
        state_ = {};
    }
    bool done() const { return index_ >= steps_.size(); }
    const std::string& fault() const { return fault_; }
    size_t count() const { return steps_.size(); }
    int stepNumber() const { return static_cast<int>(index_) + 1; }
    // The step running now, or nullptr when done.
    const RouteStep* current() const { return done() ? nullptr : &steps_[index_]; }
    // "step 3 (press Hud/PlowBtn)" for the step running now.
    std::string currentLabel() const;
    // What the machine is doing in the step running now: its stage, or that of the nearest
    // step before it that names one; "" when none does.
    std::string currentStage() const;

    const std::array<bool, kPedals.size()>& routePedals() const { return routePedals_; }
    void releaseRoutePedals() { routePedals_ = {}; }
    // What to hold while standing: the brake, unless the route holds a pedal of its own.
    Controls standStill() const;

  private:
    enum class Result { Going, Done };

    // What one step keeps while it runs; a new step starts from a fresh one.
    struct StepState {
        bool started = false;
        double realStart = 0;  // run time the step began
        double gameStart = 0;  // game time the step began
        double noMachineSince = -1;
        PathFollower path;
    };

    Result runStep(fw::World& world);
    Result drive(fw::World& world, const RouteStep& s);
    fw::Vec2 aimPastTraffic(fw::World& world, const MachinePose& pose, fw::Vec2 goal,
                            const fw::SceneObject* target);
    Result couple(fw::World& world);
    Result press(fw::World& world, const RouteStep& s);
    Result sweep(fw::World& world, const RouteStep& s);
    Result waitFor(fw::World& world, const RouteStep& s, bool active);
    Result holdPedal(const RouteStep& s);
    // The machine, or nullptr after a grace time with none (then a fault).
    const fw::VehicleController* machineFor(fw::World& world);
    Result faulted(std::string why);

    std::vector<RouteStep> steps_;
    std::vector<fw::Ref<fw::SceneObject>> objects_;  // per step, what it names (or nothing)
    Speeds speeds_;
    float headland_ = 6;
    float turnMargin_ = 1.3f;
    size_t index_ = 0;
    StepState state_;
    Controls controls_;
    std::array<bool, kPedals.size()> routePedals_{};
    std::string fault_;
    // The car the machine is overtaking, kept from step to step until it is behind.
    fw::Ref<fw::SceneObject> passing_;
};

}  // namespace bot
