#pragma once

namespace fw {

// Where the last frame's real time went, in seconds, by phase of World::runFrame. Measured on
// the steady clock for the frame-time display and benchmarks; nothing in the game reads it.
struct FramePhaseTimes {
    double input = 0;       // the input systems: events, a script's steps, hit testing
    double physics = 0;     // the fixed steps
    double simulation = 0;  // first-frame hooks, frame updates, routines and delayed calls
    double render = 0;      // the render phase: the world and the interface drawn
    double endOfFrame = 0;  // destructions and a requested scene load
};

}  // namespace fw
