/*
 * Checks angles, stepping, clamping, interpolation and projection of the vector types with small
 * numbers, mostly 3-4-5 triangles, that can be worked by hand. Besides ordinary input, the cases
 * cover zero vectors and targets already reached, where a careless division by a length would give
 * NaN.
 */
#include <gtest/gtest.h>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Vector3, AngleAndSignedAngle) {
    struct Case {
        Vector3 from, to;
        // The sign is for a turn about the up axis: forward to right is positive.
        float angle, signedAboutUp;
    };
    // Only direction matters, so parallel vectors of lengths 5 and 0.5 give 0. Exactly opposite
    // ones have no turning side and count as +180.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90, 90},
        {Vector3::Forward(), Vector3::Left(), 90, -90},
        {Vector3::Forward(), Vector3::Back(), 180, 180},
        {Vector3::Forward(), {1, 0, 1}, 45, 45},
        {{0, 0, 5}, {0, 0, 0.5f}, 0, 0},
        // Degenerate directions give 0, never NaN: the game takes such a target without the angle test.
        {Vector3::Zero(), Vector3::Right(), 0, 0},
        {{1e-8f, 0, 0}, {0, 0, 1e-8f}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.to.x << "," << c.to.z;
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::Up()), c.signedAboutUp, 1e-3f);
    }
}

TEST(Vector3, MoveTowardsLandsOnTargetWithoutOvershoot) {
    Vector3 target{3, 0, 4};
    // The target is 5 away, so a step of 1 covers a fifth of it: 3/5 and 4/5.
    ExpectNear(Vector3::MoveTowards(Vector3::Zero(), target, 1), {0.6f, 0, 0.8f});
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 5), target);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 100), target);
    // The distance here is 0, which the step must not be divided by.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1), target);
}

TEST(Vector3, ClampMagnitudeOnlyShortens) {
    ExpectNear(Vector3::ClampMagnitude({0, 10, 0}, 2), {0, 2, 0});
    // A vector already within the limit is not stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
}

TEST(Vector3, LerpClampsFactor) {
    Vector3 a{0, 0, 0}, b{10, 20, 30};
    ExpectNear(Vector3::Lerp(a, b, 0.5f), {5, 10, 15});
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    // Without the clamp a factor of 2 goes as far again beyond b.
    ExpectNear(Vector3::LerpUnclamped(a, b, 2), {20, 40, 60});
}

TEST(Vector3, ProjectionsSplitAVector) {
    Vector3 v{3, 4, 5};
    Vector3 normal{0, 2, 0};  // not unit length on purpose
    // The dot product 8 over the squared length 4 gives 2 times the normal, so 4 along y. Dividing
    // by the length alone would give 8.
    ExpectNear(Vector3::Project(v, normal), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane(v, normal), {3, 0, 5});
    ExpectNear(Vector3::Project(v, normal) + Vector3::ProjectOnPlane(v, normal), v);
    // A zero normal projects to nothing and leaves the plane projection alone.
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Zero()), v);
}

TEST(Vector3, PlanarDistanceIgnoresHeight) {
    // Only x and z count, so 3 and 4 give 5 despite a height difference of 107.
    EXPECT_FLOAT_EQ(Vector3::PlanarDistance({0, 100, 0}, {3, -7, 4}), 5);
    EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {3, 0, 4}), 5);
}

TEST(Vector2, OperationsAndDistance) {
    Vector2 a{1, 2}, b{4, 6};
    EXPECT_EQ(a + b, Vector2(5, 8));
    EXPECT_EQ(b - a, Vector2(3, 4));
    EXPECT_EQ(2.0f * a, Vector2(2, 4));
    EXPECT_FLOAT_EQ(Vector2::Distance(a, b), 5);
    EXPECT_FLOAT_EQ(Vector2::Dot(a, b), 16);
    // Normalizing a zero vector returns zero, so callers need no length test first.
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
}
