/*
 * Checks the scalar helpers for angles, wrapping, interpolation, comparison, damping and noise
 * against hand-worked values or bounds. Simple functions run through tables of two arguments and a
 * result. SmoothDamp is stepped frame by frame, with the caller keeping value and velocity between
 * calls, and PerlinNoise is sampled over a grid and judged by its range and statistics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

namespace Mathf = engine::Mathf;

namespace {
// The first two fields are passed in argument order.
struct Case2 {
    float a, b, expected;
};
}  // namespace

TEST(Mathf, DeltaAngleTakesTheShortWay) {
    // The difference is brought into half a turn either way: 0 to 190 is 190 - 360 = -170. Exactly
    // half a turn stays +180, and -720 is two whole turns, so 0.
    const Case2 cases[] = {{10, 30, 20}, {350, 10, 20}, {10, 350, -20}, {0, 190, -170},
                           {0, 180, 180}, {0, -720, 0},  {-170, 170, -20}};
    for (const Case2& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
}

TEST(Mathf, RepeatAndPingPongWrapNegativeTimesToo) {
    // Wrapping rounds down, not toward zero: -0.5 with length 2 gives -0.5 + 2 = 1.5, where
    // std::fmod would give -0.5.
    const Case2 repeat[] = {{2.5f, 2, 0.5f}, {-0.5f, 2, 1.5f}, {4, 2, 0}, {-2, 2, 0}, {725, 360, 5}};
    for (const Case2& c : repeat) EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.expected) << c.a;
    // With length 2 the full cycle is 4: time 3 is on the way back at 4 - 3 = 1, and 5 is 1 again.
    const Case2 pingPong[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const Case2& c : pingPong) EXPECT_FLOAT_EQ(Mathf::PingPong(c.a, c.b), c.expected) << c.a;
}

TEST(Mathf, InterpolationHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // A descending range works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);  // empty range: 0, not a division by zero
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 30), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5, -5, 2), 3);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0);
    // Zero counts as positive, so the result is never 0 here.
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    EXPECT_FLOAT_EQ(Mathf::Sign(-2), -1);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, std::numeric_limits<float>::denorm_min()));
    // The tolerance grows with the values: 0.5 at a million is a relative difference of 5e-7,
    // while 0.001 at 1 is far too much.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Tiny values still differ when one is twice the other, so a fixed tolerance such as 1e-6
    // would fail here.
    EXPECT_FALSE(Mathf::Approximately(1e-10f, 2e-10f));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershoot) {
    float value = 0, velocity = 0, previous = 0;
    // 300 frames of 1/60 s are 5 s, many times the smoothing time of 0.3 s, so the value has
    // settled by the end.
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 10);
        previous = value;
    }
    EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float value = 0, velocity = 0;
    // One second at a top speed of 2 covers about 2 units; the lower bound leaves room for the
    // speeding up.
    for (int frame = 0; frame < 60; ++frame) value = Mathf::SmoothDamp(value, 100, velocity, 0.1f, 1.0f / 60, 2);
    EXPECT_GT(value, 1.5f);
    EXPECT_LT(value, 2.1f);
}

TEST(Mathf, SmoothDampOnAPausedFrameStaysFinite) {
    // Time scale 0 gives a zero frame time; at the target that used to divide 0 by 0.
    float velocity = 0;
    float value = Mathf::SmoothDamp(5, 5, velocity, 0.3f, 0);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FLOAT_EQ(velocity, 0);
    // With a velocity in hand a zero frame time must still not move the value.
    velocity = 3;
    value = Mathf::SmoothDamp(4, 5, velocity, 0.3f, 0);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_FALSE(std::isnan(velocity));
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedNoise) {
    double sum = 0, sumSquares = 0;
    int count = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The steps do not divide 1, so the samples fall at varied places within the noise
            // cells, and y crosses zero.
            float x = -50 + i * 0.173f, y = -20 + j * 0.291f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0);
            ASSERT_LE(n, 1);
            // Continuous: a tiny step moves the value a tiny amount.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
            sum += n;
            sumSquares += double(n) * n;
            ++count;
        }
    }
    double mean = sum / count;
    // The variance is the mean of the squares minus the square of the mean.
    double spread = std::sqrt(sumSquares / count - mean * mean);
    EXPECT_NEAR(mean, 0.5, 0.05);
    EXPECT_GT(spread, 0.08);  // a real signal, not a constant
    // Gradient noise is zero on the lattice, mid-scale here.
    for (float p : {0.0f, 1.0f, -3.0f, 1000.0f}) EXPECT_FLOAT_EQ(Mathf::PerlinNoise(p, 7), 0.5f);
    // Not finite, or too large for an int cell index. The bounds also reject NaN, since a
    // comparison with NaN is false.
    for (float odd : {std::nanf(""), std::numeric_limits<float>::infinity(), 3e38f, -3e38f}) {
        float n = Mathf::PerlinNoise(odd, 0.5f);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 1);
    }
}
