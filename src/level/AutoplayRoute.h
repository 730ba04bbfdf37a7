#pragma once
// The route the autoplay bot follows through a level: scene data on the level's mission object.
// Step i is steps[i]; its parameters sit at index i of targets, points, corners and values
// (the arrays may stop before the last steps that use them: a missing entry is "", the origin
// or 0).
//
//   kind          targets[i]                 other parameters
//   drive         an object to drive to      or points[i] without a target; values[i]: the
//                 (read as it moves)         arrival distance in metres (0: 2 m)
//   couple        a free implement           drives into it until the coupling hides it
//   press         a button's object path     values[i]: seconds to wait for it to show (0: 10)
//   hold/release  a pedal: gas, brake,       held until released by a later step
//                 reverse, left or right
//   sweep         a field object (the bounds values[i]: the lane width (more than 0); without a
//                 of its shown descendants)  target the rectangle from points[i] (where the
//                                            first lane starts) to corners[i]
//   wait                                     values[i]: seconds of game time
//   waitActive,   an object                  until it is active / inactive in the scene;
//   waitInactive                             values[i] > 0: at most that many seconds
//
// A sweep drives lanes along the rectangle's longer side, `headland` metres past each end so
// that an implement behind the machine reaches the edge, and turns outside the rectangle:
// leave room for the turns there.
//
//   "steps":   ["press",            "couple", "drive",     "press",       "sweep"],
//   "targets": ["Hud/Objective/Ok", "Plough", "Level1/Go", "Hud/PlowBtn", "Level1/Field"],
//   "values":  [0,                  0,        0,           0,             3]
// (press OK, couple the plough, drive through the gate to the marker Go, start, plough in 3 m
// lanes). A sweep of the bounds of a field object starts at the corner nearest the machine.

#include <optional>
#include <string>
#include <vector>

#include "scene/Describe.h"
#include "ui/TextLabel.h"

class AutoplayRoute : public fw::Behaviour {
    FW_BEHAVIOUR(AutoplayRoute)
  public:
    struct Step {
        // clang-format off
        enum class Kind { Drive, Couple, Press, Hold, Release, Sweep, Wait, WaitActive,
                          WaitInactive };
        // clang-format on
        Kind kind = Kind::Wait;
        int index = 0;       // 1-based, for messages
        std::string target;  // an object path or a pedal name, or ""
        fw::Vec3 point{0.0f};
        fw::Vec3 corner{0.0f};
        float value = 0;

        // "step 3 (press Hud/PlowBtn)", for messages.
        std::string label() const;
        // Whether its target is an object path (not a pedal name, not unused).
        bool namesObject() const;
    };

    std::vector<std::string> steps;
    std::vector<std::string> targets;
    std::vector<fw::Vec3> points;
    std::vector<fw::Vec3> corners;
    std::vector<float> values;
    float cruiseSpeed = 18;  // km/h on straight lanes and drives
    float turnSpeed = 9;     // km/h in turns
    float headland = 6;      // metres driven past each end of a lane
    float timeLimit = 0;     // seconds of run time; 0: the level clock's start plus a minute
    fw::Ref<fw::TextLabel> progressText;  // the task's progress; unset: the working task's own

    // The steps, checked: every kind known, every step given what it needs. On a fault, nullopt
    // and a one-line error naming the step.
    std::optional<std::vector<Step>> plan(std::string& error) const;
    static const char* kindName(Step::Kind kind);
};
