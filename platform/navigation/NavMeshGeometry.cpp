/*
 * Turns colliders that stand still into one indexed triangle list for baking a navigation mesh.
 * CollectStaticGeometry filters the colliders of active objects, turns their world shapes into
 * boxes or eight-sided prisms, and last lays a ground rectangle sized from the bounds gathered so
 * far. The shape builders append vertices, then grow the bounds, then append triangles by index;
 * the bounds need that order. Triangles are wound by a reference point behind them, so a builder
 * may list corners either way round. The fingerprint depends on the order in which shapes were
 * added.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// The walk starts at the object itself and climbs its parents, so a collider on a child of an
// agent is left out too; otherwise an agent would bake its own body into the mesh as an obstacle.
bool CarriedByAgent(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<NavMeshAgent>()) return true;
    return false;
}

bool IsStatic(const Collider& collider, const NavMeshSettings& settings) {
    if (!collider.isActiveAndEnabled() || collider.isTrigger) return false;
    if (!LayerMask::Contains(settings.layers, collider.gameObject().layer())) return false;
    // A collider without a body counts as static, and so does one on a kinematic body, baked where
    // it stands at the time of collection.
    if (const Rigidbody* body = collider.attachedRigidbody(); body && !body->isKinematic) return false;
    return !CarriedByAgent(collider.gameObject());
}

void AddShape(NavMeshGeometry& out, const geometry::Shape& shape) {
    if (shape.empty) return;
    if (shape.kind == geometry::Shape::Kind::Box) {
        out.AddBox(shape.center, shape.rotation, shape.half);
        return;
    }
    // A sphere or an upright capsule stands as a prism around its axis; a lying one as its bounding box, which
    // blocks a little more than the shape does.
    const Vector3 axis = shape.b - shape.a;
    if (std::abs(axis.x) < 1e-3f && std::abs(axis.z) < 1e-3f) {
        // The axis ends are sphere centres, so the radius is added at both: ends at heights 0.5
        // and 1.5 with radius 0.5 give a prism from 0 to 2.
        const float low = std::min(shape.a.y, shape.b.y) - shape.radius;
        const float high = std::max(shape.a.y, shape.b.y) + shape.radius;
        out.AddPrism({shape.a.x, low, shape.a.z}, shape.radius, high - low);
    } else {
        const geometry::Aabb& box = shape.bounds;
        out.AddBox((box.min + box.max) * 0.5f, Quaternion::Identity(), (box.max - box.min) * 0.5f);
    }
}

}  // namespace

int NavMeshGeometry::AddVertex(const Vector3& v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return int(vertices.size() / 3 - 1);
}

// Winds the triangle so that its normal points away from `inside`, which must lie behind the face.
// A triangle without area has a zero normal and keeps the order given.
void NavMeshGeometry::AddTriangle(int a, int b, int c, const Vector3& inside) {
    auto at = [&](int i) {
        const float* p = &vertices[std::size_t(i) * 3];
        return Vector3{p[0], p[1], p[2]};
    };
    const Vector3 normal = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    const Vector3 outward = (at(a) + at(b) + at(c)) / 3 - inside;
    if (Vector3::Dot(normal, outward) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
}

void NavMeshGeometry::Include(const geometry::Aabb& box) {
    // No triangles yet means this is the first shape, whose box replaces the initial bounds
    // instead of being merged with them. Callers must therefore include a shape before adding its
    // triangles.
    if (triangles.empty()) {
        bounds = box;
        return;
    }
    bounds.min = {std::min(bounds.min.x, box.min.x), std::min(bounds.min.y, box.min.y),
                  std::min(bounds.min.z, box.min.z)};
    bounds.max = {std::max(bounds.max.x, box.max.x), std::max(bounds.max.y, box.max.y),
                  std::max(bounds.max.z, box.max.z)};
}

void NavMeshGeometry::AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
    int corner[8];
    geometry::Aabb box{center, center};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 (binary
        // 101) is at +x, -y, +z.
        const Vector3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        const Vector3 p = center + rotation * local;
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
        corner[i] = AddVertex(p);
    }
    Include(box);
    // Each face by its four corners (the bit of its axis fixed).
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        AddTriangle(corner[f[0]], corner[f[1]], corner[f[2]], center);
        AddTriangle(corner[f[0]], corner[f[2]], corner[f[3]], center);
    }
}

void NavMeshGeometry::AddPrism(const Vector3& base, float radius, float height) {
    constexpr int kSides = 8;
    // The octagon's sides touch the circle from outside, so the prism blocks at least the round shape.
    const float reach = radius / std::cos(3.14159265f / kSides);
    const Vector3 inside = base + Vector3{0, height * 0.5f, 0};
    int low[kSides], high[kSides];
    for (int i = 0; i < kSides; ++i) {
        const float angle = 2 * 3.14159265f * float(i) / kSides;
        const Vector3 p = base + Vector3{reach * std::cos(angle), 0, reach * std::sin(angle)};
        low[i] = AddVertex(p);
        high[i] = AddVertex(p + Vector3{0, height, 0});
    }
    Include({base - Vector3{reach, 0, reach}, base + Vector3{reach, height, reach}});
    for (int i = 0; i < kSides; ++i) {
        const int j = (i + 1) % kSides;
        AddTriangle(low[i], low[j], high[j], inside);
        AddTriangle(low[i], high[j], high[i], inside);
    }
    // Both caps are fans from corner 0, six triangles each.
    for (int i = 1; i + 1 < kSides; ++i) {
        AddTriangle(low[0], low[i], low[i + 1], inside);
        AddTriangle(high[0], high[i], high[i + 1], inside);
    }
}

void NavMeshGeometry::AddGround(float height, float minX, float minZ, float maxX, float maxZ) {
    const int a = AddVertex({minX, height, minZ});
    const int b = AddVertex({maxX, height, minZ});
    const int c = AddVertex({maxX, height, maxZ});
    const int d = AddVertex({minX, height, maxZ});
    Include({{minX, height, minZ}, {maxX, height, maxZ}});
    // A point one unit under the ground makes both triangles face up: as listed their normals
    // point down, so AddTriangle swaps two corners.
    const Vector3 below{(minX + maxX) * 0.5f, height - 1, (minZ + maxZ) * 0.5f};
    AddTriangle(a, b, c, below);
    AddTriangle(a, c, d, below);
}

std::uint64_t NavMeshGeometry::Fingerprint() const {
    // FNV-1a over the exact bits of the input.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(vertices.data(), vertices.size() * sizeof(float));
    mix(triangles.data(), triangles.size() * sizeof(int));
    return hash;
}

NavMeshGeometry CollectStaticGeometry(const Engine& engine, const NavMeshSettings& settings) {
    NavMeshGeometry out;
    engine.ForEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (Collider* collider : object.GetComponents<Collider>())
            if (IsStatic(*collider, settings)) AddShape(out, collider->WorldShape());
    });
    // The floor's extent comes from the collected shapes, so without them there is no floor
    // either.
    if (out.empty()) return out;
    const PhysicsSystem* physics = engine.FindSystem<PhysicsSystem>();
    if (physics && physics->floorEnabled) {
        // With shapes from x = -5 to 15 and a margin of 10, the ground runs from -15 to 25.
        const float m = settings.floorMargin;
        const geometry::Aabb reach = out.bounds;
        out.AddGround(physics->floorHeight, reach.min.x - m, reach.min.z - m, reach.max.x + m, reach.max.z + m);
    }
    return out;
}

}  // namespace engine
