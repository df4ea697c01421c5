#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/Random.h"

using engine::Quaternion;
using engine::Random;
using engine::Vector3;

namespace {

std::vector<float> Draws(Random& random) {
    std::vector<float> out;
    for (int i = 0; i < 16; ++i) {
        out.push_back(random.Value());
        out.push_back(float(random.Range(0, 1000)));
        out.push_back(random.Range(-5.0f, 5.0f));
    }
    Vector3 p = random.InsideUnitSphere();
    Quaternion q = random.Rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    return out;
}

}  // namespace

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    a.Seed(42);
    EXPECT_EQ(Draws(a), first);
}

TEST(Random, InstancesAreIndependent) {
    Random a(7), b(7);
    for (int i = 0; i < 5; ++i) Random::Default().Value();
    EXPECT_EQ(a.Value(), b.Value());
    EXPECT_EQ(&Random::Default(), &Random::Default());
}

TEST(Random, IntRangeExcludesTheUpperBound) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 3}, {-3, -1}, {5, 6}, {-1000, 1000}, {INT_MIN, INT_MAX}, {0, INT_MAX}};
    Random random(1);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Small ranges are covered entirely.
        if (std::int64_t(c.max) - c.min <= 3) {
            EXPECT_EQ(seen.size(), std::size_t(c.max - c.min));
        }
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, IntRangeIsUniform) {
    Random random(3);
    int counts[16] = {};
    const int draws = 160'000;
    for (int i = 0; i < draws; ++i) ++counts[random.Range(0, 16)];
    for (int n : counts) EXPECT_NEAR(n, draws / 16, 400);  // about 4 standard deviations
}

TEST(Random, FloatRangeIncludesBothBounds) {
    Random random(9);
    for (int i = 0; i < 10000; ++i) {
        float v = random.Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The ends themselves come out for the extreme draws, even where min + (max - min) rounds past max.
    random.Script({0, 1, 1, 0.5f});
    EXPECT_EQ(random.Range(2.0f, 3.0f), 2.0f);
    EXPECT_EQ(random.Range(2.0f, 3.0f), 3.0f);
    EXPECT_EQ(random.Range(0.1f, 0.7f), 0.7f);
    EXPECT_EQ(random.Range(10.0f, 0.0f), 5.0f);  // reversed bounds still lie between them
}

TEST(Random, ScriptedValuesComeFirstThenTheGenerator) {
    Random scripted(5), plain(5);
    scripted.Script({0.25f, 0.5f, 0.999f, 1.0f, 0.0f, 2.0f, -1.0f});
    EXPECT_EQ(scripted.ScriptedLeft(), 7u);
    EXPECT_EQ(scripted.Value(), 0.25f);
    EXPECT_EQ(scripted.Range(0, 4), 2);    // floor(0.5 * 4)
    EXPECT_EQ(scripted.Range(0, 4), 3);    // floor(0.999 * 4)
    EXPECT_EQ(scripted.Range(0, 4), 3);    // 1 maps to the last value, never to the excluded bound
    EXPECT_EQ(scripted.Range(10, 20), 10);
    EXPECT_EQ(scripted.Value(), 1.0f);     // out-of-range script values are clamped to [0, 1]
    EXPECT_EQ(scripted.Value(), 0.0f);
    EXPECT_EQ(scripted.ScriptedLeft(), 0u);
    // The script did not consume the generator.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(scripted.Value(), plain.Value());
    // An empty range draws nothing, scripted or not.
    scripted.Script({0.75f});
    EXPECT_EQ(scripted.Range(3, 3), 3);
    EXPECT_EQ(scripted.ScriptedLeft(), 1u);
    // Seeding restarts the generator but keeps what is scripted.
    scripted.Seed(5);
    EXPECT_EQ(scripted.Value(), 0.75f);
}

TEST(Random, SpherePointsAndRotations) {
    Random random(11);
    Vector3 sum;
    for (int i = 0; i < 5000; ++i) {
        Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(on.Magnitude(), 1, 1e-5f);
        ASSERT_LE(random.InsideUnitSphere().Magnitude(), 1 + 1e-6f);
        Quaternion q = random.Rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1, 1e-5f);
        sum += on;
    }
    // Uniform on the sphere: no direction preferred.
    EXPECT_LT((sum / 5000).Magnitude(), 0.05f);
}

TEST(Random, SpherePointsFollowTheScript) {
    Random random;
    random.Script({0.5f, 0.25f});  // z = 0, azimuth 90 degrees
    Vector3 on = random.OnUnitSphere();
    EXPECT_NEAR(on.x, 0, 1e-6f);
    EXPECT_NEAR(on.y, 1, 1e-6f);
    EXPECT_NEAR(on.z, 0, 1e-6f);
    random.Script({1.0f, 0.0f, 0.125f});  // z = 1, radius cbrt(1/8)
    Vector3 in = random.InsideUnitSphere();
    EXPECT_NEAR(in.z, 0.5f, 1e-6f);
    random.Script({0, 0, 0});
    Quaternion q = random.Rotation();
    EXPECT_NEAR(std::fabs(q.y), 1, 1e-6f);  // the half turn about y
}
