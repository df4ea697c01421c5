/*
 * Drives the two health bars of the level HUD, the player's own and the one for the locked enemy.
 * A hit lowers the slider and raises the damage counter at once, while a second, delayed bar waits
 * and then drains down to the health. The drain runs on game time and the clearing of the counter
 * on real time, so the tests wait on different clocks. The enemy bar also depends on the lock: it
 * appears a frame after an enemy is locked and hides when the lock or the enemy's health is gone.
 */
#include <gtest/gtest.h>

#include "player/AnimationEvents.h"
#include "player/ShowCurrentEnemyHealthOnPlayerCanvas.h"
#include "player/SubhealthForPlayer.h"
#include "player/LevelHudFixture.h"

using engine::Prefs;
using hud_testing::LevelHudTest;

namespace {

struct CounterCase {
    float sum;
    const char* type;
    bool showType;
    const char* text;
};

TEST(SubhealthCounter, AtLeastTwoDigitsThenTheType) {
    // The sum is rounded to the nearest whole number and padded to two digits: 0.4 gives 00, 7.5
    // gives 08 and 100.2 gives 100. The type is added only if it is not empty and showing it is
    // asked for.
    const CounterCase cases[] = {
        {7, "", true, "07"},           {25, "", true, "25"},          {0.4f, "", true, "00"},
        {7.5f, "", true, "08"},        {12, "Left", true, "12 : by Left"}, {12, "Left", false, "12"},
        {100.2f, "Middle", true, "100 : by Middle"},
    };
    for (const CounterCase& c : cases)
        EXPECT_EQ(SubhealthBar::CounterText(c.sum, c.type, c.showType), c.text) << c.sum << " " << c.type;
}

struct PlayerBar : LevelHudTest {
    SubhealthForPlayer* bar = nullptr;
    void SetUp() override {
        Enter();
        bar = hud->GetComponent<SubhealthForPlayer>();
        ASSERT_NE(bar, nullptr);
    }
    float Delay() { return bar->_damageDelay->value(); }
};

TEST_F(PlayerBar, StartsOnThePlayersHealth) {
    const int maximum = player->maxHealth();
    EXPECT_EQ(TextOf("PlayerCurrentHealthText"), engine::Str(maximum));
    EXPECT_EQ(TextOf("PlayerMaxHealthText"), engine::Str("/", maximum));
    EXPECT_EQ(Delay(), float(maximum));
    EXPECT_EQ(SliderOf("PlayerHealthSlider").value(), float(maximum));
    EXPECT_EQ(TextOf("PlayerDamageCounter"), "");
}

TEST_F(PlayerBar, ABurstSumsTheCounterWaitsHalfASecondAndDrainsInTwoThirds) {
    const float full = player->currentHealth();
    Hit(*player, 10);
    // The wait counts from the first hit of the burst. Were it restarted by the second hit 0.2 s
    // later, the drain would end near 1.37 s and the check at 1.22 s would fail.
    const double hit = engine->clocks().time;
    RunScaledSeconds(0.2);
    Hit(*player, 15);
    EXPECT_EQ(TextOf("PlayerDamageCounter"), "25");
    EXPECT_EQ(SliderOf("PlayerHealthSlider").value(), full - 25);

    RunUntilTime(hit + 0.48);
    EXPECT_EQ(Delay(), full) << "the delay bar waits half a second";
    RunUntilTime(hit + 0.5 + 0.6);
    EXPECT_GT(Delay(), full - 25);
    EXPECT_LT(Delay(), full);
    // The number follows the delay bar, cut to a whole number, and so counts down while the slider
    // already stands at the real health.
    EXPECT_EQ(TextOf("PlayerCurrentHealthText"), engine::Str(int(Delay())));
    RunUntilTime(hit + 0.5 + 0.72);
    EXPECT_EQ(Delay(), full - 25);
    EXPECT_FALSE(bar->inDelay);

    // The counter stays 1.5 s of real time after the catch-up.
    const double caughtUp = engine->clocks().realtime;
    RunUntilRealtime(caughtUp + 1.3);
    EXPECT_EQ(TextOf("PlayerDamageCounter"), "25");
    RunUntilRealtime(caughtUp + 1.6);
    EXPECT_EQ(TextOf("PlayerDamageCounter"), "");
    EXPECT_EQ(bar->damage, 0);
}

TEST_F(PlayerBar, AHealRaisesTheDelayBarByThirtyPercentAndStoresTheHealth) {
    const int maximum = player->maxHealth();
    Hit(*player, float(maximum) / 2);
    // The delay bar has to catch up with the half health first, as the heal is added to where that
    // bar stands.
    RunScaledSeconds(1.5);
    player->ChangeHealth(float(maximum) * 0.6f);
    player->GetComponent<AnimationEvents>()->OnHeal.Raise();
    // Half plus 30 percent of the maximum gives 80 percent, above the real health of 60 percent,
    // until the next frame corrects it.
    EXPECT_FLOAT_EQ(Delay(), float(maximum) * 0.8f);
    EXPECT_EQ(Key(PlayerEvents::kCurrentHealth), int(float(maximum) * 0.6f));
    Frames(1);
    EXPECT_FLOAT_EQ(Delay(), float(maximum) * 0.6f) << "the delay bar then follows the health";
}

TEST_F(PlayerBar, ARevivalRaisesItByHalf) {
    const int maximum = player->maxHealth();
    Hit(*player, float(maximum));
    RunScaledSeconds(1.5);
    ASSERT_EQ(Delay(), 0);
    player->ChangeHealth(float(maximum));
    player->onRevived.Raise();
    // The delay bar starts from 0 and gains half the maximum, although the health itself is
    // already full; the text shows the bar's half.
    EXPECT_FLOAT_EQ(Delay(), float(maximum) * 0.5f);
    EXPECT_EQ(TextOf("PlayerCurrentHealthText"), engine::Str(maximum / 2));
}

TEST_F(PlayerBar, ABarWithoutItsCounterRemovesItself) {
    engine::LogCapture log;
    // With the reference emptied, the next hit has no counter to write to. The component is gone
    // one frame later, and the level goes on without it.
    bar->_damageCounter = {};
    Hit(*player, 10);
    Frames(1);
    EXPECT_EQ(hud->GetComponent<SubhealthForPlayer>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the bar removes itself"));
}

struct EnemyBar : LevelHudTest {
    ShowCurrentEnemyHealthOnPlayerCanvas* bar = nullptr;
    void SetUp() override {
        Enter();
        bar = hud->EnemyHealthManager.get();
        ASSERT_NE(bar, nullptr);
    }
};

TEST_F(EnemyBar, ShowsTheLockedEnemyWithoutAnOwnBarAndCountsItsHits) {
    EXPECT_FALSE(Shown("EnemyHealthBar"));
    engine::Health& enemy = LockedEnemy();
    // The bar looks for the locked enemy during a frame, so it is still hidden right after the
    // lock.
    Frames(1);
    ASSERT_TRUE(Shown("EnemyHealthBar"));
    EXPECT_EQ(TextOf("EnemyName"), "Dummy (Lv. 7)");
    const float full = float(enemy.maxHealth());
    EXPECT_EQ(SliderOf("EnemyHealthSlider").maxValue(), full);
    Hit(enemy, 12, "Middle");
    EXPECT_EQ(TextOf("EnemyDamageCounter"), "-12 : by Middle");
    EXPECT_EQ(SliderOf("EnemyHealthSlider").value(), full - 12);

    // Initialising again for the same enemy does not count a hit twice.
    bar->Initialize();
    Hit(enemy, 8);
    // Initialising also starts the sum afresh: the 12 from before is dropped, so the text is -08
    // and not -20. Listening twice would give -16.
    EXPECT_EQ(TextOf("EnemyDamageCounter"), "-08");

    AutoLockOn::currentEnemy.reset();
    Frames(1);
    EXPECT_FALSE(Shown("EnemyHealthBar"));
}

TEST_F(EnemyBar, AnImmortalEnemysHitChangesNothing) {
    engine::Health& enemy = LockedEnemy();
    Frames(1);
    // Set after the bar has taken up the enemy, so the hit reaches a bar that is already shown and
    // listening.
    enemy.isImmortal = true;
    Hit(enemy, 30);
    EXPECT_EQ(TextOf("EnemyDamageCounter"), "");
    EXPECT_EQ(SliderOf("EnemyHealthSlider").value(), float(enemy.maxHealth()));
}

TEST_F(EnemyBar, AnEnemyWithItsOwnBarNeverUsesTheHudsOne) {
    LockedEnemy("Boss", 500, true);
    // One frame is enough for the bar to appear for other enemies, so three leave it time to show
    // up wrongly.
    Frames(3);
    EXPECT_FALSE(Shown("EnemyHealthBar"));
}

TEST_F(EnemyBar, DrainedToZeroTheBarHidesAndDropsTheEnemy) {
    engine::Health& enemy = LockedEnemy();
    Frames(1);
    Hit(enemy, float(enemy.maxHealth()));
    // Longer than the half second of waiting plus two thirds of draining, about 1.17 s, that the
    // player's bar takes.
    RunScaledSeconds(1.3);
    EXPECT_FALSE(Shown("EnemyHealthBar"));
    // The bar lets go of the health as well as hiding, while the lock itself still points at the
    // dead enemy.
    EXPECT_FALSE(bar->healthControl);
    // Still locked and dead: the bar does not come back.
    Frames(5);
    EXPECT_FALSE(Shown("EnemyHealthBar"));
}

}  // namespace
