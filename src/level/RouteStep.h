#pragma once
// One step of an autoplay route (level/AutoplayRoute.h), an object in scene data:
//
//   {"kind": "press", "target": "Gameplay/Dialogs/Objective/Ok"}
//   {"kind": "drive", "target": "Level1/Go", "radius": 3}
//   {"kind": "sweep", "target": "Gameplay/Levels/Level1/Field/Crops", "lane": 4}
//
//   kind          needs                      and may give
//   drive         target (an object, read    radius: the arrival distance in metres (0: 2 m)
//                 as it moves) or point
//   couple        target: a free implement   (drives into it until the coupling hides it)
//   press         target: a button's object  seconds: how long to wait for it to show (0: 10)
//   hold/release  pedal: gas, brake,         (held until a later step releases it)
//                 reverse, left or right
//   sweep         lane (above 0), and target lane: the lane width in metres
//                 (a field: the bounds of
//                 its shown descendants) or
//                 from and to (a rectangle,
//                 the first lane at from;
//                 with a target too, the
//                 bot sweeps the rectangle
//                 and the guidance points
//                 at the target's objects)
//   wait          seconds (of game time)
//   waitActive,   target: an object          seconds: at most that long (0: no limit)
//   waitInactive                             (until it is active / inactive in the scene)
//
// Any step may give a "hint": what the player does there, in a few words, shown by the
// in-game guidance (level/RouteGuide.h) while the step is next; and a "stage": what the
// machine is doing then, named in the bot's progress lines (by default "driving" for drive and
// couple steps, "working" for a sweep; other steps keep the stage of the step before them).
//
// A step that lacks what its kind needs is refused when the scene is checked, with the file
// and the JSON path of the step. A sweep of a field's bounds starts at the corner nearest the
// machine.

#include <cstdint>
#include <string>

#include "scene/Describe.h"

struct RouteStep {
    enum class Kind : int32_t {
        Drive,
        Couple,
        Press,
        Hold,
        Release,
        Sweep,
        Wait,
        WaitActive,
        WaitInactive
    };
    enum class Pedal : int32_t { None, Gas, Brake, Reverse, Left, Right };

    Kind kind = Kind::Wait;
    std::string target;  // an object path, or ""
    Pedal pedal = Pedal::None;
    // Places on the ground; not a number until given, so that the origin can be given too.
    fw::Vec3 point = unset();
    fw::Vec3 from = unset();
    fw::Vec3 to = unset();
    float radius = 0;
    float lane = 0;
    float seconds = 0;
    std::string hint;   // for the player; the bot reads nothing of it
    std::string stage;  // "driving", "working", "unloading", "collecting", ...; "" by kind

    static void describe(fw::DescribeStruct<RouteStep>& d);

    // What the step lacks for its kind, or "".
    std::string fault() const;
    // "step 3 (press Hud/PlowBtn)" for the step at 1-based `number`, for messages.
    std::string label(int number) const;
    // The stage given, else the one its kind implies ("" for steps that take the stage before).
    std::string stageName() const;
    // Whether its target names an object.
    bool namesObject() const { return !target.empty(); }
    static bool given(fw::Vec3 place);
    static const char* kindName(Kind kind);
    static const char* pedalName(Pedal pedal);  // "gas", ...; "" for None

  private:
    static fw::Vec3 unset();
};
