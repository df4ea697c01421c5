#include <gtest/gtest.h>

#include "platform/math/AnimationCurve.h"

using engine::AnimationCurve;

TEST(AnimationCurve, EaseInOutIsFlatAtBothEndsAndHalfWayInTheMiddle) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 1, 1, 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // Slow at the start: a tenth of the way in it has lost far less than a tenth.
    EXPECT_GT(curve.Evaluate(0.1f), 0.95f);
    EXPECT_LT(curve.Evaluate(0.9f), 0.05f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeysAndReadsZeroWithoutKeys) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 1, 2, 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 3);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, FollowsItsTangentsBetweenThreeKeys) {
    // A straight line written with matching tangents stays straight through the middle key.
    const AnimationCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 3, 1, 1}});
    EXPECT_NEAR(line.Evaluate(0.25f), 0.25f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(2), 2, 1e-6f);
}
