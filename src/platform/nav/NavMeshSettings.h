#pragma once

#include "scene/Math.h"

namespace fw {

// How the navigation mesh is built from the walkable ground and how agents are placed on it.
// One set per game: cars and walkers share one mesh, so the clearance is the widest agent's.
struct NavMeshSettings {
    float cellSize = 0.3f;       // metres: the ground is sampled on a grid this fine
    float cellHeight = 0.1f;     // metres, vertically; mesh heights are good to half this
    float agentRadius = 0.5f;    // clearance kept from the ground's edges and from obstacles
    float agentHeight = 2.0f;    // headroom an agent needs
    float maxClimb = 0.4f;       // highest step an agent walks up
    float maxSlopeDegrees = 45;  // steepest ground still walkable
    float tileSize = 48;         // metres: the mesh is built in square tiles, in parallel
    int buildThreads = 8;        // at most this many (and no more than the machine has)
    // How far a position or destination may lie from the mesh and still be taken onto it.
    Vec3 searchExtents{2, 4, 2};
    int maxAgents = 256;  // agents of each kind moving at once; more are logged and stand still
    float maxAgentRadius = 2;  // larger agent radii are clamped to this
};

}  // namespace fw
