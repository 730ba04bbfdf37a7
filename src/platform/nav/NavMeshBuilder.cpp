#include "nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace fw {
namespace {

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Keeps Recast's last error line for the build's error message.
class RecastLog : public rcContext {
  public:
    RecastLog() : rcContext(true) { enableTimer(false); }
    std::string lastError;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

rcConfig levelConfig(const NavMeshSettings& s, const NavGeometry& ground) {
    rcConfig c;
    std::memset(&c, 0, sizeof c);
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlopeDegrees;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.maxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch;
    c.tileSize = std::max(static_cast<int>(s.tileSize / c.cs), 16);
    // Outline edges are split only by the tiles: a road keeps to a few long polygons, and an
    // agent walks every polygon of its corridor to find its next corners at each step.
    c.maxEdgeLen = c.tileSize;
    c.borderSize = c.walkableRadius + 3;
    rcCalcBounds(&ground.vertices[0].x, static_cast<int>(ground.vertices.size()), c.bmin, c.bmax);
    // Room below flat ground and above it for the agents' headroom. Recast rounds the ground
    // up to whole cells; starting the grid half a cell off makes that exactly half a cell for
    // ground at the lowest height (and at whole cells above it), which the mesh takes back.
    c.bmin[1] -= 1 + c.ch * 0.5f;
    c.bmax[1] += s.agentHeight + 1;
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// One tile's grid: its square of the level and a border around it, so that the clearance and
// the regions at its edges come out as they would in one piece.
rcConfig tileConfig(const rcConfig& level, int tx, int tz) {
    rcConfig c = level;
    const float side = static_cast<float>(level.tileSize) * level.cs;
    const float border = static_cast<float>(level.borderSize) * level.cs;
    c.width = c.height = level.tileSize + 2 * level.borderSize;
    c.bmin[0] = level.bmin[0] + static_cast<float>(tx) * side - border;
    c.bmin[2] = level.bmin[2] + static_cast<float>(tz) * side - border;
    c.bmax[0] = level.bmin[0] + static_cast<float>(tx + 1) * side + border;
    c.bmax[2] = level.bmin[2] + static_cast<float>(tz + 1) * side + border;
    return c;
}

bool settingsUsable(const NavMeshSettings& s, std::string& error) {
    const bool ok = s.cellSize >= 0.05f && s.cellHeight >= 0.01f && s.agentRadius >= 0 &&
                    s.agentHeight > 0 && s.maxClimb >= 0 && s.maxSlopeDegrees > 0 &&
                    s.maxSlopeDegrees < 90 && s.tileSize > 0;
    if (!ok) error = "navigation mesh settings out of range";
    return ok;
}

// The Recast pipeline up to the compact heightfield, with obstacles cut out and the
// clearance eroded away from every edge.
RecastPtr<rcCompactHeightfield> sampleGround(RecastLog& ctx, const rcConfig& c,
                                             const NavGeometry& ground) {
    const float* verts = &ground.vertices[0].x;
    const int nv = static_cast<int>(ground.vertices.size());
    const int nt = static_cast<int>(ground.triangles.size() / 3);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return nullptr;
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nv, ground.triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, ground.triangles.data(), areas.data(), nt, *solid,
                              c.walkableClimb))
        return nullptr;
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf))
        return nullptr;
    // Obstacles first, so the erosion keeps the clearance from them too.
    for (const NavGeometry::Obstacle& o : ground.obstacles)
        rcMarkConvexPolyArea(&ctx, &o.footprint[0].x, 4, o.bottom, o.top, RC_NULL_AREA, *chf);
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return nullptr;
    return chf;
}

struct Tile {
    int x = 0;
    int z = 0;
    unsigned char* data = nullptr;  // nullptr for a tile without walkable ground
    int size = 0;
    bool failed = false;
    std::string error;
};

bool makeTileData(const rcConfig& c, const rcPolyMesh& polys, const rcPolyMeshDetail& detail,
                  const NavMeshSettings& s, Tile& tile) {
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof p);
    p.verts = polys.verts;
    p.vertCount = polys.nverts;
    p.polys = polys.polys;
    p.polyAreas = polys.areas;
    p.polyFlags = polys.flags;
    p.polyCount = polys.npolys;
    p.nvp = polys.nvp;
    p.detailMeshes = detail.meshes;
    p.detailVerts = detail.verts;
    p.detailVertsCount = detail.nverts;
    p.detailTris = detail.tris;
    p.detailTriCount = detail.ntris;
    p.tileX = tile.x;
    p.tileY = tile.z;
    rcVcopy(p.bmin, polys.bmin);
    rcVcopy(p.bmax, polys.bmax);
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.maxClimb;
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    if (dtCreateNavMeshData(&p, &tile.data, &tile.size)) return true;
    tile.error = "a tile of the walkable ground makes more polygons than a tile holds";
    return false;
}

// Regions, contours, polygons and the height detail of one tile, made into Detour tile data.
bool buildTile(RecastLog& ctx, const rcConfig& level, const NavGeometry& ground,
               const NavMeshSettings& s, Tile& tile) {
    const rcConfig c = tileConfig(level, tile.x, tile.z);
    RecastPtr<rcCompactHeightfield> chf = sampleGround(ctx, c, ground);
    if (!chf) return false;
    // Monotone partitioning: no distance field, several times faster than watershed on a
    // level-sized grid; the long polygons it makes on open ground path just as well.
    if (!rcBuildRegionsMonotone(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea))
        return false;
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours))
        return false;
    if (contours->nconts == 0) return true;  // nothing walkable here
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *polys)) return false;
    if (polys->npolys == 0) return true;
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, c.detailSampleDist,
                                          c.detailSampleMaxError, *detail))
        return false;
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? NavMesh::kWalkFlag : 0;
    return makeTileData(c, *polys, *detail, s, tile);
}

// Builds every tile, on up to `threads` threads; each thread takes the next tile not yet done.
void buildTiles(std::vector<Tile>& tiles, const rcConfig& level, const NavGeometry& ground,
                const NavMeshSettings& s, int threads) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        RecastLog ctx;
        for (size_t i; (i = next++) < tiles.size();) {
            Tile& t = tiles[i];
            t.failed = !buildTile(ctx, level, ground, s, t);
            if (t.failed && t.error.empty()) t.error = "Recast failed: " + ctx.lastError;
        }
    };
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads, same result
        }
    }
    work();
    for (std::thread& t : pool) t.join();
}

int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Puts the built tiles into one mesh; frees them all when one failed.
std::unique_ptr<NavMesh> assemble(std::vector<Tile>& tiles, const rcConfig& level, int tileBits,
                                  std::string& error) {
    auto freeAll = [&] {
        for (Tile& t : tiles) dtFree(t.data);
    };
    for (const Tile& t : tiles) {
        if (!t.failed) continue;
        error = t.error;
        freeAll();
        return nullptr;
    }
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    rcVcopy(params.orig, level.bmin);
    params.tileWidth = params.tileHeight = static_cast<float>(level.tileSize) * level.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    std::unique_ptr<NavMesh> mesh = NavMesh::create(params, level.ch * 0.5f, error);
    if (!mesh) {
        freeAll();
        return nullptr;
    }
    int added = 0;
    for (Tile& t : tiles) {
        if (t.data) added += mesh->addTile(t.data, t.size);
        t.data = nullptr;
    }
    if (added == 0) {
        error = "no walkable ground is left once the agents' clearance is kept";
        return nullptr;
    }
    return mesh;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::build(const NavGeometry& ground) {
    error_.clear();
    if (ground.empty()) {
        error_ = "no walkable ground";
        return nullptr;
    }
    if (!settingsUsable(settings_, error_)) return nullptr;
    const rcConfig level = levelConfig(settings_, ground);
    const int tilesX = (level.width + level.tileSize - 1) / level.tileSize;
    const int tilesZ = (level.height + level.tileSize - 1) / level.tileSize;
    // Polygon references are 32 bits: tile, polygon and at least 10 bits of salt.
    const int tileBits = bitsFor(tilesX * tilesZ);
    if (tileBits > 14) {
        error_ = "the walkable ground is too large for the navigation mesh";
        return nullptr;
    }
    std::vector<Tile> tiles;
    tiles.reserve(static_cast<size_t>(tilesX * tilesZ));
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) tiles.push_back(Tile{x, z});
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    buildTiles(
        tiles, level, ground, settings_,
        std::clamp(std::min(settings_.buildThreads, machine), 1, static_cast<int>(tiles.size())));
    return assemble(tiles, level, tileBits, error_);
}

}  // namespace fw
