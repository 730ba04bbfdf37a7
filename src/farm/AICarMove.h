#pragma once
// A traffic car driving a loop of waypoints on the navigation mesh. InitAICar (called from the
// scene) holds the car for a start delay, puts it on waypoint 0 heading for waypoint 1, and
// 0.5 s later lets it drive; whenever it is almost at its waypoint it is given the next one:
// 1, 2, ..., last, 1, ... (waypoint 0 is only the start place). The car's body plays "00_Stop"
// while held and "01_Run" while driving.
//
// The waypoints are taken where they stand in the world. A waypoint off the navigation mesh is
// logged once and the car waits, holding that waypoint, rather than driving on elsewhere; a
// car without a mesh waits for one to be built (its agent says so once). A waypoint object
// destroyed since is logged once and passed over. Wiring that cannot work (fewer than two
// waypoints, no NavigationAgent on the car's own object) is logged at the first frame and
// leaves the car where it stands.

#include <vector>

#include "nav/NavigationAgent.h"
#include "scene/Describe.h"

class AICarMove : public fw::Behaviour {
    FW_BEHAVIOUR(AICarMove)
  public:
    void InitAICar();
    fw::Routine startCar(float startDelayTime);

    // Seen by tests and the editor: the waypoint aimed at now.
    int waypointNow() const { return targetWaypointObjectNow; }

  protected:
    void onFirstFrame() override;
    void onFrame(const fw::FrameTime& t) override;

  private:
    static constexpr float CAR_SPEED_MAX = 1.0f;

    fw::NavigationAgent* agent();
    bool usable() { return agent() && targetWaypointObjectCounts > 0; }
    void drive(float speed, const char* clip);
    void aimAt(int waypoint);
    void warnOnce(int waypoint, const char* what);

    fw::Ref<fw::SceneObject> targetAICar;  // the body, with the clips "00_Stop" and "01_Run"
    std::vector<fw::Ref<fw::SceneObject>> targetWaypointObjects;
    int targetWaypointObjectCounts = 0;
    int targetWaypointObjectNow = 0;
    fw::Vec3 startPos{0};
    fw::Vec3 startRot{0};
    fw::Ref<fw::NavigationAgent> navigationAgentComponent;
    std::vector<bool> warned_;  // per waypoint: its fault is logged already
    bool noAgentLogged_ = false;
};
