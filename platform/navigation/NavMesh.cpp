/*
 * Bakes triangles into a tiled Detour navigation mesh and then answers nearest-point queries on
 * it. Bake lays a grid over the x and z bounds and calls BuildTile for each cell, which takes the
 * triangles through Recast's voxels, regions and contours to polygons packed as Detour data. The
 * mesh takes ownership of each tile it accepts, and the query object is attached only after the
 * tiles are in. TileConfig and the mesh parameters must describe the same grid, since Detour finds
 * a tile from a position by that grid.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr unsigned short kWalkable = 1;  // the one polygon flag: every polygon is walked by every agent
// Caps how many nodes one search can open; the pool is allocated when the query is initialised.
constexpr int kMaxQueryNodes = 2048;

// A stateless deleter with the free function as a template argument, so the early returns in
// BuildTile release whatever Recast objects exist by then.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Turns world units into voxel counts, rounding against the agent: height and radius go up, climb
// goes down. With cellHeight 0.25, a height of 1.8 becomes 8 voxels and a climb of 0.4 becomes 1.
rcConfig TileConfig(const NavMeshSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = int(std::floor(s.agentClimb / s.cellHeight));
    // The small subtraction keeps float noise from adding a cell: a quotient of 3.00001 gives 3,
    // not 4.
    c.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
    c.maxEdgeLen = int(12 / s.cellSize);
    c.maxSimplificationError = 1.3f;
    // Both areas count cells, so their world size follows cellSize: 64 cells of 0.25 cover 4
    // square units.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tileCells;
    // The margin lets erosion and region building near the tile's edge see the neighbour's
    // geometry, so adjoining tiles agree there. A radius of 2 cells gives a border of 5, and 64
    // tile cells then need a field 74 wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + 2 * c.borderSize;
    c.height = c.width;
    c.detailSampleDist = s.cellSize * 6;
    c.detailSampleMaxError = s.cellHeight;
    return c;
}

// One tile's polygons as Detour tile data (owned by the caller, freed by Detour once added), or null when the
// tile holds no walkable surface.
unsigned char* BuildTile(rcContext& context, const NavMeshGeometry& geometry, const std::vector<geometry::Aabb>& boxes,
                         const NavMeshSettings& settings, int tx, int tz, int* size) {
    rcConfig c = TileConfig(settings);
    const float side = float(c.tileSize) * c.cs;
    const float border = float(c.borderSize) * c.cs;
    const geometry::Aabb& all = geometry.bounds;
    // The tile's rectangle grown by the border. With a side of 16 and a border of 1.25, tx = 1
    // spans 14.75 to 33.25 from the minimum x. The y range is the same for each tile, so their
    // voxel heights line up.
    c.bmin[0] = all.min.x + float(tx) * side - border;
    c.bmin[1] = all.min.y;
    c.bmin[2] = all.min.z + float(tz) * side - border;
    c.bmax[0] = all.min.x + float(tx + 1) * side + border;
    c.bmax[1] = all.max.y;
    c.bmax[2] = all.min.z + float(tz + 1) * side + border;

    // The triangles that reach into the tile with its border, in input order.
    std::vector<int> triangles;
    for (std::size_t t = 0; t < boxes.size(); ++t) {
        const geometry::Aabb& b = boxes[t];
        // Touching counts as overlap. Height is not compared, because a tile spans the full y
        // range of the bounds.
        if (b.max.x < c.bmin[0] || b.min.x > c.bmax[0] || b.max.z < c.bmin[2] || b.min.z > c.bmax[2]) continue;
        triangles.insert(triangles.end(), geometry.triangles.begin() + std::ptrdiff_t(t * 3),
                         geometry.triangles.begin() + std::ptrdiff_t(t * 3 + 3));
    }
    if (triangles.empty()) return nullptr;
    // The whole vertex array is passed on, since the selected triangles keep their indices into
    // it.
    const int vertexCount = int(geometry.vertices.size() / 3);
    const int triangleCount = int(triangles.size() / 3);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
    // Triangles start as unwalkable and only those within the slope limit are marked. Steep ones
    // are still rasterized, so they block as walls.
    std::vector<unsigned char> areas(std::size_t(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, c.walkableSlopeAngle, geometry.vertices.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, triangles.data(), areas.data(),
                              triangleCount, *solid, c.walkableClimb))
        return nullptr;
    // The order matters: this filter can make spans walkable again, so the ledge and headroom
    // filters must run after it to have the last word.
    rcFilterLowHangingWalkableObstacles(&context, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, c.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, c.walkableHeight, c.walkableClimb, *solid, *compact))
        return nullptr;
    solid.reset();
    // Pulling the walkable area in by the agent's radius lets later queries treat the agent as a
    // point. It comes before the distance field and regions because both are built from the
    // remaining area.
    if (!rcErodeWalkableArea(&context, c.walkableRadius, *compact)) return nullptr;
    if (!rcBuildDistanceField(&context, *compact)) return nullptr;
    if (!rcBuildRegions(&context, *compact, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return nullptr;

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, c.maxSimplificationError, c.maxEdgeLen, *contours))
        return nullptr;
    // Nothing is left to walk on, for instance when erosion consumed a narrow surface.
    if (contours->nconts == 0) return nullptr;
    PolyMesh polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, c.maxVertsPerPoly, *polygons)) return nullptr;
    if (polygons->npolys == 0) return nullptr;
    // The detail mesh adds height samples, so points on a polygon follow the surface more closely
    // than its flat outline; it still needs the compact field.
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *polygons, *compact, c.detailSampleDist, c.detailSampleMaxError, *detail))
        return nullptr;
    // Detour's default filter passes only polygons with a matching flag, so one left at 0 would be
    // invisible to queries.
    for (int i = 0; i < polygons->npolys; ++i)
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;

    dtNavMeshCreateParams p{};
    p.verts = polygons->verts;
    p.vertCount = polygons->nverts;
    p.polys = polygons->polys;
    p.polyAreas = polygons->areas;
    p.polyFlags = polygons->flags;
    p.polyCount = polygons->npolys;
    p.nvp = polygons->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    // Detour expects world units here, so these come from settings and not from the voxel counts
    // in c.
    p.walkableHeight = settings.agentHeight;
    p.walkableRadius = settings.agentRadius;
    p.walkableClimb = settings.agentClimb;
    p.tileX = tx;
    // Detour's second tile axis is world z.
    p.tileY = tz;
    // Contour building has already trimmed the border from these bounds, so they describe the tile
    // proper.
    rcVcopy(p.bmin, polygons->bmin);
    rcVcopy(p.bmax, polygons->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&p, &data, size)) return nullptr;
    return data;
}

}  // namespace

NavMesh::NavMesh()
    : m_mesh(dtAllocNavMesh(), dtFreeNavMesh), m_query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery),
      m_filter(std::make_unique<dtQueryFilter>()) {}

// Defined where dtQueryFilter is a complete type, which unique_ptr needs to delete it.
NavMesh::~NavMesh() = default;

// Returns null for empty geometry, unusable settings, too many tiles, a failed initialisation or
// no tile added. A single tile that yields nothing is skipped and the bake goes on.
std::unique_ptr<NavMesh> NavMesh::Bake(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    // Written as !(x > 0) so that NaN is rejected along with zero and negative sizes.
    if (geometry.empty() || !(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileCells < 8) {
        if (!geometry.empty()) Log::Error("NavMesh: the voxel settings cannot bake a mesh");
        return nullptr;
    }
    const float side = float(settings.tileCells) * settings.cellSize;
    const geometry::Aabb& all = geometry.bounds;
    // Rounds up so the last partial tile is covered, with at least one for a flat extent: 40 units
    // at a side of 16 give 3 tiles.
    const int tilesX = std::max(1, int(std::ceil((all.max.x - all.min.x) / side)));
    const int tilesZ = std::max(1, int(std::ceil((all.max.z - all.min.z) / side)));
    // Detour splits a 32-bit polygon reference between the tile and the polygon within it.
    const int tileBits = std::min(int(std::bit_width(std::bit_ceil(unsigned(tilesX * tilesZ))) - 1), 14);
    // True only when the cap of 14 bits, 16384 tiles, was hit; otherwise the count was rounded up
    // to a power of two that fits.
    if (tilesX * tilesZ > (1 << tileBits)) {
        Log::Error("NavMesh: ", tilesX, " x ", tilesZ, " tiles are more than a mesh holds; make the tiles larger");
        return nullptr;
    }

    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->m_settings = settings;
    dtNavMeshParams params{};
    params.orig[0] = all.min.x;
    params.orig[1] = all.min.y;
    params.orig[2] = all.min.z;
    params.tileWidth = side;
    params.tileHeight = side;
    params.maxTiles = 1 << tileBits;
    // Tile and polygon share 22 bits, leaving 10 for the salt, the fewest Detour accepts. Nine
    // tiles take 4 bits, so each may hold 2^18 polygons; more tiles mean fewer polygons in each.
    params.maxPolys = 1 << (22 - tileBits);
    if (dtStatusFailed(mesh->m_mesh->init(&params))) return nullptr;

    // One box per triangle, computed once, so each tile can reject triangles without reading their
    // vertices again.
    std::vector<geometry::Aabb> boxes(geometry.triangleCount());
    for (std::size_t t = 0; t < boxes.size(); ++t) {
        const float* v = &geometry.vertices[std::size_t(geometry.triangles[t * 3]) * 3];
        geometry::Aabb b{{v[0], v[1], v[2]}, {v[0], v[1], v[2]}};
        for (int k = 1; k < 3; ++k) {
            const float* w = &geometry.vertices[std::size_t(geometry.triangles[t * 3 + std::size_t(k)]) * 3];
            b.min = {std::min(b.min.x, w[0]), std::min(b.min.y, w[1]), std::min(b.min.z, w[2])};
            b.max = {std::max(b.max.x, w[0]), std::max(b.max.y, w[1]), std::max(b.max.z, w[2])};
        }
        boxes[t] = b;
    }
    // False turns off Recast's logging and timers.
    rcContext context(false);
    for (int tz = 0; tz < tilesZ; ++tz) {
        for (int tx = 0; tx < tilesX; ++tx) {
            int size = 0;
            unsigned char* data = BuildTile(context, geometry, boxes, settings, tx, tz, &size);
            if (!data) continue;
            // On success the flag makes Detour free the buffer; on failure it still belongs to
            // this loop and must be freed here.
            if (dtStatusFailed(mesh->m_mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                continue;
            }
            ++mesh->m_tiles;
            // The buffer starts with its header and stays valid after addTile, which keeps it in
            // place.
            mesh->m_polygons += reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
        }
    }
    if (mesh->m_tiles == 0) return nullptr;
    if (dtStatusFailed(mesh->m_query->init(mesh->m_mesh.get(), kMaxQueryNodes))) return nullptr;
    return mesh;
}

// Looks in a box reaching searchExtents to each side of point: an extent of 2 around y = 5 covers
// 3 to 7. Either output may be null, and neither is written on failure.
bool NavMesh::NearestPoint(const Vector3& point, Vector3* onMesh, unsigned int* polygon) const {
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {m_settings.searchExtents.x, m_settings.searchExtents.y, m_settings.searchExtents.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // A search that finds no polygon still reports success, with ref left at 0, so both are
    // tested.
    if (dtStatusFailed(m_query->findNearestPoly(center, extents, m_filter.get(), &ref, nearest)) || !ref) return false;
    if (onMesh) *onMesh = {nearest[0], nearest[1], nearest[2]};
    if (polygon) *polygon = ref;
    return true;
}

// Mixes in each byte by xor and then multiplication, so order counts as well as content. The bytes
// include the links Detour wrote when joining neighbouring tiles.
std::uint64_t NavMesh::Fingerprint() const {
    std::uint64_t hash = 1469598103934665603ull;
    const dtNavMesh& mesh = *m_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots are rounded up to a power of two, so some can be empty: 9 tiles leave 7 of 16
        // unused.
        if (!tile || !tile->header || !tile->data) continue;
        for (int k = 0; k < tile->dataSize; ++k) hash = (hash ^ tile->data[k]) * 1099511628211ull;
    }
    return hash;
}

}  // namespace engine
