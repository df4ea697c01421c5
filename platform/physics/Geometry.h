#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Shape maths of the physics layer, in world space. Every collider reduces to one of two convex shapes: a
// rounded segment (a sphere is one with both ends equal, a capsule one with distinct ends) or an oriented box.
namespace engine::geometry {

struct Aabb {
    Vector3 min, max;
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    Aabb Inflated(float by) const { return {min - Vector3{by, by, by}, max + Vector3{by, by, by}}; }
    void Translate(const Vector3& d) {
        min += d;
        max += d;
    }
};

struct Shape {
    enum class Kind { Rounded, Box };
    Kind kind = Kind::Rounded;
    // Rounded: the core segment and the radius around it.
    Vector3 a, b;
    float radius = 0;
    // Box: centre, orientation and half extents.
    Vector3 center;
    Quaternion rotation;
    Vector3 half;
    Aabb bounds;
    // No volume: a zero radius or box side, or a zero scale. Such a shape touches nothing.
    bool empty = false;

    void Translate(const Vector3& d);
};

Shape MakeRounded(const Vector3& a, const Vector3& b, float radius);
Shape MakeBox(const Vector3& center, const Quaternion& rotation, const Vector3& half);

// How far apart two shapes are: a positive separation is a gap, a negative one a penetration depth. The normal
// points from `second` towards `first` (the way to push `first` out); the point lies on `second`'s surface.
struct Contact {
    float separation = 0;
    Vector3 normal{0, 1, 0};
    Vector3 point;
};
Contact Between(const Shape& first, const Shape& second);

// Whether p lies inside or on the shape.
bool Contains(const Shape& shape, const Vector3& p);

struct Hit {
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};
// The first entry of a ray (unit direction) into a shape that does not hold its origin, within maxDistance.
bool Raycast(const Shape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, Hit& hit);
// The first touch of a sphere of the given radius swept along a unit direction; the shape must not overlap
// the sphere at its start. The point is where the sphere touches the shape.
bool SphereCast(const Shape& shape, const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                Hit& hit);

// The closest points of two segments (p on [a1, b1], q on [a2, b2]).
void ClosestPointsOfSegments(const Vector3& a1, const Vector3& b1, const Vector3& a2, const Vector3& b2, Vector3& p,
                             Vector3& q);

}  // namespace engine::geometry
