#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <string>

#include "scene/Math.h"

namespace fw {

// A point on the navigation mesh: where, and on which polygon.
struct NavPoint {
    Vec3 position{0};
    dtPolyRef polygon = 0;
};

// A built navigation mesh (Detour) with a query object for placing points on it.
class NavMesh {
  public:
    // Takes over tile data made by dtCreateNavMeshData; nullptr (and why) if Detour refuses it.
    // An empty mesh of tiles; heightBias: how far above the ground the mesh's surface lies
    // (see NavMeshBuilder). nullptr (and why) if Detour refuses the layout.
    static std::unique_ptr<NavMesh> create(const dtNavMeshParams& tiles, float heightBias,
                                           std::string& error);
    // Takes over one tile's data made by dtCreateNavMeshData (freed here if refused).
    bool addTile(unsigned char* data, int size);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Positions given and returned are on the ground; the mesh's surface itself lies
    // heightBias() above it, which NavCrowd takes into account too.
    // The nearest point of the mesh inside the box of halfExtents around p; nullopt if none.
    std::optional<NavPoint> nearest(Vec3 p, Vec3 halfExtents) const;
    int polygonCount() const;
    float heightBias() const { return heightBias_; }

    dtNavMesh& detour() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // Polygon flag of walkable ground: the only kind the query filter lets agents cross.
    static constexpr unsigned short kWalkFlag = 1;

  private:
    NavMesh() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    float heightBias_ = 0;
};

}  // namespace fw
