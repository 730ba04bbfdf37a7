#pragma once

#include <memory>
#include <vector>

#include "nav/NavMesh.h"
#include "scene/Math.h"

class dtCrowd;

namespace fw {

// The agents moving on one navigation mesh, stepped together: paths, steering, avoiding each
// other. Agents that avoid others are DetourCrowd's; traffic in its lanes (avoidOthers off)
// drives its path corridor directly, which costs a fraction of a crowd agent's step. Agents
// are known by index; the crowd holds no scene objects.
class NavCrowd {
  public:
    struct AgentParams {
        float radius = 0.5f;
        float height = 2;
        float maxSpeed = 3.5f;
        float acceleration = 8;
        // Steers round the other agents near it and is pushed apart from those it touches.
        // Off (traffic in lanes, which never meets head on), it drives the path it was given
        // as found and meets no one: it steers round no one, no one steers round it, nothing
        // pushes it. Chosen when the agent is added.
        bool avoidOthers = true;
    };
    enum class PathState { None, Pending, Ready };

    NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool valid() const { return crowd_ != nullptr; }

    // An agent standing at a point of the mesh; -1 when the crowd is full.
    int add(const NavPoint& at, const AgentParams& params);
    void remove(int agent);
    void setParams(int agent, const AgentParams& params);
    // Asks for a path to the target; it is found in the next updates (at once for traffic).
    bool requestTarget(int agent, const NavPoint& target);
    // Forgets the target and stands still at once.
    void clearTarget(int agent);
    // Takes all speed away now (steering still holds the target).
    void halt(int agent);

    void update(float dt);

    Vec3 position(int agent) const;
    Vec3 velocity(int agent) const;
    PathState pathState(int agent) const;
    // The path found ends short of the target: the target cannot be reached.
    bool partial(int agent) const;
    // Along the path from the agent to its end; meaningful once the path is Ready.
    float pathLength(int agent) const;
    // The straight-line distance to the path's end when it is among the next corners.
    bool endInSight(int agent, float& distance) const;

  private:
    struct Lane;

    // Traffic agents have the indices from maxAgents_ up.
    Lane* lane(int agent) const;
    void drive(Lane& car, float dt);

    const NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    int maxAgents_ = 0;
    std::vector<std::unique_ptr<Lane>> lanes_;
};

}  // namespace fw
