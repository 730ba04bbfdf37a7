#pragma once
// The route the autoplay bot follows through a level: scene data on the level's mission object,
// a list of steps (level/RouteStep.h) and how fast to drive them.
//
//   "steps": [
//     {"kind": "press", "target": "Hud/Objective/Ok"},
//     {"kind": "couple", "target": "Plough"},
//     {"kind": "drive", "target": "Level1/Go"},
//     {"kind": "press", "target": "Hud/PlowBtn"},
//     {"kind": "sweep", "target": "Level1/Field", "lane": 3} ]
// (press OK, couple the plough, drive through the gate to the marker Go, start, plough in 3 m
// lanes).
//
// A sweep drives lanes along the rectangle's longer side, `headland` metres past each end so
// that an implement behind the machine reaches the edge, and turns outside the rectangle:
// leave room for the turns there. The steps' places (targets, points, rectangles) are plain
// data for any game code that wants to show the way.

#include <string>
#include <vector>

#include "level/RouteStep.h"
#include "scene/Describe.h"
#include "ui/TextLabel.h"

class AutoplayRoute : public fw::Behaviour {
    FW_BEHAVIOUR(AutoplayRoute)
  public:
    std::vector<RouteStep> steps;
    float cruiseSpeed = 18;  // km/h on straight lanes and drives
    float turnSpeed = 9;     // km/h in turns
    float headland = 6;      // metres driven past each end of a lane
    // How much wider than the machine's tightest circle a sweep's turns are planned: turns
    // between lanes closer than two such radii take a loop, which needs more headland.
    float turnMargin = 1.3f;
    float timeLimit = 0;  // seconds of run time; 0: the level clock's start plus a minute
    fw::Ref<fw::TextLabel> progressText;  // the task's progress; unset: the working task's own

    // What is wrong with the route (no steps, a speed not above 0, a step lacking what its
    // kind needs), as one line naming the step; "" when nothing is. Scene files are checked
    // for the same when they load; this also covers a route changed in code.
    std::string fault() const;
};
