/*
 * Plays whole enemies through their behaviour in a running level: resting, finding the player,
 * chasing, fighting, giving up, patrolling, being befriended and dying. A test steers by moving
 * the player or calling an operation, then lets game time pass and reads the flags of the enemy,
 * its preferences and its animator. Delays are pinned from both sides, with one check shortly
 * before the moment and one shortly after. The helpers build on each other: Awake yields an enemy
 * that has found the player, and Chase needs such an enemy to draw away from its resting place.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using enemy_testing::EnemyTest;
using enemy_testing::Kind;
using enemy_testing::Type;
using engine::Vector3;

namespace {

class States : public EnemyTest {
protected:
    void SetUp() override { EnterLevelPlayerStill(); }
    // An enemy that has found the player and is awake.
    EnemyAI& Awake(enemy_scenes::MeleeKind kind = Kind(), Vector3 at = {0, 0, 8}) {
        EnemyAI& enemy = Spawn(kind, at);
        // A result above zero means the player was found within the two seconds. The check is
        // non-fatal because GoogleTest's fatal asserts need a function returning void, and this
        // one returns the enemy.
        EXPECT_GT(SecondsUntilFound(enemy, 2), 0);
        Frames(2);
        return enemy;
    }
    // Lets the enemy walk after the player for a while, away from its rest.
    void Chase(EnemyAI& enemy, double seconds) {
        // 13 m is far enough to keep the enemy walking yet near enough not to make it give up,
        // which the range test below brings about at 15.2 m.
        PlacePlayer(enemy.transform().position() + Vector3{0, 0, -13});
        RunSeconds(seconds);
        ASSERT_TRUE(enemy.isFollowing || enemy.isRunning);
    }
    // Rest is recorded twice, in the preferences and in the animator, and both must agree before
    // an enemy counts as resting.
    bool Resting(EnemyAI& enemy) { return PreferencesOf(enemy).isRelaxing && AnimatorOf(enemy).GetBool("Relax"); }
    bool GoingBack(EnemyAI& enemy) { return PreferencesOf(enemy).isGoingBack; }
};

}  // namespace

TEST_F(States, AFoundEnemyWakesChasesAndEngagesOnlyWithItsWeaponDrawn) {
    EnemyAI& enemy = Awake();
    EXPECT_FALSE(Resting(enemy));
    EXPECT_TRUE(enemy.isFollowing);
    EXPECT_FALSE(enemy.isSwordOut);
    // Right in front of it before the draw's event it keeps following.
    PlacePlayer(enemy.transform().position() + Vector3{0, 0, -1.8f}, 0);
    // At 1.8 m it is near enough to fight, so the only thing holding it back during these frames
    // is the undrawn sword.
    Frames(6);
    EXPECT_FALSE(enemy.isEngaged);
    EXPECT_TRUE(enemy.isFollowing);
    ASSERT_TRUE(RunUntil([&] { return enemy.isSwordOut; }, 1));
    EXPECT_TRUE(enemy.Sword->activeSelf());
    // The sheath's first child is hidden as the sword in hand appears, so the weapon is not shown
    // twice.
    EXPECT_FALSE(enemy.SwordSheath->transform().GetChild(0)->gameObject().activeSelf());
    // The short limit shows that the draw was the last condition missing: once the sword is out,
    // the enemy engages almost at once.
    ASSERT_TRUE(RunUntil([&] { return enemy.isEngaged; }, 0.1));
    EXPECT_TRUE(enemy.isStrafing);
    EXPECT_FALSE(enemy.isFollowing);
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("Engage"));
}

TEST_F(States, GreatSwordsAndAssassinsFightWithoutADraw) {
    for (auto kind : {Kind(Type::Normal, enemy_scenes::kGreatController), Kind(Type::Assassin)}) {
        SCOPED_TRACE(kind.controller);
        EnemyAI& enemy = Awake(kind, {0, 0, 2.5f});
        EXPECT_TRUE(enemy.isSwordOut);
        ASSERT_TRUE(RunUntil([&] { return enemy.isEngaged; }, 1));
        // Removed, with a frame to follow, so the next kind does not share the scene with this
        // one.
        engine::Destroy(&enemy.gameObject());
        Frames(1);
    }
}

TEST_F(States, AWalkingChaserGivesUpBeyondItsRangeWalksHomeAndRestsButARunnerNeverGivesUpByDistance) {
    EnemyAI& walker = Awake();
    Chase(walker, 1.5);
    PlacePlayer(walker.transform().position() + Vector3{0, 0, -15.2f});
    ASSERT_TRUE(RunUntil([&] { return GoingBack(walker); }, 0.1));
    EXPECT_FALSE(walker.Opponent);
    EXPECT_FALSE(PreferencesOf(walker).PlayerDetected);
    // The walk home uses the same animator flag as the chase, so Follow alone does not tell which
    // way an enemy is headed; isGoingBack does.
    EXPECT_TRUE(AnimatorOf(walker).GetBool("Follow"));
    ASSERT_TRUE(RunUntil([&] { return Resting(walker); }, 8));
    EXPECT_FALSE(GoingBack(walker));
    // The tight tolerance asks for the exact resting position, not just somewhere near it, so
    // repeated trips do not let the enemy drift.
    EXPECT_LE(Distance(walker, PreferencesOf(walker).RelaxPosition), 1e-4f);
    // Resting, it looks out again.
    PlacePlayer({0, 0, 2});
    EXPECT_GT(SecondsUntilFound(walker, 2), 0);
    engine::Destroy(&walker.gameObject());
    // Back to the origin, so that the runner, 12 m away, starts with the player in a known place.
    PlacePlayer({0, 0, 0});
    Frames(1);

    auto kind = Kind();
    kind.runAfterOpponent = true;
    EnemyAI& runner = Awake(kind, {0, 0, 12});
    EXPECT_TRUE(runner.isRunning);
    // 25 m from where the runner started, well past the distance that sent the walker home.
    PlacePlayer({0, 0, 12 - 25});
    Frames(30);
    EXPECT_FALSE(GoingBack(runner));
    EXPECT_EQ(runner.Opponent.get(), player);
    EXPECT_TRUE(AnimatorOf(runner).GetBool("Run"));
}

TEST_F(States, AForgetZoneMakesItGiveUpAtOnce) {
    EnemyAI& enemy = Awake();
    Chase(enemy, 1.5);
    // The player is still within chasing range, so only this flag can end the chase, and it has to
    // do so in a single frame.
    hub->PleaseForgetPlayer = true;
    Frames(1);
    EXPECT_TRUE(GoingBack(enemy));
    EXPECT_FALSE(enemy.Opponent);
    hub->PleaseForgetPlayer = false;
}

TEST_F(States, ItStopsWhenThePlayerDiesAndGoesHomeThreeSecondsLater) {
    EnemyAI& enemy = Awake();
    Chase(enemy, 1.5);
    playerHealth->ChangeHealth(0);
    Frames(1);
    EXPECT_TRUE(enemy.isOpponentDead);
    EXPECT_FALSE(enemy.isFollowing);
    // With the frame already run this stays just short of three seconds; the next 0.2 s crosses
    // the mark. In between the enemy stands still but is not yet on its way home.
    RunSeconds(2.9);
    EXPECT_FALSE(GoingBack(enemy));
    RunSeconds(0.2);
    EXPECT_TRUE(GoingBack(enemy));
    EXPECT_FALSE(enemy.Opponent);
}

TEST_F(States, SmokeAndParalysisStopItAndSendItHomeLater) {
    struct Case {
        const char* name;
        double seconds;
    };
    // The name serves twice: it selects the operation to call and is also the animator state
    // expected afterwards.
    for (const Case& c : {Case{"Smoked", 3}, Case{"Paralyzed", 4}}) {
        SCOPED_TRACE(c.name);
        EnemyAI& enemy = Awake();
        Chase(enemy, 1.5);
        EnemyPreferences& preferences = PreferencesOf(enemy);
        if (std::string(c.name) == "Smoked") preferences.Smoked();
        else preferences.Paralyzed();
        Frames(1);
        EXPECT_FALSE(enemy.Opponent);
        EXPECT_FALSE(enemy.isFollowing);
        EXPECT_EQ(StateOf(enemy), c.name);
        // Each effect sets its own flag and leaves the other's alone: smoke makes the enemy
        // impossible to lock on to, paralysis marks it as paralysed. Both must be clear again once
        // it heads home, or the effect would outlast its time.
        EXPECT_EQ(preferences.DontLockOnMe, std::string(c.name) == "Smoked");
        EXPECT_EQ(preferences.isParalyzed, std::string(c.name) == "Paralyzed");
        RunSeconds(c.seconds - 0.1);
        EXPECT_FALSE(GoingBack(enemy));
        RunSeconds(0.2);
        EXPECT_TRUE(GoingBack(enemy));
        EXPECT_FALSE(preferences.DontLockOnMe);
        EXPECT_FALSE(preferences.isParalyzed);
        engine::Destroy(&enemy.gameObject());
        Frames(1);
    }
}

TEST_F(States, ABefriendedEnemyFollowsThePlayerFightsEnemiesAndDiesAfterTwoMinutesForNothing) {
    EnemyAI& friendly = Awake(Kind(), {0, 0, 6});
    // Read before the change, since the two minutes count from it. The checks at the end use
    // absolute times, so however long the steps between take, the limit is not shifted.
    const double befriendedAt = engine->clocks().time;
    PreferencesOf(friendly).TurnIntoCompanion();
    Frames(1);
    EXPECT_TRUE(friendly.CompareTag("CompanionAI"));
    EXPECT_EQ(friendly.gameObject().layer(), 10);
    EXPECT_FALSE(friendly.Opponent);
    // A befriended enemy no longer counts as one that sees the player, so the detection it raised
    // has to go with its old role.
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
    EXPECT_EQ(StateOf(friendly), "Befriended");

    // Beyond its engage range it walks after the player, 4 m behind; within one metre less it stops.
    PlacePlayer({0, 0, 6 - 8});
    Frames(2);
    EXPECT_TRUE(friendly.isFollowingPlayer);
    RunSeconds(2);
    EXPECT_TRUE(friendly.isFollowingPlayer);
    EXPECT_NEAR(Distance(friendly, player->transform().position()), 4, 1.6f);
    // 2.9 m is just inside the stopping distance, which is the 4 m following distance less one
    // metre. The gap between the two keeps the companion from starting and stopping at every small
    // move.
    PlacePlayer(friendly.transform().position() + friendly.transform().forward() * 2.9f);
    Frames(2);
    EXPECT_FALSE(friendly.isFollowingPlayer);

    // An enemy in its sight becomes its opponent.
    EnemyAI& foe = Spawn(Kind(), friendly.transform().position() + friendly.transform().forward() * 6, 0, "Foe");
    ASSERT_TRUE(RunUntil([&] { return friendly.Opponent.get() == &foe.gameObject(); }, 2));
    // The blade has to change sides too: its hit box now looks for objects tagged Enemy.
    EXPECT_EQ(friendly.SwordHitBox->GetComponent<engine::HitBox>()->tags[0], "Enemy");

    // Noted before the companion dies, to show that its death pays the player nothing.
    const int urami = engine::Prefs::GetInt("Urami");
    // Its foe's blows do no harm here: it dies exactly two minutes after befriending.
    foe.SwordHitBox->GetComponent<engine::HitBox>()->damage.damageValue = 0;
    RunUntilTime(befriendedAt + 119.9);
    EXPECT_FALSE(friendly.isDead);
    RunUntilTime(befriendedAt + 120.1);
    EXPECT_TRUE(friendly.isDead);
    EXPECT_EQ(engine::Prefs::GetInt("Urami"), urami);
}

TEST_F(States, ItPatrolsBetweenItsRestAndThePatrolPointSnappingOntoEach) {
    auto kind = Kind();
    kind.patrol = true;
    EnemyAI& enemy = Place(kind, {20, 0, 20}, 0);
    enemy.Turn180 = true;
    enemy.PatrolPosition = {26, 0, 20};
    Frames(1);
    // The count tells the leg of the round: 1 from setting out until the pause at the far point is
    // over, 3 on the walk home and 0 once back. The animator flag is needed as well, because the
    // count stays 1 while the enemy stands and looks about.
    ASSERT_TRUE(RunUntil([&] { return enemy.patrolWalkCount == 1; }, 1.1));
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("PatrolWalk"));
    ASSERT_TRUE(RunUntil([&] { return !AnimatorOf(enemy).GetBool("PatrolWalk"); }, 5));
    EXPECT_LT(Distance(enemy, enemy.PatrolPosition), 1e-4f);
    // It looks about for two seconds, then walks home.
    RunSeconds(1.9);
    EXPECT_EQ(enemy.patrolWalkCount, 1);
    ASSERT_TRUE(RunUntil([&] { return enemy.patrolWalkCount == 3; }, 1.2));
    ASSERT_TRUE(RunUntil([&] { return enemy.patrolWalkCount == 0; }, 8));
    EXPECT_LT(Distance(enemy, {20, 0, 20}), 1e-4f);
}

TEST_F(States, ReEnablingALivingEnemyPutsItBackToRestWithOneDetection) {
    EnemyAI& enemy = Awake();
    // Makes the enemy log each search, which is how the polls are counted below.
    enemy.debugStates = true;
    enemy.gameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
    // 48 m from the enemy's place, so it cannot find the player again and stays at rest while the
    // polls are counted.
    PlacePlayer({0, 0, -40});
    enemy.gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(Resting(enemy));
    EXPECT_FALSE(enemy.Opponent);
    EXPECT_LT(Distance(enemy, {0, 0, 8}), 1e-4f);
    engine::LogCapture log;
    RunSeconds(2.05);
    int polls = 0;
    for (const auto& line : log.Lines()) polls += line.text.find("Searching for opponent") != std::string::npos ? 1 : 0;
    // Four searches in 2.05 seconds are one every half second. Had the search from before the
    // disabling survived beside the new one, there would be about twice as many.
    EXPECT_EQ(polls, 4);
}

TEST_F(States, ADeadEnemyIgnoresSmokeParalysisBefriendingAndADelayedReturn) {
    EnemyAI& enemy = Awake();
    // The finisher kills within the next frame, and every call after the assert therefore reaches
    // a dead enemy.
    PreferencesOf(enemy).EnableFinisherMoveReaction();
    Frames(1);
    ASSERT_TRUE(enemy.isDead);
    enemy.EnableRigidbodyCollision();
    PreferencesOf(enemy).Smoked();
    PreferencesOf(enemy).Paralyzed();
    PreferencesOf(enemy).TurnIntoCompanion();
    // Stands for a delayed return that was scheduled in life and comes due after death; it must
    // not set the body walking home.
    enemy.GoBackAfterOpponentIsDead();
    Frames(2);
    EXPECT_TRUE(enemy.CompareTag("Enemy"));
    EXPECT_FALSE(PreferencesOf(enemy).DontLockOnMe);
    EXPECT_FALSE(PreferencesOf(enemy).isParalyzed);
    EXPECT_FALSE(PreferencesOf(enemy).isGoingBack);
    EXPECT_FALSE(enemy.Opponent);
}

TEST_F(States, AnAttackPeriodOfZeroIsOneSecondWithAWarning) {
    EnemyAI& enemy = Place();
    // Changed before the enemy's first frame, when the period is checked and the attack timer
    // started. The log capture likewise has to be open before that frame to catch the warning.
    enemy.AttackFrequency = 0;
    engine::LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AttackFrequency"));
    EXPECT_TRUE(enemy.IsInvoking("Attack"));
    // The attempts come once a second, not every frame.
    const std::size_t calls = engine->pendingInvokes();
    Frames(10);
    // A steady number of pending calls over ten frames shows that the attempts do not pile up.
    EXPECT_EQ(engine->pendingInvokes(), calls);
}
