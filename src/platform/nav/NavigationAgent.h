#pragma once

#include <cstdint>
#include <optional>

#include "log/Log.h"
#include "nav/NavCrowd.h"
#include "scene/Describe.h"

namespace fw {

class NavigationSystem;

// Moves its scene object over the navigation mesh towards a destination, facing the way it
// goes. The crowd steps in fixed steps of game time, so agents stand still at time scale 0.
// The agent owns its object's world position while it is on the mesh: moving the object by
// hand (a jump to a start place) puts the agent there, and it walks on from there.
//
// An agent whose object leaves the active scene leaves the crowd; when it is active again
// it walks on to the destination it had. Needs a NavigationSystem in the world.
class NavigationAgent : public Behaviour {
    FW_BEHAVIOUR(NavigationAgent)
  public:
    // Top speed in metres per second; negative or not finite is taken as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed);

    // Where to go, in world coordinates. The point is taken onto the mesh at the next step;
    // one farther from the mesh than the system's search extents is refused (logged).
    void setDestination(Vec3 destination);
    std::optional<Vec3> destination() const;

    // A stopped agent stands still and keeps its destination and path; cleared, it walks on.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);

    // How far the agent still has to go:
    //  - along its path to the path's end once a path is found (the destination taken onto
    //    the mesh, or the nearest point it can reach when the destination cannot be reached);
    //  - while the path is pending (set this frame, no mesh yet, agent not yet placed), the
    //    straight-line distance to the destination, so a waypoint is not taken as reached
    //    before the agent is near it;
    //  - 0 with no destination, once arrived, and when the destination was refused: there is
    //    nothing left to walk, and a waypoint loop goes on to its next waypoint.
    float remainingDistance() const;
    bool pathPending() const;
    // The last destination given lies off the mesh and was refused; a new one clears this.
    bool destinationRefused() const { return run_.goal == Goal::Refused; }
    bool hasPath() const;
    Vec3 velocity() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class NavigationSystem;

    enum class Goal { None, Pending, Moving, Arrived, Refused };
    enum Problem : uint8_t {
        kNoSystem = 1,
        kOffMesh = 2,
        kDestinationOffMesh = 4,
        kUnreachable = 8,
        kCrowdFull = 16,
        kBadValue = 32,
        kNoGround = 64,
    };

    // What the agent does now; a copy of the component starts afresh.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) = delete;

        NavigationSystem* system = nullptr;
        int32_t slot = -1;    // in the system's agent list
        int crowdIndex = -1;  // in the crowd, while on the mesh
        Goal goal = Goal::None;
        Vec3 destination{0};
        Vec3 target{0};   // the destination taken onto the mesh
        Vec3 written{0};  // ground position last given to the object
        Vec3 triedAt{0};  // where placing failed last
        bool triedOffMesh = false;
        bool paramsDirty = true;
        uint8_t logged = 0;  // problems already logged
    };

    Vec3 groundPosition() const;
    NavCrowd::AgentParams crowdParams(float maxRadius) const;
    template <class... Parts>
    void logOnce(Problem problem, const Parts&... parts) {
        if (run_.logged & problem) return;
        run_.logged |= problem;
        log("navigation agent '", object().name(), "': ", parts...);
    }

    float speed_ = 3.5f;
    float acceleration_ = 8;    // metres per second squared, speeding up and braking
    float angularSpeed_ = 360;  // degrees per second turning to face the way it goes
    float radius_ = 0.5f;
    float height_ = 2;
    float baseOffset_ = 0;  // height of the object's origin above the ground
    // Steers round other agents. Traffic keeping to its lanes turns it off: it then drives the
    // path it was given and meets no one (no one steers round it, nothing pushes it), at a
    // fraction of the cost of a step.
    bool avoidOthers_ = true;
    bool stopped_ = false;
    Runtime run_;
};

}  // namespace fw
