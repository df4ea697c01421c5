/*
 * Puts bosses into a running scene and checks how their figures are set at the start, what a hit
 * does to them and how each timed state ends. The order matters: stored preferences first, then
 * Enter, then the boss, then OnOpponentFound, which ends the immortality that would swallow a hit.
 * A hit or a health change acts at once, so many results are read without a frame in between,
 * while pushes, animator states and delays need frames to run. Delays are checked from both sides,
 * shortly before the moment and shortly after it, so a changed duration fails one of the two
 * checks.
 */
#include <gtest/gtest.h>

#include "bosses/BossFixture.h"
#include "bosses/KuroHadan.h"
#include "platform/core/Random.h"
#include "platform/ui/Graphic.h"
#include "player/AnimationEvents.h"
#include "player/ManaBall.h"

namespace boss_testing {
namespace {

// The array index is the number of hunters left, so the bonus is 30 - 4 x left: 30 with none left,
// 30 - 4 x 3 = 18 with three, and 6 with six.
TEST(BossScaling, BonusFallsByFourPerHunterLeft) {
    const int expected[] = {30, 26, 22, 18, 14, 10, 6};
    for (int left = 0; left <= 6; ++left) EXPECT_EQ(BaseBossAI::ScalingBonus(left), expected[left]) << left;
}

// One stored count of hunters left and the figures a boss must show after its start. They agree
// with bases of 1000 health, 15 damage and 30 uninterrupted damage, raised by the bonus as a
// percentage with the fraction cut off: one hunter left gives 26 %, so 1260, 18 (from 18.9) and 37
// (from 37.8).
struct ScalingCase {
    const char* name;
    int stored;  // -1: missing
    int health;
    int damage;
    int uninterrupted;
};

class BossStart : public BossFight, public testing::WithParamInterface<ScalingCase> {};

TEST_P(BossStart, ScalesByTheHuntersStillToCome) {
    const ScalingCase c = GetParam();
    // Stored before the boss starts, because the scaling happens in its start. With -1 the key
    // stays unwritten, and the result must equal that of a stored 0.
    if (c.stored >= 0) Prefs::SetInt("randomizedTotalLevel1BossesListCount", c.stored);
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    EXPECT_EQ(HealthOf(boss).maxHealth(), c.health);
    EXPECT_FLOAT_EQ(HealthOf(boss).currentHealth(), float(c.health));
    EXPECT_EQ(boss.DamageValue, c.damage);
    EXPECT_EQ(boss.uninterruptedAttackDamageValue, c.uninterrupted);
    // The labels are filled at the start although the bar is still hidden, and both show the
    // scaled health, not the base.
    EXPECT_EQ(boss.CurrentHealth->text, std::to_string(c.health));
    EXPECT_EQ(boss.MaximumHealth->text, "/" + std::to_string(c.health));
    EXPECT_EQ(boss.EnemyName->text, "Fixture Boss");
    // Immortal and hidden until the fight starts.
    EXPECT_TRUE(HealthOf(boss).isImmortal);
    EXPECT_FALSE(boss.HealthBar->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BossStart,
    testing::Values(ScalingCase{"Missing", -1, 1300, 19, 39}, ScalingCase{"None", 0, 1300, 19, 39},
                    ScalingCase{"One", 1, 1260, 18, 37}, ScalingCase{"Two", 2, 1220, 18, 36},
                    ScalingCase{"Three", 3, 1180, 17, 35}, ScalingCase{"Four", 4, 1140, 17, 34},
                    ScalingCase{"Five", 5, 1100, 16, 33}, ScalingCase{"Six", 6, 1060, 15, 31},
                    // A count no order can have is read as none left.
                    ScalingCase{"OutOfRange", 9, 1300, 19, 39}),
    [](const testing::TestParamInfo<ScalingCase>& p) { return std::string(p.param.name); });

// The companion's health derives from the hunter's scaled maximum: 30 % of 1180 is 354. Its damage
// stays at 15, although three hunters left would raise an ordinary boss to 17.
TEST_F(BossFight, ACompanionTakesThirtyPercentOfItsOpponentAndDiesWithIt) {
    Prefs::SetInt("randomizedTotalLevel1BossesListCount", 3);
    Enter();
    auto& hunter = Spawn<BaseBossAI>(BareBoss("Hunter"), {0, 0, 20});
    ASSERT_EQ(HealthOf(hunter).maxHealth(), 1180);
    // With false the object is placed without running its start, so the opponent and the tag can
    // be set first. The start in the next frame then takes the companion's path.
    engine::GameObject& friendObject = Place(BareBoss("Friend"), {3, 0, 20}, false);
    auto& companion = *friendObject.GetComponent<BaseBossAI>();
    // Set as the arena sets a called friend, before its start.
    companion.SetOpponent(hunter.gameObject());
    friendObject.SetTag("CompanionAI");
    Frames(1);
    EXPECT_EQ(HealthOf(companion).maxHealth(), 354);
    EXPECT_EQ(companion.DamageValue, 15);
    EXPECT_TRUE(companion.FightStarted);
    EXPECT_EQ(friendObject.layer(), engine::Layers::CompanionAI);
    EXPECT_FALSE(companion.HealthBar->activeSelf());

    // ChangeHealth takes the new value, not a difference, so 0 kills. The companion is checked one
    // frame later.
    HealthOf(hunter).ChangeHealth(0);
    Frames(1);
    EXPECT_TRUE(companion.isDead);
}

// Covers the two ways a hit is ignored altogether: immortality before the fight and a dodge during
// it. DodgeAttack is used first because it would otherwise release three orbs.
TEST_F(BossFight, AHitWhileImmortalChangesNothing) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    HitFromPlayer(boss, "DodgeAttack");
    Frames(1);
    EXPECT_EQ(boss.hitCount, 0);
    EXPECT_FLOAT_EQ(boss.staggeredBar->value(), 0);
    EXPECT_FALSE(boss.ManaBall);
    EXPECT_EQ(Count("ManaBall(Clone)"), 0);
    EXPECT_FLOAT_EQ(HealthOf(boss).currentHealth(), 1300);

    boss.OnOpponentFound();
    // The fight is open by now and the immortality gone, so the dodge alone has to turn this hit
    // away.
    boss.SetisDodgingBool(true);
    HitFromPlayer(boss, "Left");
    EXPECT_EQ(Count("ManaBall(Clone)"), 0);
    EXPECT_FLOAT_EQ(HealthOf(boss).currentHealth(), 1300);
}

// ---- a hit's table ----------------------------------------------------------------------------------------------------

struct HitCase {
    const char* name;
    const char* type;
    int reactionID;
    // Holds back the reaction for Middle and for an unlisted type with reaction 1, but not for
    // reaction 3, as HeavyOther shows. Orbs and knock-back come either way.
    bool uninterrupted;
    int orbs;
    const char* reaction;  // empty: none
    // Length of the push in frames. At 0.5 m a frame the gun's 50 frames make 25 m, and a plain
    // Left hit's 2 frames make 1 m.
    int frames;
};

class BossHits : public BossFight, public testing::WithParamInterface<HitCase> {};

TEST_P(BossHits, OrbsReactionAndKnockBackFollowTheDamageType) {
    const HitCase c = GetParam();
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 6});
    boss.OnOpponentFound();
    boss.DontGetInterrupt = c.uninterrupted;
    // The even-odds draws pick the first state.
    engine::Random::Default().Script({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f});
    const Vector3 before = boss.transform().position();
    HitFromPlayer(boss, c.type, 10, c.reactionID);
    EXPECT_EQ(Count("ManaBall(Clone)"), c.orbs);
    // Read before a frame has run, while the full duration is still there. The orbs too are
    // counted right after the hit.
    EXPECT_EQ(boss.knockBack.ForceDuration, float(c.frames));
    Frames(1);
    const std::string state = StateOf(boss);
    // Where no reaction is expected, either locomotion state will do, since the boss may or may
    // not have begun to walk in that one frame.
    if (*c.reaction) EXPECT_EQ(state, c.reaction);
    else EXPECT_TRUE(state == "Idle" || state == "Walk") << state;
    // Together with the frame above this makes 61, enough for the longest push of 50 to finish
    // before the distance is measured.
    Frames(60);
    // 0.5 m a frame, straight back (the boss faces the player, so back is +z).
    EXPECT_NEAR(boss.transform().position().z - before.z, 0.5f * float(c.frames), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(
    Types, BossHits,
    testing::Values(HitCase{"Left", "Left", 1, false, 1, "Big_From_Left", 2},
                    HitCase{"Right", "Right", 1, false, 1, "Big_From_Right", 2},
                    HitCase{"Middle", "Middle", 1, false, 1, "Big_From_Front", 4},
                    HitCase{"MiddleUninterrupted", "Middle", 1, true, 1, "", 4},
                    HitCase{"DodgeAttack", "DodgeAttack", 1, false, 3, "Big Hit Reaction", 2},
                    HitCase{"SwordSA", "SwordSA", 1, false, 1, "Knockdown Reaction 1", 10},
                    HitCase{"GreatSwordSA", "GreatSwordSA", 1, false, 1, "Knockdown Reaction 1", 20},
                    HitCase{"GreatSwordThrust", "GreatSwordThrust", 1, false, 1, "Big Hit Reaction", 6},
                    HitCase{"PlayersGun", "GunAttack", 1, false, 1, "Big Hit Reaction", 50},
                    HitCase{"HeavyOther", "Random2", 3, true, 1, "Big Hit Reaction", 3},
                    HitCase{"OtherUninterrupted", "Random2", 1, true, 1, "", 2},
                    HitCase{"Other", "Random2", 1, false, 1, "Big_From_Right", 2}),
    [](const testing::TestParamInfo<HitCase>& p) { return std::string(p.param.name); });

// The gun's full push would carry the boss from z = 6 to z = 31, so only the obstacle check can
// keep it in front of the wall.
TEST_F(BossFight, TheGunsPushStopsAtAWallBehind) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 6});
    boss.OnOpponentFound();
    auto& wall = Object("Wall");
    wall.transform().SetPosition({0, 1.5f, 9});
    // One metre deep around z = 9, so the near face is at 8.5. Stopping 2 m short of it means
    // about z = 6.5, hence the lower bound of 6.4 below.
    wall.AddComponent<engine::BoxCollider>()->size = {6, 3, 1};
    HitFromPlayer(boss, "GunAttack");
    Frames(60);
    // It stopped within 2 m of the wall's face.
    EXPECT_LT(boss.transform().position().z, 8.6f);
    EXPECT_GT(boss.transform().position().z, 6.4f);
    EXPECT_FALSE(boss.knockBack.GiveBackwardForce);
}

TEST_F(BossFight, ASilverBulletStaggersAfterItsDelay) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    boss.OnOpponentFound();
    HitFromPlayer(boss, "SilverGunAttack");
    EXPECT_TRUE(boss.isStaggered);
    RunSeconds(0.8);
    EXPECT_FALSE(boss.StunObject->activeSelf());
    RunSeconds(0.05);
    EXPECT_TRUE(boss.StunObject->activeSelf());
    RunSeconds(0.3);
    EXPECT_EQ(StateOf(boss), "Staggered");
    RunSeconds(2.75);
    EXPECT_FALSE(boss.isStaggered);
    EXPECT_FALSE(boss.StunObject->activeSelf());
}

// The comparison is strict. 70 % of 1300 is 910: a hit of 0 leaves exactly 910 and marks nothing,
// and a hit of 1 leaves 909 and sets the flag.
TEST_F(BossFight, HealthBelowSeventyPercentMarksTheSecondHalf) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    boss.OnOpponentFound();
    HealthOf(boss).ChangeHealth(0.7f * 1300);
    HitFromPlayer(boss, "Left", 0);
    EXPECT_FALSE(boss.healthIsHalf);
    HitFromPlayer(boss, "Left", 1);
    EXPECT_TRUE(boss.healthIsHalf);
}

TEST_F(BossFight, ContinuousHitsWithinTwoSecondsMakeTheBossEscapeOnce) {
    Enter();
    auto& boss = Spawn<KuroHadan>(templates::KuroHadan(), {0, 0, 30});
    boss.OnOpponentFound();
    // Fixed here because the limit is otherwise a random number, and the test needs to know which
    // hit triggers the escape.
    boss.randomContinuousGettingHitLimit = 4;
    // Four hits within 2 s: Kuro Hadan's escape, "Dodge Back" at a draw below 0.3.
    engine::Random::Default().Script({});
    for (int i = 0; i < 4; ++i) {
        HitFromPlayer(boss, "Left");
        // Cleared by hand so that the next hit is not taken as part of the one before. The fourth
        // hit falls at 0.9 s, well inside the two seconds.
        boss.isGettingDamage = false;
        RunSeconds(0.3);
    }
    EXPECT_TRUE(boss.isDodging);
    EXPECT_EQ(boss.hitCount, 0);
    EXPECT_TRUE(boss.randomContinuousGettingHitLimit >= 3 && boss.randomContinuousGettingHitLimit <= 6);
}

// The counter expires after about two seconds without a hit. The fourth hit therefore starts again
// at 1 instead of reaching the limit of 4.
TEST_F(BossFight, ThreeHitsAPauseAndOneMoreMakeNoEscape) {
    Enter();
    auto& boss = Spawn<KuroHadan>(templates::KuroHadan(), {0, 0, 30});
    boss.OnOpponentFound();
    boss.randomContinuousGettingHitLimit = 4;
    for (int i = 0; i < 3; ++i) HitFromPlayer(boss, "Left");
    RunSeconds(2.05);
    EXPECT_EQ(boss.hitCount, 0);
    HitFromPlayer(boss, "Left");
    RunSeconds(0.5);
    EXPECT_EQ(boss.hitCount, 1);
    EXPECT_FALSE(boss.isDodging);
}

// A hit adds 10 to the bar and each frame drains 0.1, so ten frames take it from 10 to 9. A full
// bar staggers the boss at once, but the animator learns of it and the bar empties only after the
// delay.
TEST_F(BossFight, TheStaggerBarFillsWithQuickHitsDrainsAndStuns) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    boss.OnOpponentFound();
    HitFromPlayer(boss, "Left");
    EXPECT_FLOAT_EQ(boss.staggeredBar->value(), 10);
    Frames(10);
    EXPECT_NEAR(boss.staggeredBar->value(), 9, 1e-4f);
    // Near enough to full that one hit would pass the end: 95 + 10 is held at 100.
    boss.staggeredBar->SetValue(95);
    HitFromPlayer(boss, "Left");
    EXPECT_FLOAT_EQ(boss.staggeredBar->value(), 100);
    EXPECT_TRUE(boss.isStaggered);
    // While staggered a hit neither counts nor fills.
    const int counted = boss.hitCount;
    HitFromPlayer(boss, "Left");
    EXPECT_EQ(boss.hitCount, counted);
    RunSeconds(0.8);
    EXPECT_FALSE(boss.GetComponent<engine::Animator>()->GetBool("isStaggered"));
    RunSeconds(0.05);
    EXPECT_TRUE(boss.GetComponent<engine::Animator>()->GetBool("isStaggered"));
    EXPECT_FLOAT_EQ(boss.staggeredBar->value(), 0);
    RunSeconds(0.3);
    EXPECT_EQ(StateOf(boss), "Stunned");
    // This brings the time since the filling hit to 3.75 s, still staggered. The next 0.2 s reach
    // 3.95 s, so the stagger ends between the two.
    RunSeconds(2.6);
    EXPECT_TRUE(boss.isStaggered);
    RunSeconds(0.2);
    EXPECT_FALSE(boss.isStaggered);
}

// The limit is 15 % of 1300, which is 195, and reaching it is enough. From 215 a hit of 19 leaves
// 196 and offers nothing, and one more point leaves 195. Both bosses come from the same template,
// so the name alone makes the difference.
TEST_F(BossFight, TheFinisherIsOfferedAtCriticalHealthButNeverByTheSorcerer) {
    Enter();
    for (const char* name : {"Fixture Boss", "Yasuna Tadayuki"}) {
        auto& boss = Spawn<BaseBossAI>(BareBoss(name), {0, 0, 20});
        boss.OnOpponentFound();
        HealthOf(boss).ChangeHealth(0.15f * 1300 + 20);
        HitFromPlayer(boss, "Left", 19);
        EXPECT_FALSE(boss.FinisherMoveImage->activeSelf()) << name;
        HitFromPlayer(boss, "Left", 1);
        const bool offered = std::string(name) != "Yasuna Tadayuki";
        EXPECT_EQ(boss.FinisherMoveImage->activeSelf(), offered) << name;
        EXPECT_EQ(boss.GetComponent<EnemyPreferences>()->FinisherAvailable, offered) << name;
    }
}

// The opponent switches within the hit and returns to the player within the other's death, with no
// frame needed. The flag isOpponentDead must stay false, or the boss would stand paused before a
// living player.
TEST_F(BossFight, AHitFromAnotherFighterMakesItTheOpponentAndItsDeathGivesThePlayerBack) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    boss.OnOpponentFound();
    auto& other = Spawn<BaseBossAI>(BareBoss("Other"), {4, 0, 20});
    HitFrom(boss, other.gameObject(), "Left");
    EXPECT_EQ(boss.Opponent.get(), &other.gameObject());
    HealthOf(other).ChangeHealth(0);
    EXPECT_EQ(boss.Opponent.get(), player);
    EXPECT_FALSE(boss.isOpponentDead);
}

TEST_F(BossFight, ThePlayersDeathPausesTheBossUntilASecondAfterTheRevival) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    boss.OnOpponentFound();
    motor->ChangeHealth(0);
    EXPECT_TRUE(boss.isOpponentDead);
    // Health is restored before the event is raised, so the player is alive when the revival is
    // handled. The boss's second counts from the event: still paused at 0.95 s, active again by
    // 1.05 s.
    motor->ChangeHealth(100);
    motor->onRevived.Raise();
    RunSeconds(0.95);
    EXPECT_TRUE(boss.isOpponentDead);
    RunSeconds(0.1);
    EXPECT_FALSE(boss.isOpponentDead);
}

// The weapon carries one damage record that the boss rewrites: type, reaction and value must
// change together and return together. The warning has its own timer of about 1.5 s and ends even
// though the attack is still switched on.
TEST_F(BossFight, TheUninterruptedAttackSwapsTheWeaponsRecordAndShowsItsWarningForTheSoundsLength) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    boss.SetInterruptionBool(true);
    auto* weapon = boss.WeaponDamageComponent.get();
    EXPECT_EQ(weapon->damage.damageType, "UninterruptedAttack");
    EXPECT_EQ(weapon->damage.reactionID, 3);
    EXPECT_FLOAT_EQ(weapon->damage.damageValue, 39);
    EXPECT_TRUE(boss.UnInterruptedImage->activeSelf());
    RunSeconds(1.45);
    EXPECT_TRUE(boss.UnInterruptedImage->activeSelf());
    RunSeconds(0.1);
    EXPECT_FALSE(boss.UnInterruptedImage->activeSelf());
    boss.SetInterruptionBool(false);
    EXPECT_EQ(weapon->damage.damageType, "");
    EXPECT_EQ(weapon->damage.reactionID, 1);
    EXPECT_FLOAT_EQ(weapon->damage.damageValue, 19);
}

TEST_F(BossFight, ThePerfectDodgeWindowIsWidenedByTheStoredPercentage) {
    Enter();
    // Fifty per cent on top of the requested 1 s makes 1.5 s, which the checks at 1.45 and 1.55 s
    // enclose.
    Prefs::SetInt("PerfectDodgeWindow", 50);
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    boss.EnablePerfectDodgeDuration(1);
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration);
    RunSeconds(1.45);
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration);
    RunSeconds(0.1);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);
    // A staggered boss cannot open the window at all. The flag is static and shared by all
    // fighters, so it has to be false before this call for the check to mean anything.
    boss.isStaggered = true;
    boss.EnablePerfectDodgeDuration(1);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);
}

// The second OnOpponentFound matters at the end: a doubled listener could survive the one removal
// at death, and the last raise would then make the dead boss dodge.
TEST_F(BossFight, ADeadBossNeverDodgesAgainAndClosesTheWindowItOpened) {
    Enter();
    auto& boss = Spawn<KuroHadan>(templates::KuroHadan(), {0, 0, 2});
    boss.OnOpponentFound();
    // Found twice: still one listener on the player's attacks.
    boss.OnOpponentFound();
    boss.AttackAnimationTriggered = false;
    // Certain to dodge, so the result does not hang on a draw.
    boss.DodgeChances = 100;
    auto* attacks = player->GetComponent<AnimationEvents>();
    attacks->OnAttack.Raise();
    EXPECT_TRUE(boss.isDodging);
    boss.isDodging = false;
    // Five seconds, so the window is still open when the boss dies and only the death can have
    // closed it. As the flag is static, it would otherwise outlive its boss.
    boss.EnablePerfectDodgeDuration(5);
    HealthOf(boss).ChangeHealth(0);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);
    attacks->OnAttack.Raise();
    EXPECT_FALSE(boss.isDodging);
}

// Two separate calls lead to one animator state, so a change to the Smoked state alters paralysis
// as well.
TEST_F(BossFight, SmokeAndParalysisPlayTheSameReaction) {
    Enter();
    auto& boss = Spawn<BaseBossAI>(BareBoss(), {0, 0, 20});
    auto& preferences = *boss.GetComponent<EnemyPreferences>();
    preferences.Smoked();
    RunSeconds(0.3);
    EXPECT_EQ(StateOf(boss), "Smoked");
    RunSeconds(3);
    preferences.Paralyzed();
    RunSeconds(0.3);
    EXPECT_EQ(StateOf(boss), "Smoked");
}

TEST_F(BossFight, DetectionFindsAnOpponentWithinRangeOnTheSamePlane) {
    Enter();
    engine::GameObject& object = Place(BareBoss(), {0, 0, 9.5f}, false);
    auto& boss = *object.GetComponent<BaseBossAI>();
    // The request clears itself once an opponent is found. It opens the fight like OnOpponentFound
    // does, with the bar shown and the immortality lifted.
    boss.DetectOpponent = true;
    Frames(2);
    EXPECT_TRUE(boss.FightStarted);
    EXPECT_FALSE(boss.DetectOpponent);
    EXPECT_TRUE(boss.HealthBar->activeSelf());
    EXPECT_FALSE(HealthOf(boss).isImmortal);

    // Closer along the ground than the first boss, but 1.5 m below the player's plane, so the
    // height difference alone rules it out.
    engine::GameObject& high = Place(BareBoss("High"), {0, -1.5f, 5}, false);
    high.GetComponent<BaseBossAI>()->DetectOpponent = true;
    Frames(2);
    EXPECT_FALSE(high.GetComponent<BaseBossAI>()->FightStarted);
}

}  // namespace
}  // namespace boss_testing
