#pragma once

#include <cmath>

#include "platform/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }

    // Rotates a vector.
    constexpr Vector3 operator*(const Vector3& v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    constexpr bool operator==(const Quaternion& o) const = default;

    // The inverse of a unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Unit length; identity for a (nearly) zero quaternion, which is never a rotation.
    static Quaternion Normalize(const Quaternion& q) {
        float m = std::sqrt(Dot(q, q));
        return m < 1e-5f ? Identity() : Quaternion{q.x / m, q.y / m, q.z / m, q.w / m};
    }
    Quaternion Normalized() const { return Normalize(*this); }

    // Degrees about x, y and z, applied z first, then x, then y: Euler(x, y, z) = yaw(y) * pitch(x) * roll(z).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The angles Euler() takes back, each in 0..360. At straight up/down pitch the roll folds into the yaw.
    Vector3 ToEulerAngles() const;

    // Degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Turns the forward axis (0, 0, 1) onto forward with the up axis as close to up as it can be. Identity for a
    // zero forward; when forward is parallel to up, the shortest turn from (0, 0, 1) is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // The shortest rotation taking the direction from onto the direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Interpolations along the shorter arc; t is clamped to 0..1 except in the unclamped form.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns from toward to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // Angle in degrees (0..180) of the rotation that takes a onto b.
    static float Angle(const Quaternion& a, const Quaternion& b);
};

}  // namespace engine
