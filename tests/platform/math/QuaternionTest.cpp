/*
 * Checks quaternion construction, conversion and blending mostly through their effect on
 * directions and the angle between rotations, because one rotation can have several component or
 * angle forms. Expected values come from single-axis rotations, whose result is known, or from
 * round trips. The cases fix the conventions callers depend on: degrees, forward along z, and yaw
 * of 90 turning forward to right. Degenerate input such as zero vectors, opposite directions and
 * gimbal lock must give a usable rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares each component by itself, so the tolerance is per axis and not a distance.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation, so rotations are compared by the angle between them.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float degrees = 0.01f) {
    EXPECT_LT(Quaternion::Angle(actual, expected), degrees)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// The dot product of a quaternion with itself is the sum of its squares; a rotation must have
// length 1.
float Length(const Quaternion& q) { return std::sqrt(Quaternion::Dot(q, q)); }

}  // namespace

TEST(Quaternion, EulerAppliesRollThenPitchThenYaw) {
    const Vector3 angles[] = {{30, 45, 60}, {-26.816f, -63.613f, 109.539f}, {133.207f, -90.001f, -170.17f},
                              {90, 10, 20}, {0, 0, 0}};
    for (const Vector3& e : angles) {
        // The rightmost factor acts on a vector first, so this reads roll about z, then pitch
        // about x, then yaw about y. Another order gives a different rotation as soon as two
        // angles are nonzero.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) * Quaternion::AngleAxis(e.x, Vector3::Right()) *
                              Quaternion::AngleAxis(e.z, Vector3::Forward());
        ExpectSameRotation(Quaternion::Euler(e), composed);
    }
}

TEST(Quaternion, EulerKnownDirections) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());  // positive pitch looks down
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3::Forward(), Vector3::Back());
}

TEST(Quaternion, ToEulerAnglesRoundTrip) {
    struct Case {
        Vector3 in, out;  // out in 0..360
    };
    // Angles come back reduced by whole turns: -190 becomes 170, -20 becomes 340, 400 becomes 40
    // and 720 becomes 0.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{15, -190, -20}, {15, 170, 340}},
        {{-10, -90, 20}, {350, 270, 20}},
        {{-34.671f, 21.923f, -71.574f}, {325.329f, 21.923f, 288.426f}},
        {{45, 400, 720}, {45, 40, 0}},
        // Pitch past 90 degrees is expressed the other way round: yaw and roll turn half a circle.
        {{100, 0, 0}, {80, 180, 180}},
    };
    for (const Case& c : cases) {
        Vector3 out = Quaternion::Euler(c.in).ToEulerAngles();
        ExpectNear(out, c.out, 2e-3f);
        // The range is half open: a full turn must be reported as 0, never as 360.
        for (float a : {out.x, out.y, out.z}) {
            EXPECT_GE(a, 0);
            EXPECT_LT(a, 360);
        }
    }
}

TEST(Quaternion, ToEulerAnglesAtGimbalLockKeepsTheRotation) {
    // At a pitch of 90 or -90 yaw and roll turn about the same axis, so only their combination is
    // left. The roll is reported as 0 and the yaw carries both: {90, 30, 40} comes back with yaw
    // 30 - 40 = -10, that is 350, and {-90, 30, 40} with 30 + 40 = 70.
    for (Vector3 e : {Vector3{90, 30, 40}, Vector3{-90, 30, 40}, Vector3{90, 0, 0}, Vector3{270, 200, -10}}) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.ToEulerAngles();
        EXPECT_NEAR(back.z, 0, 1e-3f);
        // The angles differ from the input, so the rotations are compared, with a wider tolerance
        // than usual.
        ExpectSameRotation(Quaternion::Euler(back), q, 0.05f);
    }
}

TEST(Quaternion, LookRotationPointsForwardKeepingUp) {
    // Lengths vary on purpose: only the direction may count. {0, 0, -3} is straight behind.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -3}, {1, 1, 1}, {-2, -5, 0.5f}, {0.3f, 0, 0.7f}};
    for (const Vector3& d : directions) {
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_NEAR(Length(q), 1, 1e-5f);
        ExpectNear(q * Vector3::Forward(), d.Normalized());
        // No roll: the rotated right axis stays level and the rotated up axis keeps pointing upward.
        EXPECT_NEAR((q * Vector3::Right()).y, 0, 1e-5f);
        // Without this an upside-down result would pass, as its right axis is level too.
        EXPECT_GT((q * Vector3::Up()).y, 0);
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    // A zero vector has no direction to look in, so the answer is no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Forward along up: there is no level right axis, but forward must still be honoured.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectNear(Quaternion::LookRotation({0, -2, 0}) * Vector3::Forward(), Vector3::Down());
    // A custom up vector is respected.
    Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    // The given up is already at right angles to forward, so it can be met in full.
    ExpectNear(rolled * Vector3::Up(), Vector3::Right());
}

TEST(Quaternion, SlerpFollowsTheShorterArc) {
    Quaternion a = Quaternion::AngleAxis(0, Vector3::Up());
    Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    ExpectSameRotation(Quaternion::Slerp(a, b, 0), a);
    ExpectSameRotation(Quaternion::Slerp(a, b, 1), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up()));
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::Up()));
    ExpectSameRotation(Quaternion::Slerp(a, b, 7), b);  // factor clamped: a large frame step lands on b
    // The unclamped form goes on past b: twice 90 degrees is 180.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(180, Vector3::Up()));
    // b written with the opposite sign is the same rotation: the blend must not go the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::Up()));
    // Halfway, a plain blend of components meets the arc's middle by symmetry, so Lerp can be held
    // to 45 degrees. At a quarter it would differ from Slerp.
    ExpectSameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::Up()), 0.05f);
    // Identical inputs do not divide by sin(0).
    Quaternion same = Quaternion::Slerp(b, b, 0.5f);
    EXPECT_FALSE(std::isnan(same.w));
    ExpectSameRotation(same, b);
}

TEST(Quaternion, RotateTowardsStepsAndStops) {
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::AngleAxis(90, Vector3::Up());
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::AngleAxis(30, Vector3::Up()));
    // The step of 120 is more than the 90 degrees left, so it ends on the target.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 120), to);
    // Nothing is left to turn, so the step must not be divided by a zero angle.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(30, Vector3::Up()), Quaternion::AngleAxis(100, Vector3::Up())),
                70, 1e-3f);
    // A small angle needs care: the cosine of its half, 0.005 degrees, rounds to 1 in a float, so
    // an arc cosine of the dot product would give 0 and miss this tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Right())), 0.01f,
                1e-4f);
    // 270 degrees one way is 90 the other, and the smaller one is the angle.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(270, Vector3::Right())), 90, 1e-3f);
}

TEST(Quaternion, FromToRotationMapsDirections) {
    struct Case {
        Vector3 from, to;
    };
    // The last three pairs are opposite, where the cross product is zero and gives no axis. Any
    // axis at right angles will do, so the test checks only where the direction lands. The pair
    // along y is there because up itself would not serve as that axis.
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {1, 1, 0}}, {{1, 2, 3}, {1, 2, 3}},
                          {{1, 0, 0}, {-1, 0, 0}}, {{0, 3, 0}, {0, -1, 0}}, {{1, 1, 0}, {-1, -1, 0}}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Length(q), 1, 1e-5f);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(Quaternion, AngleAxisAndInverse) {
    Quaternion q = Quaternion::AngleAxis(90, {0, 5, 0});  // axis length does not matter
    ExpectNear(q * Vector3::Forward(), Vector3::Right());
    // Rotating and then applying the inverse must restore the vector, length included.
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
    // Four zeros cannot be scaled to length 1, so they become the identity.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());
}
