#include <gtest/gtest.h>

#include "bosses/BossFixture.h"

namespace boss_testing {
namespace {

using engine::Prefs;

TEST(BossScaling, BonusFallsByFourPerHunterLeft) {
    const int expected[] = {30, 26, 22, 18, 14, 10, 6};
    for (int left = 0; left <= 6; ++left) EXPECT_EQ(BaseBossAI::ScalingBonus(left), expected[left]) << left;
}

struct ScalingCase {
    int stored;  // -1: missing
    int health;
    int damage;
    int uninterrupted;
};

class BossStart : public BossFight, public testing::WithParamInterface<ScalingCase> {};

TEST_P(BossStart, ScalesByTheHuntersStillToCome) {
    const ScalingCase c = GetParam();
    if (c.stored >= 0) Prefs::SetInt("randomizedTotalLevel1BossesListCount", c.stored);
    Enter();
    BaseBossAI& boss = Boss("Fixture Boss", {0, 0, 20});
    Frames(2);
    EXPECT_EQ(boss.HealthController->maxHealth(), c.health);
    EXPECT_FLOAT_EQ(boss.HealthController->currentHealth(), float(c.health));
    EXPECT_EQ(boss.DamageValue, c.damage);
    EXPECT_EQ(boss.uninterruptedAttackDamageValue, c.uninterrupted);
    EXPECT_TRUE(boss.HealthController->isImmortal);
}

INSTANTIATE_TEST_SUITE_P(Counts, BossStart,
                         testing::Values(ScalingCase{-1, 1300, 19, 39}, ScalingCase{0, 1300, 19, 39},
                                         ScalingCase{1, 1260, 18, 37}, ScalingCase{2, 1220, 18, 36},
                                         ScalingCase{3, 1180, 17, 35}, ScalingCase{4, 1140, 17, 34},
                                         ScalingCase{5, 1100, 16, 33}, ScalingCase{6, 1060, 15, 31}));

}  // namespace
}  // namespace boss_testing
