/*
 * Follows the player's stats from their stored keys into the running level. Starting a level
 * creates the missing keys from the difficulty and leaves existing ones alone; the stored values
 * then reach the motor, the events, the manager and the HUD. Tests therefore write their keys
 * before they build or start the level. A later change to a key reaches the player through
 * UpdateStates, which treats current health differently from the other stats.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerFixture.h"

using engine::Prefs;
using Mode = GameDifficulty::DifficultyMode;

namespace {

using Stats = player_testing::PlayerTest;

}  // namespace

TEST_F(Stats, AFirstLevelCreatesTheStatKeysByDifficulty) {
    struct Case {
        Mode mode;
        int attack, satchel, vulnerable, treasure;
    };
    // Easy doubles the four values of Normal, for instance attack 20 against 10, while Hard starts
    // with the same four as Normal.
    for (const Case& c : {Case{Mode::Easy, 20, 10, 30, 20}, Case{Mode::Normal, 10, 5, 15, 10},
                          Case{Mode::Hard, 10, 5, 15, 10}}) {
        SCOPED_TRACE(GameDifficulty::ModeName(c.mode));
        // Each round needs empty Prefs: keys left by the previous difficulty would keep their
        // values and hide the new ones.
        Prefs::DeleteAll();
        Prefs::SetInt(GameDifficulty::kDifficultyMode, int(c.mode));
        BuildLevel();
        EXPECT_EQ(Key("AttackPower"), c.attack);
        EXPECT_EQ(Key("SatchelCapacity"), c.satchel);
        EXPECT_EQ(Key("EnemyVulnerableState"), c.vulnerable);
        EXPECT_EQ(Key("CommonTreasureChances"), c.treasure);
        // These keys start the same on each difficulty. The default of -1 tells a missing key from
        // PerfectDodgeWindow, whose real value is 0.
        for (auto [key, value] : {std::pair{"PlayerLevel", 10}, {"MaxHealth", 100}, {"CurrentHealth", 100},
                                  {"Mana", 2}, {"ManaPerHit", 2}, {"UramiMulitplier", 2},
                                  {"UramiDeathStabMulitplier", 2}, {"ElixirDuration", 30}, {"PerfectDodgeWindow", 0},
                                  {"EnemyLootChances", 20}, {"RareItemsLootChances", 5}})
            EXPECT_EQ(Key(key, -1), value) << key;
        EXPECT_TRUE(Prefs::Get("CurrentMana").has_value());
        EXPECT_FLOAT_EQ(Prefs::GetFloat("CurrentMana", -1), 0);
    }
}

TEST_F(Stats, KeysThatExistKeepTheirValuesWhateverTheDifficulty) {
    Prefs::SetInt(GameDifficulty::kDifficultyMode, int(Mode::Easy));
    Prefs::SetInt("AttackPower", 37);
    Prefs::SetInt("SatchelCapacity", 7);
    BuildLevel();
    EXPECT_EQ(Key("AttackPower"), 37);
    EXPECT_EQ(Key("SatchelCapacity"), 7);
    // The missing key is still filled in with the Easy value, so creation is decided key by key
    // and not for the whole set.
    EXPECT_EQ(Key("EnemyVulnerableState"), 30);
}

TEST_F(Stats, TheStoredStatsDriveTheController) {
    // The tutorial's fresh course would empty the stored mana.
    TutorialShown();
    Prefs::SetInt("MaxHealth", 180);
    Prefs::SetInt("Mana", 4);
    Prefs::SetFloat("CurrentMana", 45);
    Prefs::SetInt("ManaPerHit", 6);
    Prefs::SetInt("AttackPower", 33);
    StartLevel();
    EXPECT_EQ(motor->maxHealth(), 180);
    // The Mana key counts in larger units than the motor: 4 comes out as 120 stamina, 30 for each.
    // CurrentMana is already in stamina and passes through as 45.
    EXPECT_FLOAT_EQ(motor->maxStamina, 120);
    EXPECT_FLOAT_EQ(motor->currentStamina, 45);
    EXPECT_EQ(events->StaminaPerHit, 6);
    EXPECT_EQ(manager->attackPower, 33);
    // PlayerLevel was not stored, so the text shows its starting value.
    EXPECT_EQ(hud->PlayerLevelText->text, "10");
}

TEST_F(Stats, TheStoredHealthIsAppliedOnlyOnceTheTutorialWasShown) {
    struct Case {
        int tutorialShowed;
        int storedHealth;
        float health;
    };
    // A stored 0 came from a living player's 0.6, truncated: the player starts at 1, not dead.
    for (const Case& c : {Case{0, 40, 100}, Case{1, 40, 40}, Case{1, 0, 1}, Case{1, -5, 1}, Case{1, 500, 100}}) {
        SCOPED_TRACE(engine::Str(c.tutorialShowed, " ", c.storedHealth));
        Prefs::DeleteAll();
        Prefs::SetInt("TutorialShowed", c.tutorialShowed);
        Prefs::SetInt("CurrentHealth", c.storedHealth);
        StartLevel();
        EXPECT_FLOAT_EQ(motor->currentHealth(), c.health);
        EXPECT_FALSE(motor->isDead());
    }
}

TEST_F(Stats, UpdateStatesChangesTheMaximumHealthButNeverTheCurrent) {
    TutorialShown();
    Prefs::SetInt("CurrentHealth", 70);
    StartLevel();
    ASSERT_FLOAT_EQ(motor->currentHealth(), 70);
    Prefs::SetInt("MaxHealth", 150);
    Prefs::SetInt("AttackPower", 25);
    Prefs::SetInt("PlayerLevel", 12);
    // The changed keys have no effect on the running level until this call reads them again.
    stats->UpdateStates();
    EXPECT_EQ(motor->maxHealth(), 150);
    EXPECT_FLOAT_EQ(motor->currentHealth(), 70);
    EXPECT_EQ(manager->attackPower, 25);
    EXPECT_EQ(hud->PlayerLevelText->text, "12");

    // A fresh game at full health stays at the old value too, instead of following the new maximum.
    Prefs::DeleteAll();
    StartLevel();
    Prefs::SetInt("MaxHealth", 130);
    // Health goes from 100 of 100 to 100 of 130; being full before the call does not count as a
    // reason to fill up.
    stats->UpdateStates();
    EXPECT_EQ(motor->maxHealth(), 130);
    EXPECT_FLOAT_EQ(motor->currentHealth(), 100);
}

TEST_F(Stats, ATextWhereAStatBelongsReadsAsItsStartingValue) {
    Prefs::SetString("MaxHealth", "lots");
    // The type of the stored value decides, not its content: "12" is a text too, so attack power
    // reads as 10 and not 12.
    Prefs::SetString("AttackPower", "12");
    engine::LogCapture log;
    StartLevel();
    EXPECT_EQ(motor->maxHealth(), 100);
    EXPECT_EQ(manager->attackPower, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"MaxHealth\" lots"));
    // Falling back to the starting value does not overwrite the stored text.
    EXPECT_EQ(Prefs::GetString("MaxHealth"), "lots");
}
