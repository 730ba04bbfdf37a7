/*
 * Registers the route's settings with their ranges and checks a route on request. The check covers
 * the route as a whole first, then its steps in order, and reports only the first problem it
 * meets.
 */
#include "level/AutoplayRoute.h"

#include <cmath>

FW_DEFINE_BEHAVIOUR(AutoplayRoute)
void AutoplayRoute::describe(fw::Describe<AutoplayRoute>& d) {
    d.field("steps", &AutoplayRoute::steps)
        .field("cruiseSpeed", &AutoplayRoute::cruiseSpeed)
        .range(1, 100)
        .field("turnSpeed", &AutoplayRoute::turnSpeed)
        .range(1, 100)
        .field("headland", &AutoplayRoute::headland)
        .range(0, 100)
        .field("turnMargin", &AutoplayRoute::turnMargin)
        .range(1, 3)
        .field("timeLimit", &AutoplayRoute::timeLimit)
        .range(0, 86400)
        .field("progressText", &AutoplayRoute::progressText);
}

std::string AutoplayRoute::fault() const {
    if (steps.empty()) return "the route has no steps";
    // The finite test matters for infinity, which would pass `v > 0`; NaN fails the comparison
    // anyway.
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    auto notNegative = [](float v) { return std::isfinite(v) && v >= 0; };
    // Wider than the ranges in describe(): a cruiseSpeed of 0.5 passes here.
    if (!positive(cruiseSpeed) || !positive(turnSpeed) || !notNegative(headland) ||
        !notNegative(timeLimit))
        return "the route's cruiseSpeed and turnSpeed must be above 0, headland and timeLimit 0 "
               "or more";
    for (size_t i = 0; i < steps.size(); ++i) {
        // Steps are numbered from 1 in messages, so `steps[0]` is reported as step 1.
        const int number = static_cast<int>(i) + 1;
        if (std::string why = steps[i].fault(); !why.empty())
            return steps[i].label(number) + ": " + why;
    }
    return "";
}
