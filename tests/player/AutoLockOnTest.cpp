/*
 * Drives a full level through the Fight fixture and checks how automatic lock-on, the manual
 * lock-on range, strafing and enemy detection influence one another. The tests place dummies at
 * measured distances from the player at the origin, report detections by hand, and step frames so
 * that the components can react before the results are read. The locked enemy, the run flag and
 * the detected flag are static, so they are reached through their classes and can outlive a scene.
 * EnterFight has to run before any component pointer is used, because the pointers are null until
 * then.
 */
#include <gtest/gtest.h>

#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/CombatFixture.h"
#include "progression/Shrine.h"

using combat_testing::Fight;
using engine::Vector3;

namespace {

class LockOnTest : public Fight {
protected:
    PlayerDetectSystem* detection = nullptr;
    // Fight keeps no pointer to the detection system, so it is fetched here once Enter has found
    // the player.
    void EnterFight() {
        Enter();
        detection = player->GetComponent<PlayerDetectSystem>();
    }
    engine::Toggle& Toggle() { return *HUDController::instance->LockOnButton; }
    bool ToggleShown() { return Toggle().gameObject().activeSelf(); }
};

}  // namespace

TEST_F(LockOnTest, TheRangeFollowsDetectionAndABossFightHoldsTheLongOne) {
    EnterFight();
    Frames(1);
    // With no enemy reporting the player the short range applies. The manual range stays one above
    // the automatic one: 3 and 4 here, 8 and 9 once detected, 20 and 21 in a boss fight.
    EXPECT_EQ(autoLockOn->LockOnRange, 3);
    EXPECT_EQ(lockOn->range, 4);
    // About 14.1 m away (the root of 200), beyond both 3 and 8, so the range changes through the
    // report and not through the dummy being near.
    engine::GameObject& dummy = Dummy({10, 0, 10});
    Frames(1);
    detection->PlayerDetected(dummy, true);
    Frames(1);
    EXPECT_EQ(autoLockOn->LockOnRange, 8);
    EXPECT_EQ(lockOn->range, 9);

    autoLockOn->IncreaseLockOnRange();
    // The end of detection would bring the range back to 3. The long range set just before has to
    // win until SetLockOnRangeDefault is called.
    detection->PlayerDetected(dummy, false);
    Frames(2);
    EXPECT_EQ(autoLockOn->LockOnRange, 20);
    EXPECT_EQ(lockOn->range, 21);
    autoLockOn->SetLockOnRangeDefault();
    Frames(1);
    EXPECT_EQ(autoLockOn->LockOnRange, 3);
}

TEST_F(LockOnTest, LocksOntoAnEnemyInRangeOnlyWithinTwoMetresOfHeight) {
    EnterFight();
    // The straight distance is the root of 2.5² + 1.5², about 2.92, still under the range of 3, so
    // only the height can rule this dummy out.
    engine::GameObject& above = Dummy({0, 2.5f, 1.5f});
    Frames(5);
    EXPECT_FALSE(AutoLockOn::currentEnemy);
    engine::GameObject& level = Dummy({0, 1.9f, 1.5f});
    Frames(2);
    EXPECT_EQ(AutoLockOn::currentEnemy.get(), &level);
    (void)above;
}

TEST_F(LockOnTest, AnUnaffectedEnemyOutOfRangeIsNeverLocked) {
    EnterFight();
    // Past the automatic range of 3 but inside the manual range of 4, so this pins down which of
    // the two decides a new lock.
    Dummy({0, 0, 3.5f});
    Frames(5);
    EXPECT_FALSE(AutoLockOn::currentEnemy);
    // Without preferences nothing is a candidate, in range or not.
    Preferences(Dummy({0, 0, 2})).DontLockOnMe = true;
    // The second dummy stands at 2 m, well in range, so its DontLockOnMe flag alone keeps it from
    // being locked.
    Frames(5);
    EXPECT_FALSE(AutoLockOn::currentEnemy);
}

TEST_F(LockOnTest, ALockRaisesTheEnemysEventsAndAnUnlockClearsIt) {
    EnterFight();
    engine::GameObject& dummy = Dummy({0, 0, 2});
    int locks = 0, unlocks = 0;
    // Both listeners are added before a frame runs, so the first lock cannot be missed. A count of
    // 1 after three frames also shows that holding a lock does not raise the event again.
    Preferences(dummy).OnLockOn.Add(&dummy, std::function<void()>([&] { ++locks; }));
    Preferences(dummy).OnUnLockOn.Add(&dummy, std::function<void()>([&] { ++unlocks; }));
    Frames(3);
    ASSERT_EQ(AutoLockOn::currentEnemy.get(), &dummy);
    EXPECT_EQ(locks, 1);
    EXPECT_TRUE(camera->IsState("Strafing"));

    autoLockOn->DisableAutoLockOn();
    // Read without stepping a frame: the call itself drops the enemy and raises the unlock event,
    // while the camera and the motor are given two frames to follow.
    EXPECT_FALSE(AutoLockOn::currentEnemy);
    EXPECT_EQ(unlocks, 1);
    Frames(2);
    EXPECT_TRUE(camera->IsState("Default"));
    EXPECT_FALSE(motor->isStrafing);
    // Switched off, nothing is locked again.
    Frames(5);
    EXPECT_FALSE(AutoLockOn::currentEnemy);
}

TEST_F(LockOnTest, StrafingStartsForAClosePlayerOrOneTheEnemyHasSeen) {
    EnterFight();
    // 4 m lies between the short range of 3 and the detected range of 8, so the lock depends on
    // the report below, and the dummy is still too far off for strafing to start by distance.
    engine::GameObject& dummy = Dummy({0, 0, 4});
    Frames(1);
    detection->PlayerDetected(dummy, true);  // long range; the dummy itself has not seen the player
    Frames(4);
    ASSERT_EQ(AutoLockOn::currentEnemy.get(), &dummy);
    EXPECT_FALSE(motor->isStrafing);

    dummy.transform().SetPosition({0, 0, 2.9f});
    Frames(2);
    EXPECT_TRUE(motor->isStrafing);

    // Strafing would otherwise stay on from the step before. Once it is off, 6 m is too far to
    // restart it by distance, which leaves the dummy's own PlayerDetected flag as the cause.
    autoLockOn->DisablePlayerStrafingMode();
    dummy.transform().SetPosition({0, 0, 6});
    Preferences(dummy).PlayerDetected = true;
    Frames(2);
    EXPECT_TRUE(motor->isStrafing);
}

TEST_F(LockOnTest, AHeldDodgeRunsThroughTheStrafingRangeUntilReleased) {
    EnterFight();
    engine::GameObject& dummy = Dummy({0, 0, 2});
    Frames(4);
    ASSERT_TRUE(motor->isStrafing);
    // Strafing stays on once started; out here nothing would start it again.
    dummy.transform().SetPosition({0, 0, 3.5f});
    Frames(2);
    ASSERT_TRUE(motor->isStrafing);
    Press("Roll");
    // Still strafing after 0.25 s and no longer after about 0.35 s: the hold that turns a dodge
    // into a run has its threshold between the two.
    RunSeconds(0.25);
    EXPECT_TRUE(motor->isStrafing);
    RunSeconds(0.1);
    EXPECT_FALSE(motor->isStrafing);
    EXPECT_TRUE(AutoLockOn::IsRunningInStrafingRange);
    RunSeconds(0.5);
    EXPECT_FALSE(motor->isStrafing);
    Release("Roll");
    Frames(1);
    EXPECT_FALSE(AutoLockOn::IsRunningInStrafingRange);
    // The release that ends the run rolls nowhere.
    EXPECT_FALSE(motor->isRolling());
    dummy.transform().SetPosition({0, 0, 2});
    Frames(2);
    EXPECT_TRUE(motor->isStrafing);
}

TEST_F(LockOnTest, ARunEndsWithTheReleaseAlsoWhenStrafingComesBackThatFrame) {
    EnterFight();
    // At 2 m strafing can restart by itself, unlike at the 3.5 m of the test above, so the run
    // flag has to be cleared by the release and not by the state of strafing.
    Dummy({0, 0, 2});
    Frames(4);
    Press("Roll");
    RunSeconds(0.5);  // close by: strafing goes off and comes back frame by frame while held
    ASSERT_TRUE(AutoLockOn::IsRunningInStrafingRange);
    Release("Roll");
    Frames(1);
    EXPECT_FALSE(AutoLockOn::IsRunningInStrafingRange);
    Frames(2);
    EXPECT_TRUE(motor->isStrafing);
}

TEST_F(LockOnTest, ATargetLeavingTheRangeIsLetGo) {
    EnterFight();
    engine::GameObject& dummy = Dummy({0, 0, 2});
    Frames(3);
    ASSERT_EQ(AutoLockOn::currentEnemy.get(), &dummy);
    // A lock is taken within 3 but held up to the manual range of 4. At 3.9 the target stays and
    // at 4.2 it goes, so one hovering around 3 does not flip between locked and free.
    dummy.transform().SetPosition({0, 0, 3.9f});
    Frames(2);
    EXPECT_EQ(AutoLockOn::currentEnemy.get(), &dummy);
    dummy.transform().SetPosition({0, 0, 4.2f});
    Frames(2);
    EXPECT_FALSE(AutoLockOn::currentEnemy);
}

TEST_F(LockOnTest, TheToggleIsShownWhileALockedEnemySeesThePlayerAndOffStopsTheLockOn) {
    EnterFight();
    EXPECT_FALSE(ToggleShown());
    engine::GameObject& dummy = Dummy({0, 0, 2});
    Frames(3);
    ASSERT_EQ(AutoLockOn::currentEnemy.get(), &dummy);
    EXPECT_TRUE(ToggleShown());
    detection->PlayerDetected(dummy, true);
    EXPECT_TRUE(ToggleShown());
    EXPECT_TRUE(Toggle().isOn());

    // Changing the toggle acts at once: the enemy is already gone before the next frame.
    Toggle().SetIsOn(false);
    EXPECT_FALSE(AutoLockOn::currentEnemy);
    Frames(5);
    EXPECT_FALSE(AutoLockOn::currentEnemy);  // off: never locked again

    // Shown by hand first, so that finding it hidden two lines down is the effect of switching it
    // on.
    Toggle().gameObject().SetActive(true);
    Toggle().SetIsOn(true);
    EXPECT_FALSE(ToggleShown());
    Frames(5);
    EXPECT_EQ(AutoLockOn::currentEnemy.get(), &dummy);

    // Nobody sees the player any more: the toggle goes and the lock-on works again.
    autoLockOn->OnLockOnButtonClick(false);
    detection->PlayerDetected(dummy, false);
    EXPECT_FALSE(ToggleShown());
    EXPECT_TRUE(autoLockOn->shouldWork);
}

// ---- detection -----------------------------------------------------------------------------------------------------

TEST_F(LockOnTest, ReportsKeepEachEnemyOnceAndRaiseOnEveryDetection) {
    EnterFight();
    engine::GameObject& a = Dummy({10, 0, 10});
    engine::GameObject& b = Dummy({-10, 0, 10});
    int detected = 0, undetected = 0;
    detection->OnDetected.Add(player, std::function<void()>([&] { ++detected; }));
    detection->OnUndetected.Add(player, std::function<void()>([&] { ++undetected; }));
    detection->PlayerDetected(a, true);
    detection->PlayerDetected(a, true);
    detection->PlayerDetected(b, true);
    // Three reports raise three events, but the repeated one for a adds no second entry, so the
    // list holds 2.
    EXPECT_EQ(detected, 3);
    EXPECT_EQ(detection->EnemyWhoDetected.size(), 2u);
    EXPECT_TRUE(PlayerDetectSystem::isDetected);
    detection->PlayerDetected(a, false);
    EXPECT_TRUE(PlayerDetectSystem::isDetected);
    // The undetected event waits for the last enemy to lose the player: nothing after a, once
    // after b.
    EXPECT_EQ(undetected, 0);
    detection->PlayerDetected(b, false);
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
    EXPECT_EQ(undetected, 1);
}

TEST_F(LockOnTest, ARestForgetsEveryEnemyAndAnEmptyRestSaysNothing) {
    EnterFight();
    engine::GameObject& shrineObject = Object("Shrine");
    Shrine& shrine = *shrineObject.AddComponent<Shrine>();
    int undetected = 0;
    detection->OnUndetected.Add(player, std::function<void()>([&] { ++undetected; }));
    Shrine::OnReset.Raise(shrine);
    EXPECT_EQ(undetected, 0);
    detection->PlayerDetected(Dummy({10, 0, 10}), true);
    Shrine::OnReset.Raise(shrine);
    EXPECT_EQ(undetected, 1);
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
    EXPECT_TRUE(detection->EnemyWhoDetected.empty());
}

TEST_F(LockOnTest, ANewPlayerStartsUndetected) {
    // The flag is static, so a true left behind by an earlier player would carry into this level
    // if the new player did not reset it.
    PlayerDetectSystem::isDetected = true;
    EnterFight();
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
}
