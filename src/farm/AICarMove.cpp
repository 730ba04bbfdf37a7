/*
 * Steers a navigation agent round a list of waypoints. The first frame checks the list and records
 * the start place; InitAICar stops the car and starts the routine that places it and sets its
 * speed; onFrame moves the target on when little distance remains. Both the routine and the frame
 * handler depend on usable(), which stays false until onFirstFrame has set the count.
 */
#include "farm/AICarMove.h"

#include "anim/AnimationPlayer.h"
#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(AICarMove)
void AICarMove::describe(fw::Describe<AICarMove>& d) {
    d.field("targetAICar", &AICarMove::targetAICar)
        .field("targetWaypointObjects", &AICarMove::targetWaypointObjects)
        .method("InitAICar", &AICarMove::InitAICar);
}

namespace {
// Closer than this to its waypoint, the car is given the next one.
constexpr float kReached = 0.1f;
}  // namespace

void AICarMove::onFirstFrame() {
    agent();
    const int count = static_cast<int>(targetWaypointObjects.size());
    if (count < 2) {
        fw::log("AICarMove on '", object().name(), "': ", count,
                " waypoints, at least two are needed (a start and a loop); it stays put");
        return;
    }
    if (fw::SceneObject* start = targetWaypointObjects[0].get()) {
        startPos = start->position();
        startRot = fw::eulerDegreesFromQuat(start->rotation());
    }
    // Index of the last waypoint, not their number: with 4 waypoints it is 3, and onFrame wraps 4
    // back to 1. It stays 0 for a list that is too short, which keeps usable() false.
    targetWaypointObjectCounts = count - 1;
    warned_.assign(static_cast<size_t>(count), false);
}

void AICarMove::onFrame(const fw::FrameTime&) {
    if (!usable()) return;
    // Tested before the distance, so a refused waypoint is not counted as reached.
    if (navigationAgentComponent->destinationRefused()) {
        warnOnce(targetWaypointObjectNow, "is off the navigation mesh; the car waits");
        return;
    }
    if (navigationAgentComponent->remainingDistance() >= kReached) return;
    ++targetWaypointObjectNow;
    if (targetWaypointObjectNow > targetWaypointObjectCounts) targetWaypointObjectNow = 1;
    aimAt(targetWaypointObjectNow);
}

void AICarMove::InitAICar() {
    drive(0, "00_Stop");
    startRoutine(startCar(3));
}

fw::Routine AICarMove::startCar(float startDelayTime) {
    drive(0, "00_Stop");
    co_await fw::waitSeconds(startDelayTime);
    // The agent may have gone during the wait. aimAt uses the agent without testing it, so this
    // check has to come first.
    if (!usable()) co_return;
    targetWaypointObjectNow = 1;
    aimAt(targetWaypointObjectNow);
    object().setPosition(startPos);
    object().setRotation(fw::quatFromEulerDegrees(startRot));
    co_await fw::waitSeconds(0.5f);
    drive(CAR_SPEED_MAX, "01_Run");
}

// Searches again while no agent is held, so one added later is found; the flag limits the message
// to one.
fw::NavigationAgent* AICarMove::agent() {
    if (!navigationAgentComponent.get())
        navigationAgentComponent = object().component<fw::NavigationAgent>();
    if (!navigationAgentComponent.get() && !noAgentLogged_) {
        fw::log("AICarMove on '", object().name(), "': no NavigationAgent on it; it stays put");
        noAgentLogged_ = true;
    }
    return navigationAgentComponent.get();
}

void AICarMove::drive(float speed, const char* clip) {
    if (fw::NavigationAgent* a = agent()) a->setSpeed(speed);
    fw::SceneObject* body = targetAICar.get();
    if (fw::AnimationPlayer* player = body ? body->component<fw::AnimationPlayer>() : nullptr)
        player->play(clip);
}

// A waypoint destroyed since the scene was made (or taken out of the list in the editor) is
// passed over: the agent keeps no new destination, so the next frame goes on to the one after.
void AICarMove::aimAt(int waypoint) {
    const auto i = static_cast<size_t>(waypoint);
    if (fw::SceneObject* target =
            i < targetWaypointObjects.size() ? targetWaypointObjects[i].get() : nullptr)
        navigationAgentComponent->setDestination(target->position());
    else
        warnOnce(waypoint, "is gone; passed over");
}

void AICarMove::warnOnce(int waypoint, const char* what) {
    // Both kinds of fault share one flag per waypoint, so the first one logged silences the other.
    // A negative index becomes a huge one here and fails the range test.
    const auto i = static_cast<size_t>(waypoint);
    if (i >= warned_.size() || warned_[i]) return;
    warned_[i] = true;
    fw::log("AICarMove on '", object().name(), "': waypoint ", waypoint, " ", what);
}
