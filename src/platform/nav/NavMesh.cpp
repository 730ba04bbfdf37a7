/*
 * Holds a Detour mesh together with the query and filter used to search it. create() lays out an
 * empty grid of tiles, addTile() fills it, and nearest() searches what has been added so far.
 * Searches write to the one query's node pool, so they must not overlap across threads.
 */
#include "nav/NavMesh.h"

#include <DetourAlloc.h>

namespace fw {
namespace {

// Nodes the query may visit in one search: enough for a level-wide path on a farm's mesh.
constexpr int kQueryNodes = 4096;

}  // namespace

std::unique_ptr<NavMesh> NavMesh::create(const dtNavMeshParams& tiles, float heightBias,
                                         std::string& error) {
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->heightBias_ = heightBias;
    mesh->mesh_ = dtAllocNavMesh();
    mesh->query_ = dtAllocNavMeshQuery();
    if (!mesh->mesh_ || !mesh->query_) {
        error = "out of memory";
        return nullptr;
    }
    // From here on, an early return destroys the half-built NavMesh, whose destructor frees both
    // Detour objects.
    if (dtStatusFailed(mesh->mesh_->init(&tiles))) {
        error = "the level is too large for the navigation mesh's tiles";
        return nullptr;
    }
    if (dtStatusFailed(mesh->query_->init(mesh->mesh_, kQueryNodes))) {
        error = "Detour could not make a query for the mesh";
        return nullptr;
    }
    mesh->filter_.setIncludeFlags(kWalkFlag);
    mesh->filter_.setExcludeFlags(0);
    return mesh;
}

bool NavMesh::addTile(unsigned char* data, int size) {
    // On success the mesh owns the data and frees it with itself.
    if (dtStatusSucceed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) return true;
    // A refused tile still belongs to us, so callers must not touch data after either outcome.
    dtFree(data);
    return false;
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::optional<NavPoint> NavMesh::nearest(Vec3 p, Vec3 halfExtents) const {
    NavPoint out;
    // With a bias of 0.1, ground at 2.0 is searched at 2.1, and a hit at 2.1 returns as 2.0.
    p.y += heightBias_;
    float found[3] = {p.x, p.y, p.z};
    const dtStatus status =
        query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &out.polygon, found);
    // An empty box is no failure to Detour: it succeeds with polygon 0.
    if (dtStatusFailed(status) || out.polygon == 0) return std::nullopt;
    out.position = Vec3(found[0], found[1] - heightBias_, found[2]);
    return out;
}

int NavMesh::polygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Unfilled tile slots have no header.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace fw
