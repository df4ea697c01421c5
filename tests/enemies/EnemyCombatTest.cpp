/*
 * Puts melee enemies through combat and checks how they attack, dodge, stagger, get pushed back
 * and choose an opponent. Most tests take a strafing enemy from Engaged, whose own attack attempts
 * are stopped, so whatever follows comes from the test's calls and hits. Where the enemy would
 * choose by chance, the draws are scripted just before the call that uses them. Results are read
 * from the enemy's flags, its animator state, its preferences and the player's static dodge
 * window. Delays are checked just before and just after they end.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "enemies/EnemyFixture.h"
#include "enemies/FightPracticeManager.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using enemy_testing::EnemyTest;
using enemy_testing::Kind;
using enemy_testing::Type;
using engine::Vector3;

namespace {

class Combat : public EnemyTest {
protected:
    void SetUp() override { EnterLevelPlayerStill(); }
    // An enemy holding the player, strafing in front of it: engaged by hand, with its attack attempts stopped.
    EnemyAI& Engaged(enemy_scenes::MeleeKind kind = Kind()) {
        EnemyAI& enemy = Spawn(kind, {0, 0, 2});
        // A result above 0 means the enemy found the player within the two seconds allowed.
        EXPECT_GT(SecondsUntilFound(enemy, 2), 0);
        RunSeconds(1.5);
        EXPECT_TRUE(enemy.isEngaged);
        // Only useful after engaging, which is what starts the attempts. The wait that follows
        // lets an attack already under way finish, so the enemy is back to strafing.
        enemy.CancelInvoke("Attack");
        RunSeconds(1.5);
        return enemy;
    }
};

}  // namespace

TEST_F(Combat, EngagingStartsAnAttackAtOnce) {
    struct Case {
        // A draw of 0.9 gives 1, and then 0.0 falls under the chance of 4 and picks the dodge
        // attack. A 0.5 counts as 5 and misses it, so the third draw, 0.9, picks Attack 1. A first
        // draw of 0.1 gives 0 and goes straight to the pick, where 0.2 means Attack 2.
        std::vector<float> draws;
        const char* state;
    };
    // 0 or 1; then on 1 a tenth against the uninterrupted chance (4); else the fraction picks the attack.
    for (const Case& c : {Case{{0.9f, 0.0f}, "DodgeAttack"}, Case{{0.9f, 0.5f, 0.9f}, "Attack 1"},
                          Case{{0.1f, 0.9f}, "Attack 1"}, Case{{0.1f, 0.2f}, "Attack 2"}}) {
        SCOPED_TRACE(c.state);
        EnemyAI& enemy = Spawn(Kind(), {0, 0, 6});
        ASSERT_GT(SecondsUntilFound(enemy, 2), 0);
        Frames(2);
        // Disengaging first makes the next call a new engagement. The script is set between the
        // two so that earlier behaviour cannot use up its draws.
        enemy.EngageOpponent(false);
        engine::Random::Default().Script(c.draws);
        enemy.EngageOpponent(true);
        Frames(1);
        EXPECT_EQ(StateOf(enemy), c.state);
        // Each case needs the player to itself; the extra frame lets the removal take effect
        // before the next spawn.
        engine::Destroy(&enemy.gameObject());
        Frames(1);
    }
}

TEST_F(Combat, TheRepeatingAttackStrikesCloseAndSlidesInFromFarther) {
    EnemyAI& enemy = Engaged();
    int attacks = 0;
    PreferencesOf(enemy).OnAttack.Add(&enemy, std::function<void()>([&attacks] { ++attacks; }));
    engine::Random::Default().Script({0.9f, 0.9f});
    enemy.Attack();
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(AnimatorOf(enemy).GetInteger("AttackType"), 1);
    EXPECT_FALSE(AnimatorOf(enemy).GetBool("SlideForward"));
    // Nothing while it dodges, attacks, reacts or is staggered, or while it is not strafing.
    for (bool* flag : {&enemy.isDodging, &enemy.isAttacking, &enemy.isGettingDamage, &enemy.isStaggered,
                       &enemy.isStrafing}) {
        // Flipping suits both sorts of flag: the first four are normally false and block when
        // true, while isStrafing is normally true and blocks when false. Restoring the old value
        // tests each flag alone.
        const bool was = *flag;
        *flag = !was;
        enemy.Attack();
        *flag = was;
    }
    EXPECT_EQ(attacks, 1);
    // The first attack came from close up and did not slide; at 3.5 m the same call sets
    // SlideForward.
    PlacePlayer(enemy.transform().position() + enemy.transform().forward() * 3.5f);
    enemy.Attack();
    EXPECT_EQ(attacks, 2);
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("SlideForward"));
}

TEST_F(Combat, ThePlayersAttackIsDodgedOnceInThreeSecondsWithinEngageRange) {
    EnemyAI& enemy = Engaged();
    // With no chance of a follow-up attack, the dodge ends by itself and the flags can be read
    // cleanly.
    enemy.AttackAfterDodgeChances = 0;
    engine::Random::Default().Script({0.0f, 0.9f, 0.9f});
    PlayerAttacks();
    Frames(1);
    EXPECT_EQ(StateOf(enemy), "Dodge Right");
    EXPECT_TRUE(enemy.dontDodge);
    RunSeconds(0.2);
    EXPECT_TRUE(enemy.isDodging);
    EXPECT_TRUE(HealthOf(enemy).isImmortal);
    // A hit meanwhile does nothing at all.
    const float health = HealthOf(enemy).currentHealth();
    const int orbs = Orbs();
    Hit(enemy, "Middle");
    Frames(1);
    EXPECT_EQ(HealthOf(enemy).currentHealth(), health);
    EXPECT_EQ(Orbs(), orbs);
    EXPECT_EQ(enemy.hitCount, 0);
    // At 1.2 s the dodge is over but dontDodge still holds, so the second attack meets no dodge.
    // At 3.2 s the three seconds have passed.
    RunSeconds(1);
    EXPECT_FALSE(enemy.isDodging);
    PlayerAttacks();
    Frames(1);
    EXPECT_NE(StateOf(enemy), "Dodge Right");
    RunSeconds(2);
    EXPECT_FALSE(enemy.dontDodge);
    // Beyond its engage range it does not dodge.
    PlacePlayer(enemy.transform().position() + enemy.transform().forward() * 4.5f);
    // dontDodge is set whenever a dodge starts, so finding it still false shows that none did.
    PlayerAttacks();
    Frames(1);
    EXPECT_FALSE(enemy.dontDodge);
}

TEST_F(Combat, FourHitsWithinTwoSecondsMakeItDodgeAndStrikeBack) {
    EnemyAI& enemy = Engaged();
    // "Right" plays no reaction on this kind, so the count runs between the hits.
    for (int i = 0; i < 3; ++i) {
        // The hits land at about 0, 0.5, 1.0 and 1.5 s, each well inside the two-second gap that
        // would clear the count.
        Hit(enemy, "Right");
        RunSeconds(0.5);
    }
    EXPECT_EQ(enemy.hitCount, 3);
    Hit(enemy, "Right");
    Frames(1);
    // The fourth hit clears the count at once and schedules the dodge, which begins about 0.8 s
    // later: not at 0.78 s, but by 0.82 s.
    EXPECT_EQ(enemy.hitCount, 0);
    EXPECT_TRUE(enemy.IsInvoking("DodgeAndAttack"));
    RunSeconds(0.78);
    EXPECT_FALSE(enemy.DontGetInterrupt);
    RunSeconds(0.04);
    EXPECT_TRUE(enemy.DontGetInterrupt);
    // rfind with position 0 tests the start of the name, so a dodge to either side passes.
    EXPECT_TRUE(StateOf(enemy).rfind("Dodge", 0) == 0) << StateOf(enemy);

    // A gap of two seconds starts the count over.
    RunSeconds(4);
    Hit(enemy, "Right");
    RunSeconds(2.05);
    EXPECT_EQ(enemy.hitCount, 0);
}

TEST_F(Combat, AnUninterruptedAttackMarksItsHitBoxesAndRaisesTheWarning) {
    EnemyAI& enemy = Engaged();
    int warnings = 0;
    PreferencesOf(enemy).OnUnInterrupted.Add(&enemy, std::function<void()>([&warnings] { ++warnings; }));
    // The mark is written into the damage of the sword's own hit box, which is what a struck
    // target receives, and has to be taken off again after the attack.
    auto* box = enemy.SwordHitBox->GetComponent<engine::HitBox>();
    enemy.SetInterruptionBoolTrue();
    EXPECT_EQ(box->damage.damageType, "UninterruptedAttack");
    EXPECT_EQ(box->damage.reactionID, 3);
    EXPECT_EQ(warnings, 1);
    // Its hits neither count nor turn it; a dodge attack ends the attack's hit box.
    enemy.SetAttackBoolTrue();
    EXPECT_TRUE(enemy.SwordHitBox->activeSelf());
    Hit(enemy, "Right");
    EXPECT_EQ(enemy.hitCount, 0);
    Hit(enemy, "DodgeAttack");
    EXPECT_FALSE(enemy.SwordHitBox->activeSelf());
    enemy.SetInterruptionBoolFalse();
    EXPECT_EQ(box->damage.damageType, "");
    EXPECT_EQ(box->damage.reactionID, 1);
}

TEST_F(Combat, ASilverBulletStaggersItAfterAMomentAndOpensTheWindowForThreeSeconds) {
    EnemyAI& enemy = Engaged();
    int unstaggered = 0;
    PreferencesOf(enemy).OnUnStaggered.Add(&enemy, std::function<void()>([&unstaggered] { ++unstaggered; }));
    Hit(enemy, "SilverGunAttack");
    EXPECT_TRUE(enemy.isStaggered);
    // The stagger flag is set by the hit itself, but the finisher and dodge window open only
    // between 0.81 s and 0.85 s. They close between 3.80 s and 3.90 s, three seconds after
    // opening.
    RunSeconds(0.81);
    EXPECT_FALSE(PreferencesOf(enemy).FinisherAvailable);
    RunSeconds(0.04);
    EXPECT_TRUE(PreferencesOf(enemy).FinisherAvailable);
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("isStaggered"));
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration);
    RunSeconds(2.95);
    EXPECT_TRUE(enemy.isStaggered);
    RunSeconds(0.1);
    EXPECT_FALSE(enemy.isStaggered);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);
    EXPECT_FALSE(PreferencesOf(enemy).FinisherAvailable);
    EXPECT_EQ(unstaggered, 1);

    // At critical health it stays finishable.
    HealthOf(enemy).ChangeHealth(10);
    Hit(enemy, "SilverGunAttack");
    RunSeconds(4);
    EXPECT_FALSE(enemy.isStaggered);
    EXPECT_TRUE(PreferencesOf(enemy).FinisherAvailable);
}

TEST_F(Combat, InAPracticeFightASilverBulletOnlyPlaysTheReactionAndNoFinisherComes) {
    EnemyAI& enemy = Engaged();
    FightPracticeManager::isTrainingMode = true;
    // Outside practice this health would leave the enemy finishable, so the later false comes from
    // the training mode.
    HealthOf(enemy).ChangeHealth(10);
    Hit(enemy, "SilverGunAttack");
    Frames(1);
    EXPECT_FALSE(enemy.isStaggered);
    EXPECT_EQ(StateOf(enemy), "Big Hit Reaction");
    RunSeconds(1);
    EXPECT_FALSE(PreferencesOf(enemy).FinisherAvailable);
    // The flag is static and would carry over into later fights.
    FightPracticeManager::isTrainingMode = false;
}

TEST_F(Combat, DuringTheSilverBulletLessonTheStaggerLastsUntilTheLessonEndsIt) {
    EnemyAI& enemy = Engaged();
    TutorialScript::SilverBulletTutorialDone = false;
    Hit(enemy, "SilverGunAttack");
    // Far beyond the four seconds or so after which an ordinary stagger is over.
    RunSeconds(10);
    EXPECT_TRUE(enemy.isStaggered);
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration);
}

TEST_F(Combat, ThePerfectDodgeWindowIsWidenedByTheStoredPercentageAndOnlyForThePlayer) {
    EnemyAI& enemy = Engaged();
    // Fifty percent turns 0.4 s into 0.6 s, so the window is open at 0.58 s and closed at 0.62 s.
    engine::Prefs::SetInt("PerfectDodgeWindow", 50);
    enemy.EnablePerfectDodgeDuration(0.4f);
    RunSeconds(0.58);
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration);
    RunSeconds(0.04);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);
    // Fighting another enemy it opens nothing.
    EnemyAI& other = Spawn(Kind(), {10, 0, 10}, 0, "Other");
    enemy.OnOpponentFound(other.gameObject());
    enemy.EnablePerfectDodgeDuration(0.4f);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);
}

TEST_F(Combat, AHitKnocksItBackByItsTypesFramesUnlessAWallStandsBehind) {
    struct Case {
        const char* type;
        int reactionID;
        float metres;
        bool wall;
    };
    // The push moves 0.2 m a frame: 0.8 m is 4 frames and 10 m is 50. The same "Right" hit goes
    // 0.6 m with reaction 3 and 0.4 m with reaction 1, and the wall cuts the 2 m of "SwordSA" down
    // to two frames.
    const Case cases[] = {{"Middle", 1, 0.8f, false}, {"SwordSA", 1, 2.0f, false}, {"FlyingBomb", 1, 4.0f, false},
                          {"GreatSwordThrust", 1, 1.2f, false}, {"Right", 3, 0.6f, false}, {"Right", 1, 0.4f, false},
                          {"GunAttack", 1, 10.0f, false}, {"SwordSA", 1, 0.4f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.wall ? " before a wall" : ""));
        // Resting with its back to +x, far from the player; a wall 2.4 m behind is met after two frames.
        EnemyAI& enemy = Spawn(Kind(), {30, 0, 0}, -90);
        // Without physics acting on the body, the distance measured is the push alone.
        enemy.GetComponent<engine::Rigidbody>()->isKinematic = true;
        engine::GameObject* wall = nullptr;
        if (c.wall) {
            wall = &Object("Wall");
            wall->transform().SetPosition({32.5f, 1, 0});
            wall->AddComponent<engine::BoxCollider>()->size = {0.2f, 4, 4};
        }
        Hit(enemy, c.type, c.reactionID);
        // A second hit during the push does not lengthen it.
        Frames(1);
        // On its own this type pushes 10 m, so any lengthening would show plainly in the result.
        Hit(enemy, "GunAttack");
        // Outlasts the longest push, 50 frames.
        Frames(60);
        EXPECT_NEAR(enemy.transform().position().x - 30, c.metres, 1e-3f);
        engine::Destroy(&enemy.gameObject());
        if (wall) engine::Destroy(wall);
        Frames(1);
    }
}

TEST_F(Combat, AGreatSwordSpecialAttackAlsoThrowsTheBodyBack) {
    EnemyAI& enemy = Spawn(Kind(), {30, 0, 0}, -90);
    Hit(enemy, "GreatSwordSA");
    // Read straight after the hit, before a frame can change the velocity. The body is not made
    // kinematic here, as the throw works through physics.
    EXPECT_NEAR(enemy.GetComponent<engine::Rigidbody>()->velocity.x, 50, 1e-3f);
}

TEST_F(Combat, OrbsFlyOnlyWhileItHoldsAnOpponentAndBloodComesByType) {
    EnemyAI& resting = Spawn(Kind(), {30, 0, 0}, -90, "Resting");
    // The same type gives three orbs further down, so zero here is due to the missing opponent.
    Hit(resting, "DodgeAttack");
    EXPECT_EQ(Orbs(), 0);
    engine::Destroy(&resting.gameObject());
    Frames(1);

    EnemyAI& enemy = Engaged();
    Hit(enemy, "Left");
    EXPECT_EQ(Orbs(), 1);
    EXPECT_EQ(StraightOrbs(), 0);
    Hit(enemy, "DodgeAttack");
    // The counts add up: one ordinary orb from "Left", then three straight ones make 4 and 3. The
    // gun's orb is straight too, which brings that count to 4.
    EXPECT_EQ(Orbs(), 4);
    EXPECT_EQ(StraightOrbs(), 3);
    Hit(enemy, "GunAttack");
    EXPECT_EQ(StraightOrbs(), 4);
    // The blood and the flash hang under the chest bone.
    engine::Transform* chest = AnimatorOf(enemy).GetBoneTransform(engine::HumanBodyBones::Chest);
    EXPECT_NE(chest->Find("LeftBloodSlashVFX(Clone)"), nullptr);
    EXPECT_NE(chest->Find("BigHitEffects(Clone)"), nullptr);
    EXPECT_NE(chest->Find("HitEffect(Clone)"), nullptr);
}

TEST_F(Combat, AnAttackerThatIsNotItsOpponentBecomesItsOpponent) {
    EnemyAI& enemy = Engaged();
    EnemyAI& other = Spawn(Kind(), {10, 0, 10}, 0, "Other");
    // The last argument names the attacker; without one, as in the other tests, the hit comes from
    // the player. Turning to the new opponent also clears PlayerDetected.
    Hit(enemy, "Middle", 1, &other.gameObject());
    EXPECT_EQ(enemy.Opponent.get(), &other.gameObject());
    EXPECT_FALSE(PreferencesOf(enemy).PlayerDetected);
    // A resting enemy does not take its attacker this way.
    EnemyAI& resting = Spawn(Kind(), {30, 0, 0}, -90, "Resting");
    Hit(resting, "Middle");
    EXPECT_FALSE(resting.Opponent);
}

TEST_F(Combat, TheHeavyKindTakesTheSwordsLeftCutWithoutAReaction) {
    // The ignored side depends on the player's weapon, so it is fixed before any hit.
    WeaponManager::weaponType = WeaponManager::WeaponType::Sword;
    // Each kind ignores one side: the heavy one "Left", the normal one "Right". An ignored hit
    // leaves the animator in "Strafe", while the opposite side plays its big reaction.
    for (const auto& [type, controller, hit, state] :
         {std::tuple{Type::Fat, enemy_scenes::kGreatController, "Left", "Strafe"},
          std::tuple{Type::Fat, enemy_scenes::kGreatController, "Right", "Big_From_Right"},
          std::tuple{Type::Normal, enemy_scenes::kSwordController, "Right", "Strafe"},
          std::tuple{Type::Normal, enemy_scenes::kSwordController, "Left", "Big_From_Left"}}) {
        SCOPED_TRACE(testing::Message() << int(type) << " " << hit);
        EnemyAI& enemy = Engaged(Kind(type, controller));
        Hit(enemy, hit);
        Frames(1);
        EXPECT_EQ(StateOf(enemy), state);
        engine::Destroy(&enemy.gameObject());
        Frames(1);
    }
}
