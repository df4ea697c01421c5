/*
 * Computes contacts, containment, ray hits and sphere sweeps for two kinds of world-space shape: a
 * rounded segment, which is a sphere when its ends coincide, and a rotated box. MakeRounded and
 * MakeBox build the shapes with their bounds and empty flag; the queries read neither, so a caller
 * tests them first. Between picks a routine by kind and returns a normal pointing from the second
 * shape to the first, with a negative separation for overlap. Raycast and SphereCast share the ray
 * routines, which need a direction of unit length, and fill the hit only on success.
 */
#include "platform/physics/Geometry.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine::geometry {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Min(const Vector3& a, const Vector3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(const Vector3& a, const Vector3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
float Component(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void SetComponent(Vector3& v, int i, float value) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value; }
Vector3 Axis(int i) { return i == 0 ? Vector3::Right() : (i == 1 ? Vector3::Up() : Vector3::Forward()); }
// Zero counts as positive, so a point on a box's middle plane still gets a full-length normal.
float SignOf(float f) { return f < 0 ? -1.0f : 1.0f; }

Vector3 ToLocal(const Shape& box, const Vector3& p) { return Quaternion::Inverse(box.rotation) * (p - box.center); }

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // A segment of almost no length is treated as the point a, which also avoids dividing by zero.
    if (len2 < 1e-12f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Signed distance from a point to a box (negative inside) and the outward direction of steepest growth.
float SignedDistanceToBox(const Shape& box, const Vector3& p, Vector3* worldNormal) {
    Vector3 l = ToLocal(box, p);
    // Per axis, how far the point lies beyond the face, negative when within it. With half (1, 1,
    // 1), the local point (2, 0, 0) gives (1, -1, -1): only x counts as outside and the distance
    // is 1.
    Vector3 q = Abs(l) - box.half;
    Vector3 outside = Max(q, Vector3::Zero());
    float outsideLength = outside.Magnitude();
    if (outsideLength > 0) {
        if (worldNormal) {
            Vector3 g{SignOf(l.x) * outside.x, SignOf(l.y) * outside.y, SignOf(l.z) * outside.z};
            *worldNormal = box.rotation * (g / outsideLength);
        }
        return outsideLength;
    }
    // Inside, the nearest face is the axis with the largest, least negative value. For (0.5, 0, 0)
    // in the same box that is x at -0.5; on a tie the earlier axis stays.
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (Component(q, i) > Component(q, axis)) axis = i;
    if (worldNormal) *worldNormal = box.rotation * (Axis(axis) * SignOf(Component(l, axis)));
    return Component(q, axis);
}

Vector3 ClosestPointInBox(const Shape& box, const Vector3& p) {
    Vector3 l = ToLocal(box, p);
    Vector3 c = Min(Max(l, -box.half), box.half);
    return box.center + box.rotation * c;
}

// The parameter in [0, 1] where a convex function of it is least (golden-section search).
template <class F>
float MinimiseConvex(F&& f) {
    // The square of this ratio equals one minus it, so after a cut one inner point lands where the
    // other is needed and only one new evaluation is made per round. Forty rounds shrink the
    // interval to about 4e-9, finer than a float resolves near 1.
    constexpr float kRatio = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 40; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = f(x1);
        } else if (f1 > f2) {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = f(x2);
        } else {
            // A flat stretch (a segment running inside a box): close in from both sides, so the middle of the
            // stretch is taken and its push direction does not depend on which end the search drifted to.
            lo = x1;
            hi = x2;
            x1 = hi - kRatio * (hi - lo);
            x2 = lo + kRatio * (hi - lo);
            f1 = f(x1);
            f2 = f(x2);
        }
    }
    float t = 0.5f * (lo + hi);
    float best = f(t);
    // The search closes in on an end without landing on it, so both ends are tried exactly. The
    // strict comparison keeps the inner result on a tie.
    if (float f0 = f(0.0f); f0 < best) {
        t = 0;
        best = f0;
    }
    if (f(1.0f) < best) t = 1;
    return t;
}

Contact RoundedVsRounded(const Shape& first, const Shape& second) {
    Vector3 p, q;
    ClosestPointsOfSegments(first.a, first.b, second.a, second.b, p, q);
    Vector3 d = p - q;
    float len = d.Magnitude();
    Contact c;
    // Where the segments cross or coincide there is no direction between them, so up is used to
    // keep the normal defined.
    c.normal = len > 1e-6f ? d / len : Vector3::Up();
    // Two spheres of radius 0.5 with centres 0.8 apart give -0.2, a penetration of 0.2.
    c.separation = len - first.radius - second.radius;
    c.point = q + c.normal * second.radius;
    return c;
}

Contact RoundedVsBox(const Shape& rounded, const Shape& box) {
    Vector3 p = rounded.a;
    // A sphere has one candidate point. For a longer segment, the signed distance to a convex box
    // is a convex function along it, which is what MinimiseConvex relies on; being signed, it also
    // finds the deepest point when the segment runs through the box.
    if ((rounded.b - rounded.a).SqrMagnitude() > 1e-12f) {
        float t = MinimiseConvex([&](float s) {
            return SignedDistanceToBox(box, Vector3::LerpUnclamped(rounded.a, rounded.b, s), nullptr);
        });
        p = Vector3::LerpUnclamped(rounded.a, rounded.b, t);
    }
    Contact c;
    float sd = SignedDistanceToBox(box, p, &c.normal);
    c.separation = sd - rounded.radius;
    // Lands on the box surface from either side: with the centre inside, sd is negative and the
    // step goes outward.
    c.point = p - c.normal * sd;
    return c;
}

// Separating axes of two boxes: the largest gap along any axis is the separation (a lower bound of the distance
// when apart, the least penetration when overlapping).
Contact BoxVsBox(const Shape& first, const Shape& second) {
    std::array<Vector3, 3> ax, bx;
    for (int i = 0; i < 3; ++i) {
        ax[std::size_t(i)] = first.rotation * Axis(i);
        bx[std::size_t(i)] = second.rotation * Axis(i);
    }
    const Vector3 t = first.center - second.center;
    float best = -kInf;
    Vector3 bestAxis = Vector3::Up();
    auto test = [&](Vector3 axis, float bias) {
        float len2 = axis.SqrMagnitude();
        // The cross product of near-parallel edges has no usable direction, and the face axes
        // already cover that case.
        if (len2 < 1e-6f) return;
        axis = axis / std::sqrt(len2);
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += Component(first.half, i) * std::fabs(Vector3::Dot(ax[std::size_t(i)], axis));
            rb += Component(second.half, i) * std::fabs(Vector3::Dot(bx[std::size_t(i)], axis));
        }
        float along = Vector3::Dot(t, axis);
        // Centre distance along the axis less both boxes' reach on it. Two boxes of half (1, 1, 1)
        // set 1.5 apart on x give -0.5 on x and -2 on y and z, so x wins with a penetration of
        // 0.5.
        float gap = std::fabs(along) - ra - rb;
        if (gap > best + bias) {
            best = gap;
            // The axis is flipped where needed so that it points from the second box to the first.
            bestAxis = along < 0 ? -axis : axis;
        }
    };
    for (auto& a : ax) test(a, 0);
    for (auto& b : bx) test(b, 0);
    // Edge axes only win by a clear margin, so resting boxes keep a face normal.
    for (auto& a : ax)
        for (auto& b : bx) test(Vector3::Cross(a, b), 1e-4f);
    Contact c;
    c.separation = best;
    c.normal = bestAxis;
    // One representative point, not a contact patch; when the first box's centre lies inside the
    // second, it is that centre itself.
    c.point = ClosestPointInBox(second, first.center);
    return c;
}

bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& center, float r, float& t, Vector3& normal) {
    Vector3 oc = o - center;
    float b = Vector3::Dot(oc, d);
    float c = oc.SqrMagnitude() - r * r;
    // Starting outside and heading away, the ray cannot meet the sphere.
    if (c > 0 && b > 0) return false;
    float h = b * b - c;
    if (h < 0) return false;
    // The quadratic has no leading coefficient because d is of unit length. A start inside makes
    // the nearer root negative, which is clamped to a hit at distance 0.
    t = std::max(0.0f, -b - std::sqrt(h));
    normal = r > 0 ? (o + d * t - center) / r : -d;
    return true;
}

// The side of a finite cylinder without its caps (the caps of a rounded segment are its end spheres).
bool RayCylinder(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t,
                 Vector3& normal) {
    Vector3 ba = b - a;
    float baba = ba.SqrMagnitude();
    if (baba < 1e-12f) return false;
    Vector3 oa = o - a;
    float bard = Vector3::Dot(ba, d);
    float baoa = Vector3::Dot(ba, oa);
    // k2, k1 and k0 are the ray-circle quadratic seen along the axis, each scaled by baba so that
    // the axis need not be normalised. For an axis from (0, 0, 0) to (0, 2, 0), r 1, and a ray
    // from (-3, 1, 0) along +x, they are 4, -12 and 32, h is 16 and the entry is at (12 - 4) / 4 =
    // 2.
    float k2 = baba - bard * bard;
    if (k2 < 1e-9f * baba) return false;  // along the axis: only the end spheres can be met
    float k1 = baba * Vector3::Dot(oa, d) - baoa * bard;
    float k0 = baba * oa.SqrMagnitude() - baoa * baoa - r * r * baba;
    float h = k1 * k1 - k2 * k0;
    if (h < 0) return false;
    float entry = (-k1 - std::sqrt(h)) / k2;
    if (entry < 0) return false;
    // Position along the axis, also scaled by baba: 0 at a, baba at b. Beyond either end the wall
    // does not exist and the end spheres decide.
    float y = baoa + entry * bard;
    if (y < 0 || y > baba) return false;
    t = entry;
    Vector3 radial = oa + d * entry - ba * (y / baba);
    float len = radial.Magnitude();
    normal = len > 0 ? radial / len : -d;
    return true;
}

bool RayRounded(const Vector3& o, const Vector3& d, const Vector3& a, const Vector3& b, float r, float& t,
                Vector3& normal) {
    // The nearest of both end spheres and the wall between them wins; infinity stands for no hit
    // so far.
    float best = kInf;
    Vector3 n;
    float ti;
    Vector3 ni;
    if (RaySphere(o, d, a, r, ti, ni) && ti < best) best = ti, n = ni;
    if ((b - a).SqrMagnitude() > 1e-12f) {
        if (RaySphere(o, d, b, r, ti, ni) && ti < best) best = ti, n = ni;
        if (RayCylinder(o, d, a, b, r, ti, ni) && ti < best) best = ti, n = ni;
    }
    if (best == kInf) return false;
    t = best;
    normal = n;
    return true;
}

bool RayBox(const Vector3& o, const Vector3& d, const Vector3& center, const Quaternion& rotation,
            const Vector3& half, float& t, Vector3& normal) {
    Quaternion inverse = Quaternion::Inverse(rotation);
    Vector3 lo = inverse * (o - center);
    Vector3 ld = inverse * d;
    float enter = -kInf, exit = kInf;
    int enterAxis = -1;
    float enterSign = 1;
    for (int i = 0; i < 3; ++i) {
        float oi = Component(lo, i), di = Component(ld, i), hi = Component(half, i);
        // Parallel to this pair of faces, the ray either misses outright or is not limited by
        // them; dividing by di must be avoided.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        float tn = std::min(t1, t2), tf = std::max(t1, t2);
        // The latest entry over the three axes is where the ray gets into the box, so that face
        // gives the normal, turned against the travel. From x = -3 along +x with half 1, the entry
        // is at 2, the exit at 4 and the sign -1.
        if (tn > enter) {
            enter = tn;
            enterAxis = i;
            enterSign = di > 0 ? -1.0f : 1.0f;
        }
        exit = std::min(exit, tf);
    }
    // Leaving one pair of faces before entering another is a miss. A start inside has its entry
    // behind it and gives no hit either.
    if (enterAxis < 0 || enter > exit || enter < 0) return false;
    t = enter;
    normal = rotation * (Axis(enterAxis) * enterSign);
    return true;
}

}  // namespace

// Moves each world position the shape holds, bounds included, so a moved shape need not be
// rebuilt; rotation and sizes are unaffected.
void Shape::Translate(const Vector3& d) {
    a += d;
    b += d;
    center += d;
    bounds.Translate(d);
}

Shape MakeRounded(const Vector3& a, const Vector3& b, float radius) {
    Shape s;
    s.kind = Shape::Kind::Rounded;
    s.a = a;
    s.b = b;
    s.radius = radius;
    s.center = (a + b) * 0.5f;
    // Written as a negation so that a NaN radius also counts as empty.
    s.empty = !(radius > 0) || !std::isfinite(radius);
    Vector3 r{radius, radius, radius};
    s.bounds = {Min(a, b) - r, Max(a, b) + r};
    return s;
}

Shape MakeBox(const Vector3& center, const Quaternion& rotation, const Vector3& half) {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = s.a = s.b = center;
    s.rotation = rotation;
    s.half = half;
    s.empty = !(half.x > 0 && half.y > 0 && half.z > 0) || !std::isfinite(half.x + half.y + half.z);
    // Sums each rotated axis's reach along the world axes, giving the tightest upright box. Half
    // (2, 1, 1) turned 90 degrees about the vertical gives extents (1, 1, 2).
    Vector3 extent = Abs(rotation * Vector3::Right()) * half.x + Abs(rotation * Vector3::Up()) * half.y +
                     Abs(rotation * Vector3::Forward()) * half.z;
    s.bounds = {center - extent, center + extent};
    return s;
}

Contact Between(const Shape& first, const Shape& second) {
    using K = Shape::Kind;
    if (first.kind == K::Rounded && second.kind == K::Rounded) return RoundedVsRounded(first, second);
    if (first.kind == K::Rounded) return RoundedVsBox(first, second);
    if (second.kind == K::Rounded) {
        // RoundedVsBox wants the rounded shape first, so the arguments are swapped and the result
        // is turned back to keep the normal pointing from second to first.
        Contact c = RoundedVsBox(second, first);
        // c.point is on the box (first); the second's surface lies the separation further along the normal.
        return {c.separation, -c.normal, c.point + c.normal * c.separation};
    }
    return BoxVsBox(first, second);
}

bool Contains(const Shape& shape, const Vector3& p) {
    if (shape.kind == Shape::Kind::Rounded)
        return (p - ClosestOnSegment(shape.a, shape.b, p)).SqrMagnitude() <= shape.radius * shape.radius;
    Vector3 l = ToLocal(shape, p);
    // Rotating into the box's frame rounds a little; the slack keeps points on a face counted as
    // inside.
    constexpr float kSlack = 1e-5f;
    return std::fabs(l.x) <= shape.half.x + kSlack && std::fabs(l.y) <= shape.half.y + kSlack &&
           std::fabs(l.z) <= shape.half.z + kSlack;
}

bool Raycast(const Shape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, Hit& hit) {
    float t;
    Vector3 n;
    bool met = shape.kind == Shape::Kind::Rounded
                   ? RayRounded(origin, direction, shape.a, shape.b, shape.radius, t, n)
                   : RayBox(origin, direction, shape.center, shape.rotation, shape.half, t, n);
    if (!met || t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = n;
    return true;
}

bool SphereCast(const Shape& shape, const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                Hit& hit) {
    float best = kInf;
    Vector3 normal;
    float t;
    Vector3 n;
    if (shape.kind == Shape::Kind::Rounded) {
        // Sweeping a sphere is the same as casting its centre against the target grown by the
        // sphere's radius; for a rounded segment that only means a larger radius.
        if (RayRounded(origin, direction, shape.a, shape.b, shape.radius + radius, t, n)) best = t, normal = n;
    } else {
        // The box grown by the sphere is the union of the box grown along each axis alone and a rounded
        // segment of the sphere's radius on each of its twelve edges.
        for (int i = 0; i < 3; ++i) {
            Vector3 grown = shape.half;
            SetComponent(grown, i, Component(grown, i) + radius);
            if (RayBox(origin, direction, shape.center, shape.rotation, grown, t, n) && t < best) best = t, normal = n;
        }
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3, k = (i + 2) % 3;
            // The two bits of corner pick the signs on the other two axes. With i = 0, corner 2 is
            // the edge along x at -half.y and +half.z.
            for (int corner = 0; corner < 4; ++corner) {
                Vector3 e0, e1;
                float sj = (corner & 1) ? 1.0f : -1.0f, sk = (corner & 2) ? 1.0f : -1.0f;
                SetComponent(e0, i, -Component(shape.half, i));
                SetComponent(e1, i, Component(shape.half, i));
                SetComponent(e0, j, sj * Component(shape.half, j));
                SetComponent(e1, j, sj * Component(shape.half, j));
                SetComponent(e0, k, sk * Component(shape.half, k));
                SetComponent(e1, k, sk * Component(shape.half, k));
                Vector3 w0 = shape.center + shape.rotation * e0, w1 = shape.center + shape.rotation * e1;
                if (RayRounded(origin, direction, w0, w1, radius, t, n) && t < best) best = t, normal = n;
            }
        }
    }
    if (best == kInf || best > maxDistance) return false;
    hit.distance = best;
    hit.normal = normal;
    // At the hit, the ray's end is the sphere's centre; stepping back by the radius against the
    // normal gives the touching point on the target.
    hit.point = origin + direction * best - normal * radius;
    return true;
}

void ClosestPointsOfSegments(const Vector3& a1, const Vector3& b1, const Vector3& a2, const Vector3& b2, Vector3& p,
                             Vector3& q) {
    constexpr float kEps = 1e-12f;
    Vector3 d1 = b1 - a1, d2 = b2 - a2, r = a1 - a2;
    float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    // Near-zero squared lengths mark segments that are really points, as spheres are; each case
    // avoids dividing by the length that vanished.
    if (a <= kEps && e <= kEps) {
        s = t = 0;
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // The closest point of the first segment to the second's infinite line. Parallel
            // segments have no single answer, so s starts at 0 and t follows from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, the earlier s no longer fits and is solved again for
            // that end. For (0, 0, 0)-(2, 0, 0) against (3, 1, 0)-(3, 3, 0), t comes out as -0.5
            // and becomes 0, s is 1, and the pair is (2, 0, 0) and (3, 1, 0).
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    p = a1 + d1 * s;
    q = a2 + d2 * t;
}

}  // namespace engine::geometry
