/*
 * Checks the first hunter boss as the player's opponent and as a companion: when its fight starts,
 * how it answers hits and rolls, when its special attack is ready and what its death records.
 * Tests set its flags by hand to put it in the middle of an attack, script the random draws where
 * odds matter, and step time to just before and just after a limit. The tutorial flags, the
 * perfect dodge window and the tutorial instance are static, so tests set them to the value they
 * need before relying on them.
 */
#include <gtest/gtest.h>

#include "bosses/BossFixture.h"
#include "bosses/KuroHadan.h"
#include "menus/TutorialScript.h"
#include "platform/core/Random.h"

namespace boss_testing {
namespace {

class FirstHunter : public BossFight {
protected:
    // The default 30 m is twice the distance at which the fight starts, so a hunter left there
    // stays idle.
    SurdoiMi& Hunter(Vector3 at = {0, 0, 30}) { return Spawn<SurdoiMi>(templates::SurdoiMiLv1(), at); }
};

TEST_F(FirstHunter, TheFightStartsJustWithinFifteenMetresEvenThroughAWall) {
    Enter();
    // Stands between the two, 10 m wide and 3 m high, so it would block any line of sight;
    // distance alone must decide.
    auto& wall = Object("Wall");
    wall.transform().SetPosition({0, 1.5f, 7});
    wall.AddComponent<engine::BoxCollider>()->size = {10, 3, 1};
    SurdoiMi& boss = Hunter({0, 0, 15.05f});
    Frames(1);
    EXPECT_FALSE(boss.FightStarted);
    EXPECT_TRUE(boss.GetComponent<EnemyPreferences>()->DontLockOnMe);
    // 5 cm inside the limit, after 5 cm outside it. Crossing it also makes the boss a lock-on
    // target and shows its health bar.
    boss.transform().SetPosition({0, 0, 14.95f});
    Frames(1);
    EXPECT_TRUE(boss.FightStarted);
    EXPECT_FALSE(boss.GetComponent<EnemyPreferences>()->DontLockOnMe);
    EXPECT_TRUE(boss.HealthBar->activeSelf());
    EXPECT_TRUE(PlayerDetectSystem::isDetected);
}

TEST_F(FirstHunter, ACompanionTakesFortyPercentAndDiesWithItsOpponentRecordingNothing) {
    Enter();
    auto& hunter = Spawn<KuroHadan>(templates::KuroHadan(), {0, 0, 40});
    engine::GameObject& object = Place(templates::SurdoiMiLv1(), {4, 0, 40}, false);
    auto& companion = *object.GetComponent<SurdoiMi>();
    // Opponent and tag are set before the first frame, so its start already finds it a companion
    // and scales its health as one: 0.4 x 1060 = 424.
    companion.SetOpponent(hunter.gameObject());
    object.SetTag("CompanionAI");
    Frames(1);
    // The hunter's own start scaled it (six still to come: 1060); 40 % of that.
    EXPECT_EQ(HealthOf(companion).maxHealth(), int(0.4f * float(HealthOf(hunter).maxHealth())));
    EXPECT_TRUE(companion.FightStarted);
    EXPECT_EQ(object.layer(), engine::Layers::CompanionAI);
    HealthOf(hunter).ChangeHealth(0);
    // It dies within the same call that kills its opponent; no frame is needed.
    EXPECT_TRUE(companion.isDead);
    EXPECT_FALSE(Prefs::HasKey("Surdoi Mi Lv. 1One"));
    // No entry at all, so the opponent's death was not counted as a defeat either.
    EXPECT_FALSE(Prefs::HasKey("NumberOfHuntersDefeated"));
}

TEST_F(FirstHunter, FourHitsWithinTwoSecondsMakeItBreakAway) {
    Enter();
    SurdoiMi& boss = Hunter({0, 0, 12});
    Frames(1);
    auto& animator = AnimatorOf(boss);
    // The dodge attack's even odds: 0.2 gives it.
    for (int i = 0; i < 4; ++i) {
        // Hits come 0.3 s apart, so the fourth lands 0.9 s after the first, well within the 2 s.
        HitFromPlayer(boss, "Left", 1);
        RunSeconds(0.3);
        // The fourth hit is left out, as it triggers the escape and sets the count back to 0.
        if (i < 3) {
            EXPECT_EQ(boss.hitCount, i + 1);
        }
        engine::Random::Default().Script({0.2f});
    }
    EXPECT_EQ(boss.hitCount, 0);
    // The dodge, and at the drawn odds the dodge attack straight after it.
    const std::string state = StateOf(boss), next = animator.GetNextAnimatorStateInfo(0).name();
    // The animator may still be blending, so the state being entered counts as well as the current
    // one.
    EXPECT_TRUE(state == "Dodge" || state == "DodgeAttack" || next == "Dodge" || next == "DodgeAttack") << state;
}

TEST_F(FirstHunter, HitsOfAnUninterruptibleAttackAreNotCountedButADodgeAttackEndsIt) {
    Enter();
    SurdoiMi& boss = Hunter({0, 0, 12});
    Frames(1);
    boss.SetInterruptionBool();
    boss.SetAttackBoolTrue();
    // Five hits, one more than would normally make it break away, so a count that was still
    // running would show.
    for (int i = 0; i < 5; ++i) HitFromPlayer(boss, "Left", 1);
    EXPECT_EQ(boss.hitCount, 0);
    EXPECT_TRUE(boss.isAttacking);
    HitFromPlayer(boss, "Right", 1);
    EXPECT_TRUE(boss.isAttacking);
    // Neither the uncounted hits nor a normal one from the right ended the attack; the type of
    // this hit does.
    HitFromPlayer(boss, "DodgeAttack", 1);
    EXPECT_FALSE(boss.isAttacking);
}

TEST_F(FirstHunter, TheUninterruptibleAttackWaitsForItsAvailabilityThenComesOncePerTenSeconds) {
    Enter();
    // Its blows do not land on the player: no hit slows the game down meanwhile.
    motor->isImmortal = true;
    SurdoiMi& boss = Hunter({0, 0, 1.5f});
    // In reach for 3 s without the availability: it may attack, but not with this one.
    RunSeconds(3);
    EXPECT_FALSE(boss.DontGetInterrupt);
    boss.EnableUnInterruptedAttackAvailability();
    // Clears any attack in progress, so the choice falls in the next frame.
    boss.isInAttackAnimation = false;
    boss.isAttacking = false;
    Frames(1);
    // Spent as the attack begins, not when it ends, and the 10 s run from here.
    EXPECT_FALSE(boss.UnInterruptedAttackAvailable);
    RunSeconds(0.4);
    EXPECT_EQ(StateOf(boss), "Attack 2");
    EXPECT_TRUE(boss.DontGetInterrupt);
    EXPECT_TRUE(boss.UnInterruptedImage->activeSelf());
    // With the player far off it cannot use it again; the availability comes back 10 s after the attack began.
    MovePlayer({0, 0, -40});
    // With the 0.4 s above this makes about 9.85 s, and the next wait takes it past 10.
    RunSeconds(9.45);
    EXPECT_FALSE(boss.UnInterruptedAttackAvailable);
    RunSeconds(0.2);
    EXPECT_TRUE(boss.UnInterruptedAttackAvailable);
}

TEST_F(FirstHunter, TheFirstRollDuringAnAttackContinuesItAndLaterRollsRepeatIt) {
    Enter();
    SurdoiMi& boss = Hunter({0, 0, 3});
    Frames(1);
    TutorialScript::PerfectDodgeTutorialDone = false;
    // A roll counts only during an attack, and here the tutorial flag is the one thing still
    // holding it back.
    boss.isInAttackAnimation = true;
    motor->onRoll.Raise();
    EXPECT_FALSE(AnimatorOf(boss).GetBool("ContinueAttack"));
    TutorialScript::PerfectDodgeTutorialDone = true;
    motor->onRoll.Raise();
    EXPECT_TRUE(AnimatorOf(boss).GetBool("ContinueAttack"));
    motor->onRoll.Raise();
    // The second roll switches the attack type and leaves the bool set, so the attack goes on
    // again.
    EXPECT_EQ(AnimatorOf(boss).GetInteger("AttackType"), 2);
    EXPECT_TRUE(AnimatorOf(boss).GetBool("ContinueAttack"));
}

TEST_F(FirstHunter, ThePerfectDodgeWindowOpensUnlessTheLessonWaitsForIt) {
    Enter();
    // Far enough not to attack (its clips would open windows of their own), near enough for the lesson.
    SurdoiMi& boss = *Place(templates::SurdoiMiLv1(), {0, 0, 1.9f}, false).GetComponent<SurdoiMi>();
    motor->isImmortal = true;
    // Both flags are set by hand to stand for an attack in progress, since at this distance it
    // begins none.
    boss.isInAttackAnimation = true;
    boss.isAttacking = true;
    Frames(1);
    TutorialScript::PerfectDodgeTutorialDone = false;
    // No director runs: no lesson to freeze for, so the window opens as usual.
    boss.EnablePerfectDodgeDuration(0.5f);
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration);
    EXPECT_FLOAT_EQ(AnimatorOf(boss).speed, 1);
    // Just past the 0.5 s asked for, so the window has closed by itself.
    RunSeconds(0.55);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);

    // With the director, the boss freezes and the window stays open for the lesson.
    auto& director = Object("TutorialScript").AddComponent<TutorialScript>()->gameObject();
    // The instance is what tells the boss that a lesson can run; the flag below says it has not
    // been given yet.
    TutorialScript::instance = director.GetComponent<TutorialScript>();
    TutorialScript::PerfectDodgeTutorialDone = false;
    engine::LogCapture log;
    boss.EnablePerfectDodgeDuration(0.5f);
    EXPECT_FLOAT_EQ(AnimatorOf(boss).speed, 0);
    EXPECT_TRUE(log.Contains("TutorialScript.StartPerfectDodgeTutorial"));
    // Twice the length of the window: with the lesson pending, no timer closes it.
    RunSeconds(1);
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration);
    // A staggered boss opens nothing.
    PlayerEvents::PerfectDodgeDuration = false;
    // This type of hit staggers the boss, which is over again by 3.05 s.
    HitFromPlayer(boss, "SilverGunAttack", 1);
    boss.EnablePerfectDodgeDuration(0.5f);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);
    RunSeconds(3.05);
    EXPECT_FALSE(boss.isStaggered);
}

// One row of the hit table: the damage type sent, and the orbs, animation and push expected from
// it. The name only labels the test, so it may differ from the type, as PlayersGun does from
// GunAttack.
struct FirstHunterHit {
    const char* name;
    const char* type;
    int orbs;
    const char* reaction;
    int frames;
    bool sideways;
};

class FirstHunterHits : public FirstHunter, public testing::WithParamInterface<FirstHunterHit> {};

TEST_P(FirstHunterHits, OrbsReactionAndPushOfItsOwnTable) {
    const FirstHunterHit c = GetParam();
    Enter();
    SurdoiMi& boss = Hunter({0, 0, 14});
    Frames(1);
    // Every draw made by the hit comes out at 0.9, so the orb count is the same on each run; ten
    // are supplied so that they do not run out.
    engine::Random::Default().Script({0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f});
    HitFromPlayer(boss, c.type, 1);
    EXPECT_EQ(Count("ManaBall(Clone)"), c.orbs);
    // The push is measured in frames, held as a float.
    EXPECT_EQ(boss.knockBack.ForceDuration, float(c.frames));
    EXPECT_EQ(boss.knockBack.giveDirection, c.sideways);
    RunSeconds(0.1);
    EXPECT_EQ(StateOf(boss), c.reaction);
}

// The last argument builds the test name from the row; names must be unique and without spaces,
// which is why the types' reactions are not used.
INSTANTIATE_TEST_SUITE_P(
    Types, FirstHunterHits,
    testing::Values(FirstHunterHit{"Right", "Right", 1, "Big_From_Right", 3, true},
                    FirstHunterHit{"Left", "Left", 1, "Big_From_Left", 2, false},
                    FirstHunterHit{"Middle", "Middle", 1, "Big Hit Reaction", 4, false},
                    FirstHunterHit{"DodgeAttack", "DodgeAttack", 3, "Big Hit Reaction", 3, false},
                    FirstHunterHit{"GreatSwordSA", "GreatSwordSA", 1, "Knockdown Reaction 1", 20, false},
                    FirstHunterHit{"PlayersGun", "GunAttack", 1, "Big Hit Reaction", 50, false},
                    FirstHunterHit{"FlyingBomb", "FlyingBomb", 1, "Knockdown Reaction 1", 2, false}),
    [](const testing::TestParamInfo<FirstHunterHit>& p) { return std::string(p.param.name); });

TEST_F(FirstHunter, ItsDefeatByThePlayerRecordsItselfOnceWithoutPay) {
    Enter();
    SurdoiMi& boss = Hunter({0, 0, 10});
    Frames(1);
    // Read before the death, so that a payment made by the death itself would show in the
    // comparison below.
    const int urami = Prefs::GetInt("Urami");
    HealthOf(boss).ChangeHealth(0);
    EXPECT_TRUE(boss.isDead);
    EXPECT_EQ(Prefs::GetInt("Surdoi Mi Lv. 1One"), 1);
    EXPECT_EQ(Prefs::GetInt("NumberOfHuntersDefeated"), 1);
    EXPECT_EQ(Prefs::GetInt("Urami"), urami);
    Frames(1);
    // The body is removed by the following frame, so code that runs after the death cannot count
    // on it.
    EXPECT_FALSE(boss.GetComponent<engine::Rigidbody>());
    RunSeconds(3);
    EXPECT_EQ(Count("Loot Item(Clone)"), 0);
    // Its clip pays: 50 x (2 / 200 + 1).
    boss.GiveUramiToPlayer();
    // The formula gives 50.5, and the fraction is dropped.
    EXPECT_EQ(Prefs::GetInt("Urami"), urami + 50);
}

}  // namespace
}  // namespace boss_testing
