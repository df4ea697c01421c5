#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// A baked navigation mesh: Recast voxelises the static geometry tile by tile and Detour holds the polygons
// and answers the queries. The bake is a pure function of its geometry and settings, so the same level gives
// the same mesh, polygon for polygon, on every run.
class NavMesh {
public:
    // No mesh (null) when the geometry holds no walkable surface.
    static std::unique_ptr<NavMesh> Bake(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The point of the mesh nearest to `point` within the settings' search extents, and its polygon.
    bool NearestPoint(const Vector3& point, Vector3* onMesh, unsigned int* polygon = nullptr) const;

    int tileCount() const { return m_tiles; }
    int polygonCount() const { return m_polygons; }
    // A hash of every tile's data, for telling bakes apart.
    std::uint64_t Fingerprint() const;
    const NavMeshSettings& settings() const { return m_settings; }

    dtNavMeshQuery* query() const { return m_query.get(); }
    const dtQueryFilter* filter() const { return m_filter.get(); }

private:
    NavMesh();

    NavMeshSettings m_settings;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> m_mesh;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> m_query;
    std::unique_ptr<dtQueryFilter> m_filter;
    int m_tiles = 0;
    int m_polygons = 0;
};

}  // namespace engine
