#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/physics/Geometry.h"

namespace engine {

class Engine;

// The triangles a navigation mesh is baked from, in world space, each wound so that its normal points out of
// its solid.
struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    geometry::Aabb bounds;

    bool empty() const { return triangles.empty(); }
    std::size_t triangleCount() const { return triangles.size() / 3; }

    void AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& half);
    // An upright octagonal prism around a vertical axis: spheres and standing capsules.
    void AddPrism(const Vector3& base, float radius, float height);
    // A horizontal rectangle facing up.
    void AddGround(float height, float minX, float minZ, float maxX, float maxZ);
    // Identifies the input, so that an unchanged level is not baked again.
    std::uint64_t Fingerprint() const;

private:
    int AddVertex(const Vector3& v);
    // Adds the triangle turned so that its normal points away from `inside`.
    void AddTriangle(int a, int b, int c, const Vector3& inside);
    void Include(const geometry::Aabb& box);
};

// The static geometry of the loaded scenes: enabled solid colliders on active objects, on the settings' layers,
// not moved by a dynamic body and not carried by a navigation agent; with the physics floor under them when it
// is on. Visited in hierarchy order, so the same scenes give the same triangles in the same order.
NavMeshGeometry CollectStaticGeometry(const Engine& engine, const NavMeshSettings& settings);

}  // namespace engine
