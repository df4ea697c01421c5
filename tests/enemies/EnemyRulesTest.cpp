/*
 * Checks the combat rules as plain functions, without spawning an enemy: kill rewards, loot, the
 * dodge window, knock-back, orbs and hit reactions. Settings come from the preferences store and
 * chance from the shared random source, so tests write the one and script the other just before
 * the call. Knock-back and reactions work in two stages: a table chooses an entry by damage type,
 * reaction ID and sender, and a second function turns a push into movement or an entry into a
 * state name. Scripted draws are used up in order, so an added or dropped draw inside a rule
 * shifts the results after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameDifficulty.h"
#include "app/GameFixture.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyRules.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"

using engine::Prefs;
using engine::Vector3;
using Mode = GameDifficulty::DifficultyMode;

namespace {

class Rules : public game_testing::GameTest {
protected:
    // The knock-back and orb tests need transforms and colliders, so the fixture gives them a
    // scene to live in.
    Rules() { engine->CreateScene("Rules"); }
};

}  // namespace

TEST_F(Rules, TheUramiOfAKillByLevelDifficultyMultipliersAndFinisher) {
    struct Case {
        float level;
        Mode mode;
        int multiplier, stabMultiplier;
        bool finisher;
        int paid;
    };
    // The multiplier counts in whole pairs: at level 10 a value of 1 pays 0, 2 and 3 both pay 30,
    // and 4 pays 60. Easy doubles the pay, and a finisher adds about a ninth, 30 becoming 33. An
    // Easy finisher pays 67 and not twice 33, so rounding comes after the doubling. Levels of zero
    // and below pay nothing rather than a negative sum.
    const Case cases[] = {
        {10, Mode::Normal, 2, 2, false, 30}, {10, Mode::Hard, 2, 2, false, 30}, {10, Mode::Easy, 2, 2, false, 60},
        {10, Mode::Normal, 2, 2, true, 33},  {10, Mode::Easy, 2, 2, true, 67},  {20, Mode::Normal, 2, 2, false, 60},
        {20, Mode::Normal, 2, 2, true, 67},  {10, Mode::Normal, 1, 2, false, 0}, {10, Mode::Normal, 3, 2, false, 30},
        {10, Mode::Normal, 4, 2, false, 60}, {0, Mode::Normal, 2, 2, false, 0},  {-5, Mode::Normal, 2, 2, false, 0},
        // The fire demon's finisher pays by a fraction of its level: 0.6 gives 1.
        {0.6f, Mode::Normal, 2, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << GameDifficulty::ModeName(c.mode) << " x" << c.multiplier
                                        << (c.finisher ? " finisher" : ""));
        GameDifficulty::currentDifficultyMode = c.mode;
        // Written afresh for each case, since the values of the case before are still stored. The
        // keys must be spelled exactly as the rule reads them.
        Prefs::SetInt("UramiMulitplier", c.multiplier);
        Prefs::SetInt("UramiDeathStabMulitplier", c.stabMultiplier);
        EXPECT_EQ(enemy_rules::UramiForKill(c.level, c.finisher).amount, c.paid);
    }
}

TEST_F(Rules, BadStoredMultipliersPayTheDefaultsWithAWarning) {
    // Both settings are meant to be whole numbers, so a text and a fraction stand in for a store
    // holding the wrong kind of value.
    Prefs::SetString("UramiMulitplier", "lots");
    Prefs::SetFloat("EnemyLootChances", 0.5f);
    engine::LogCapture log;
    EXPECT_EQ(enemy_rules::UramiForKill(10, false).amount, 30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UramiMulitplier"));
    // The draws show which chance is in use: 0.2 drops and 0.21 does not, so it is the default 20
    // percent. Had the stored 0.5 been taken as a fraction, both would drop.
    engine::Random::Default().Script({0.2f, 0.21f});
    EXPECT_TRUE(enemy_rules::RollLoot());
    EXPECT_FALSE(enemy_rules::RollLoot());
    // Falling back to the default leaves the stored value as it was; reading a setting does not
    // rewrite it.
    EXPECT_EQ(Prefs::GetString("UramiMulitplier"), "lots");
}

TEST_F(Rules, TheLootRollDropsAtOrBelowTheStoredChance) {
    Prefs::SetInt("EnemyLootChances", 20);
    // One draw for each of the four rolls below. With a chance of 20 percent, 0.2 sits exactly on
    // the limit and still drops, 0.2001 is just over it, and 0 and 1 are the ends of the range.
    engine::Random::Default().Script({0.2f, 0.2001f, 0, 1});
    EXPECT_TRUE(enemy_rules::RollLoot());
    EXPECT_FALSE(enemy_rules::RollLoot());
    EXPECT_TRUE(enemy_rules::RollLoot());
    EXPECT_FALSE(enemy_rules::RollLoot());
    // About one in five over many draws.
    engine::Random::Default().Seed(11);
    int drops = 0;
    for (int i = 0; i < 1000; ++i) drops += enemy_rules::RollLoot() ? 1 : 0;
    // The spread of 1000 draws at one in five is about 12.6, so 40 allows roughly three times
    // that. The fixed seed makes the count the same on every run.
    EXPECT_NEAR(drops, 200, 40);
}

TEST_F(Rules, ThePerfectDodgeWindowWidensByTheStoredPercentage) {
    // With no stored percentage the window comes back unchanged. The expected value is the float
    // 0.4 widened to double, which is not quite the double 0.4, so an exact comparison needs the
    // cast.
    EXPECT_DOUBLE_EQ(enemy_rules::PerfectDodgeWindowSeconds(0.4f), double(0.4f));
    Prefs::SetInt("PerfectDodgeWindow", 50);
    EXPECT_NEAR(enemy_rules::PerfectDodgeWindowSeconds(0.4f), 0.6, 1e-6);
    EXPECT_NEAR(enemy_rules::PerfectDodgeWindowSeconds(3), 4.5, 1e-6);
}

TEST_F(Rules, KnockBackFramesByDamageTypeAndSender) {
    struct Case {
        const char* type;
        int reactionID;
        bool fromPlayer;
        int frames;
    };
    // A type with its own entry goes by that entry, and for GunAttack also by the sender: 50
    // frames from the player, 5 from anyone else. Left, Right and the empty type fall through to
    // the reaction ID, where 3 gives 3 frames and 1 gives 2.
    const Case cases[] = {{"Middle", 1, true, 4},      {"SwordSA", 1, true, 10},     {"GreatSwordSA", 1, true, 30},
                          {"FlyingBomb", 1, true, 20}, {"GreatSwordThrust", 1, true, 6}, {"GunAttack", 1, true, 50},
                          {"GunAttack", 1, false, 5},  {"Left", 3, true, 3},         {"Right", 1, true, 2},
                          {"", 1, true, 2},            {"", 3, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(enemy_rules::MeleeKnockBack().Choose(c.type, c.reactionID, c.fromPlayer).frames, c.frames);
    }
    EXPECT_TRUE(enemy_rules::MeleeKnockBack().Choose("GreatSwordSA", 1, true).velocityChangeBackward);
}

TEST_F(Rules, AKnockBackMovesBackPerFrameStopsAtAWallAndIsNotRestarted) {
    auto& fighter = Object("Fighter");
    enemy_rules::KnockBack push;
    push.Start(4);
    push.Start(30);  // a running push is not restarted
    EXPECT_FLOAT_EQ(push.ForceDuration, 4);
    // Six steps for a push of four frames: at 0.2 m a step it ends at -0.8, and the two spare
    // steps must not move the fighter.
    for (int i = 0; i < 6; ++i) enemy_rules::StepKnockBack(fighter.transform(), push, {});
    EXPECT_NEAR(fighter.transform().position().z, -0.8f, 1e-5f);
    EXPECT_FALSE(push.running());

    // A wall 1.5 m behind ends the push on the frame that finds it.
    auto& wall = Object("Wall");
    // The wall is 0.2 m thick, so its near face is at z -2.4. From -0.8 that is 1.6 m away and the
    // fighter steps to -1.0; there it is 1.4 m, within the 1.5 m reach, and the push ends.
    wall.transform().SetPosition({0, 1, -2.5f});
    wall.AddComponent<engine::BoxCollider>()->size = {4, 4, 0.2f};
    push.Start(30);
    for (int i = 0; i < 30; ++i) enemy_rules::StepKnockBack(fighter.transform(), push, {});
    EXPECT_NEAR(fighter.transform().position().z, -1.0f, 1e-5f);
    EXPECT_FALSE(push.running());
    // Through walls when the kind has no wall test, and sideways when asked.
    enemy_rules::KnockBackMotion wolf{0.5f, false, 0.15f};
    // Three steps of 0.5 m take the fighter from -1.0 to -2.5, right into the wall, while 0.15 m a
    // step to the right adds up to 0.45.
    push.Start(3, Vector3::Right());
    for (int i = 0; i < 3; ++i) enemy_rules::StepKnockBack(fighter.transform(), push, wolf);
    EXPECT_NEAR(fighter.transform().position().z, -2.5f, 1e-5f);
    EXPECT_NEAR(fighter.transform().position().x, 0.45f, 1e-5f);
    // A wall on another layer than "Default" does not count.
    wall.SetLayer(engine::Layers::Wall);
    fighter.transform().SetPosition({0, 0, -1});
    EXPECT_FALSE(enemy_rules::CheckForWallBehind(fighter.transform()));
    wall.SetLayer(engine::Layers::Default);
    EXPECT_TRUE(enemy_rules::CheckForWallBehind(fighter.transform()));
}

TEST_F(Rules, OrbsOfAHitByDamageType) {
    auto& opponent = Object("Opponent");
    // Turned so that its right and forward differ from the world's axes; a direction given in
    // world space would fail the checks below.
    opponent.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x
    const engine::Transform& t = opponent.transform();
    auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-5f; };
    auto one = [&](const char* type) { return enemy_rules::HitOrbs(type, t); };
    EXPECT_TRUE(near(one("Left")[0].direction, t.right()));
    EXPECT_TRUE(near(one("Right")[0].direction, -t.right()));
    EXPECT_TRUE(near(one("Middle")[0].direction, t.forward()));
    EXPECT_FALSE(one("Middle")[0].straightToPlayer);
    for (const char* gun : {"GunAttack", "SilverGunAttack"}) {
        EXPECT_TRUE(near(one(gun)[0].direction, -t.forward()));
        EXPECT_TRUE(one(gun)[0].straightToPlayer);
    }
    const auto dodge = one("DodgeAttack");
    // Fatal on failure, because the lines below index into the list.
    ASSERT_EQ(dodge.size(), 3u);
    EXPECT_TRUE(near(dodge[0].direction, dodge[1].direction));
    for (const auto& orb : dodge) {
        EXPECT_TRUE(orb.straightToPlayer);
        EXPECT_GE(orb.direction.x, 0);
        EXPECT_GE(orb.direction.y, 0);
        EXPECT_GE(orb.direction.z, 0);
        // A length of about 1.73, not 1: these directions are not unit vectors, so code using them
        // must not assume a normalized one.
        EXPECT_NEAR(orb.direction.Magnitude(), std::sqrt(3.f), 1e-4f);
    }
}

// Tries each entry in two steps, first the table lookup and then the pick, where an empty name
// means that no reaction plays. An uninterrupted attack swallows ordinary hits such as Middle and
// Left, while DodgeAttack, FlyingBomb and the empty type with ID 3 still break through. The fat
// enemy's table swaps the sides: it reacts to Right and ignores Left, the reverse of the common
// one.
TEST_F(Rules, MeleeReactionsByTypeKindAndUninterruptedAttack) {
    struct Case {
        const char* type;
        int reactionID;
        bool fromPlayer;
        bool fatFacingSword;
        bool uninterrupted;
        const char* state;  // "A|B" for either at even odds
    };
    const Case cases[] = {
        {"SAThrust", 1, true, false, true, "Big Hit Reaction"},
        {"DodgeAttack", 1, true, false, true, "Big Hit Reaction"},
        {"GreatSwordThrust", 1, true, false, false, "Big Hit Reaction"},
        {"Middle", 1, true, false, false, "Big Hit Reaction"},
        {"Middle", 1, true, false, true, ""},
        {"Left", 1, true, false, false, "Big_From_Left"},
        {"Left", 1, true, false, true, ""},
        {"Left", 1, true, true, false, ""},
        {"Right", 1, true, false, false, ""},
        {"Right", 1, true, true, false, "Big_From_Right"},
        {"Right", 1, true, true, true, ""},
        {"FlyingBomb", 1, true, false, true, "Knockdown Reaction 1"},
        {"SwordSA", 1, true, false, false, "Knockdown Reaction 1"},
        {"GreatSwordSA", 1, true, false, false, "Knockdown Reaction 1"},
        {"SilverGunAttack", 1, true, false, false, "Big Hit Reaction"},
        {"Random", 1, true, false, true, "Big_From_Right|Big_From_Left"},
        {"GunAttack", 1, true, false, false, "Big Hit Reaction"},
        {"GunAttack", 1, false, false, false, "Big_From_Right|Big_From_Left"},
        {"", 3, true, false, true, "Big Hit Reaction"},
        {"", 1, true, false, false, "Big_From_Right|Big_From_Front"},
        {"MiddleGush", 1, true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " id " << c.reactionID << (c.fatFacingSword ? " fat" : "")
                                        << (c.uninterrupted ? " uninterrupted" : ""));
        const auto& table = c.fatFacingSword ? EnemyAI::FatFacingSwordReactions() : EnemyAI::MeleeReactions();
        const enemy_rules::HitReaction& reaction = table.Choose(c.type, c.reactionID, c.fromPlayer);
        const std::string expected = c.state;
        // One draw on each side of one half. For an "A|B" case 0.9 must give the first name and
        // 0.1 the second, so Random gives Big_From_Right and then Big_From_Left. A case with a
        // single name must give it for both draws.
        for (float draw : {0.9f, 0.1f}) {
            engine::Random::Default().Script({draw});
            const std::string state(enemy_rules::PickReaction(reaction, c.uninterrupted));
            const auto bar = expected.find('|');
            if (bar == std::string::npos) EXPECT_EQ(state, expected);
            else EXPECT_EQ(state, draw > 0.5f ? expected.substr(0, bar) : expected.substr(bar + 1));
        }
    }
}
