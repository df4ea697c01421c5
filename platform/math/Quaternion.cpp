#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Compositions are done in double so that chains such as Euler -> ToEulerAngles lose nothing visible.
struct Quatd {
    double x, y, z, w;

    Quatd operator*(const Quatd& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Quaternion ToFloat() const {
        double m = std::sqrt(x * x + y * y + z * z + w * w);
        if (m < 1e-12) return Quaternion::Identity();
        return {float(x / m), float(y / m), float(z / m), float(w / m)};
    }
};

Quatd ToDouble(const Quaternion& q) {
    double m = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (m < 1e-12) return {0, 0, 0, 1};
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    float result = float(wrapped);
    // A value a hair below 360 rounds up to 360 in float; that is the same angle as 0.
    return result >= 360.0f ? 0.0f : result;
}

// Rotation matrix (columns are the images of the x, y and z axes) to quaternion, picking the largest
// diagonal term so the division never goes near zero.
Quaternion FromMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                      double m21, double m22) {
    double trace = m00 + m11 + m22;
    Quatd q;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return q.ToFloat();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    double hx = x * kDegToRad / 2, hy = y * kDegToRad / 2, hz = z * kDegToRad / 2;
    Quatd yaw{0, std::sin(hy), 0, std::cos(hy)};
    Quatd pitch{std::sin(hx), 0, 0, std::cos(hx)};
    Quatd roll{0, 0, std::sin(hz), std::cos(hz)};
    return (yaw * pitch * roll).ToFloat();
}

Vector3 Quaternion::ToEulerAngles() const {
    // With R = Ry(y) Rx(x) Rz(z): R12 = -sin x, R02 / R22 = tan y, R10 / R11 = tan z.
    Quatd q = ToDouble(*this);
    double m12 = 2 * (q.y * q.z - q.w * q.x);
    double sinX = std::clamp(-m12, -1.0, 1.0);
    double ex = std::asin(sinX);
    double ey, ez;
    if (std::fabs(sinX) < 1.0 - 1e-6) {
        ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, so roll is folded into yaw.
        ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        ez = 0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    double ax = axis.x, ay = axis.y, az = axis.z;
    double length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length < 1e-9) return Identity();
    double half = degrees * kDegToRad / 2;
    double s = std::sin(half) / length;
    return Quatd{ax * s, ay * s, az * s, std::cos(half)}.ToFloat();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    double fx = forward.x, fy = forward.y, fz = forward.z;
    double fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    if (fl < 1e-9) return Identity();
    fx /= fl, fy /= fl, fz /= fl;
    // right = up x forward
    double rx = up.y * fz - up.z * fy, ry = up.z * fx - up.x * fz, rz = up.x * fy - up.y * fx;
    double rl = std::sqrt(rx * rx + ry * ry + rz * rz);
    if (rl < 1e-9) return FromToRotation(Vector3::Forward(), forward);
    rx /= rl, ry /= rl, rz /= rl;
    // up' = forward x right
    double ux = fy * rz - fz * ry, uy = fz * rx - fx * rz, uz = fx * ry - fy * rx;
    return FromMatrix(rx, ux, fx, ry, uy, fy, rz, uz, fz);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    double ax = from.x, ay = from.y, az = from.z, bx = to.x, by = to.y, bz = to.z;
    double al = std::sqrt(ax * ax + ay * ay + az * az), bl = std::sqrt(bx * bx + by * by + bz * bz);
    if (al < 1e-9 || bl < 1e-9) return Identity();
    ax /= al, ay /= al, az /= al, bx /= bl, by /= bl, bz /= bl;
    double d = ax * bx + ay * by + az * bz;
    if (d < -1.0 + 1e-12) {
        // Opposite directions: any axis perpendicular to from gives a half turn.
        double px = 0, py = -az, pz = ay;  // (1, 0, 0) x from
        if (py * py + pz * pz < 1e-12) px = az, py = 0, pz = -ax;  // (0, 1, 0) x from
        return Quatd{px, py, pz, 0}.ToFloat();
    }
    // Half-way quaternion: (a x b, 1 + a . b) normalised is the rotation by the angle between them.
    return Quatd{ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1 + d}.ToFloat();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quatd qa = ToDouble(a), qb = ToDouble(b);
    double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (d < 0) {
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        d = -d;
    }
    double wa, wb;
    if (d > 1.0 - 1e-9) {
        // Nearly the same rotation: sin(theta) is too small to divide by, and the arc is a straight line.
        wa = 1 - t;
        wb = t;
    } else {
        double theta = std::acos(d);
        double s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quatd{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb}
        .ToFloat();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    double u = std::clamp(t, 0.0f, 1.0f);
    double sign = Dot(a, b) < 0 ? -1.0 : 1.0;
    return Quatd{a.x * (1 - u) + sign * b.x * u, a.y * (1 - u) + sign * b.y * u, a.z * (1 - u) + sign * b.z * u,
                 a.w * (1 - u) + sign * b.w * u}
        .ToFloat();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // 2 atan2(|v|, |w|) of a^-1 b stays accurate for tiny angles, where acos of the dot product does not.
    Quatd qa = ToDouble(a), qb = ToDouble(b);
    Quatd r = Quatd{-qa.x, -qa.y, -qa.z, qa.w} * qb;
    double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return float(2 * std::atan2(v, std::fabs(r.w)) * kRadToDeg);
}

}  // namespace engine
