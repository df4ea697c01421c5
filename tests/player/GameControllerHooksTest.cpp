/*
 * Checks the game's own rules behind the engine's hooks: how wear cuts damage, whom the lock-on
 * follows, which roll plays, when an attack may start and how the world reacts to the player. The
 * wear and roll tables call static functions and need no scene. The other tests enter a fight
 * first, and then either call a rule through Rules() or drive it through input and contacts.
 * Several rules read static flags, which the tests set directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/DisableOnLowEndDevices.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Rigidbody.h"
#include "player/GameControllerHooks.h"
#include "player/HUDController.h"
#include "player/SwordSpecialAttacks.h"
#include "player/CombatFixture.h"

using combat_testing::Fight;
using combat_testing::Name;
using combat_testing::Type;
using engine::Vector3;

namespace {

// Reaches the hooks object that the engine itself uses, so a direct call and one made by the
// engine meet the same state. The cast is not checked: it holds only while that object is a
// GameControllerHooks.
GameControllerHooks& Rules() { return static_cast<GameControllerHooks&>(engine::Hooks()); }

// Counts over the whole list of recorded plays, not since the last call, so later checks in a test
// expect running totals.
int Plays(engine::Engine& e, std::string_view clip) {
    int n = 0;
    for (const engine::AudioPlay& play : e.System<engine::AudioSystem>().plays()) n += play.clip == clip;
    return n;
}

// Objects whose destruction has been requested are left out, since they can still be listed. Names
// must match exactly, so spawned copies are looked up with their (Clone) ending.
int Count(engine::Engine& e, std::string_view name) {
    int n = 0;
    e.ForEachObject([&](engine::GameObject& o) { n += o.name() == name && !o.IsDestroyRequested(); });
    return n;
}

}  // namespace

// ---- the durability penalty --------------------------------------------------------------------------------------

struct PenaltyCase {
    float value;
    int durability, maximum;
    float expected;
};

// Forty percent of 50 is 20, and a durability of 20 or more takes nothing. Below it, half of the
// 40 goes and the other half shrinks with what is left of the 20: 20 x 19/20 is 19, 20 x 10/20 is
// 10, and 0 leaves 0. So the damage drops from 40 to 19 in one step at the mark.
TEST(DurabilityPenalty, HalvesAndScalesBelowFortyPercentOfTheMaximum) {
    const PenaltyCase cases[] = {
        {40, 10, 50, 10},   // the worked example before attack power: 40 - 20, then 20 - 10
        {40, 20, 50, 40},   // exactly 40 %: nothing taken
        {40, 19, 50, 19},   // just below: at least half goes
        {40, 0, 50, 0},     // broken: a whole-number damage falls to 0
        {41, 0, 50, 0},
        {40, -5, 50, 0},    // a negative stored durability counts as 0: never more damage than a broken sword's
        {40, 50, 50, 40},
        {40, 0, 0, 40},     // a weapon without durability wears nothing
    };
    for (const PenaltyCase& c : cases)
        EXPECT_FLOAT_EQ(GameControllerHooks::DurabilityPenalty(c.value, c.durability, c.maximum), c.expected)
            << c.value << " at " << c.durability << " of " << c.maximum;
}

// ---- hits in the level -------------------------------------------------------------------------------------------

class Hits : public Fight {
protected:
    engine::MeleeWeapon* Sword() const { return WeaponManager::CurrentWeapon->GetComponentInChildren<engine::MeleeWeapon>(true); }
    // Slot 1 is the storage slot of the sword in hand. The penalty finds the durability through
    // currentEquippedStorageIndex, so a write to another slot would not wear this sword.
    void SetDurability(int value) { SwordStorageSystem::instance->WeaponsDurability[1] = value; }
    // The sword's blade touches the dummy inside an attack's damage window: the hit goes the controller's way.
    void Strike(engine::GameObject& dummy) {
        auto* blade = WeaponManager::CurrentWeapon->GetComponentInChildren<engine::HitBox>(true);
        Sword()->SetActiveDamage(true);
        blade->OnTriggerStay(ColliderOf(dummy));
        Sword()->SetActiveDamage(false);
    }
    // Runs the outgoing rule alone, without a target; it changes the record in place. The attack
    // power is not added here: 40 comes back as 40 when nothing is worn.
    float Outgoing(float value) {
        engine::DamageRecord record(value);
        Rules().OutgoingHit(*manager, *Sword(), record);
        return record.damageValue;
    }
};

TEST_F(Hits, AWornSwordSwungAtADummyDealsTheWorkedExample) {
    Enter({Name::Sword1Lvl3});
    // Guards the sum below: at durability 10 of 50 the 40 is worn down to 10, and the attack power
    // of 10 then makes 20.
    ASSERT_EQ(manager->attackPower, 10);
    Sword()->damage.damageValue = 40;
    SetDurability(10);  // of 50
    engine::GameObject& dummy = Dummy({0, 0, 5});
    Frames(2);
    const float before = HealthOf(dummy).currentHealth();
    Strike(dummy);
    EXPECT_FLOAT_EQ(before - HealthOf(dummy).currentHealth(), 20);
}

TEST_F(Hits, TheDivineMultiplierDoublesTheWorkedExample) {
    Enter({Name::Sword1Lvl3});
    Sword()->damage.damageValue = 40;
    SetDurability(10);
    // The multiplier covers the attack power too: (10 + 10) x 2 is 40. On the worn damage alone it
    // would give 30.
    manager->customDamageMultiplier = 2;
    engine::GameObject& dummy = Dummy({0, 0, 5});
    Frames(2);
    const float before = HealthOf(dummy).currentHealth();
    Strike(dummy);
    EXPECT_FLOAT_EQ(before - HealthOf(dummy).currentHealth(), 40);
}

TEST_F(Hits, ASlotOrWeaponOutsideTheTablesWearsNothing) {
    Enter({Name::Sword1Lvl3});
    SetDurability(0);
    // A broken sword in a valid slot deals 0, so each 40 below shows that the penalty was skipped.
    EXPECT_FLOAT_EQ(Outgoing(40), 0);
    WeaponManager::currentEquippedStorageIndex = 7;
    EXPECT_FLOAT_EQ(Outgoing(40), 40);
    WeaponManager::currentEquippedStorageIndex = 1;
    weapons->equippedWeaponName = Name(40);
    EXPECT_FLOAT_EQ(Outgoing(40), 40);
}

TEST_F(Hits, AHitRetargetsTheLockOnExceptDuringAStrongAttack) {
    Enter();
    engine::GameObject& first = Dummy({0, 0, 2});
    engine::GameObject& second = Dummy({1, 0, 2});
    Frames(2);
    LockOnto(first);
    ASSERT_EQ(AutoLockOn::currentEnemy.get(), &first);

    // Both hits go to the second dummy and differ in the animator's state: during SwordDragonWrath
    // the lock stays, from Idle it moves.
    animator->Play("SwordDragonWrath");
    Frames(1);
    Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(second));
    EXPECT_EQ(AutoLockOn::currentEnemy.get(), &first);

    animator->Play("Idle");
    Frames(1);
    Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(second));
    EXPECT_EQ(AutoLockOn::currentEnemy.get(), &second);
}

TEST_F(Hits, ThePerfectDodgeHitFreezesBothAnimatorsForAThirdOfASecond) {
    Enter();
    engine::GameObject& dummy = Dummy({0, 0, 2});
    Frames(2);
    auto* dummyAnimator = dummy.GetComponent<engine::Animator>();
    // The freeze hangs on the animator being in DodgeAttack when the hit is given, so a frame lets
    // that state take hold.
    animator->Play("DodgeAttack");
    Frames(1);
    Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(dummy));
    EXPECT_EQ(manager->frozenTarget.get(), &dummy);
    EXPECT_EQ(animator->speed, 0);
    EXPECT_EQ(dummyAnimator->speed, 0);
    EXPECT_EQ(Count(*engine, "PerfectDodgeHitCameraShake(Clone)"), 1);
    // Still frozen at 0.28 s and released by 0.32 s, which brackets the reset.
    RunSeconds(0.28);
    EXPECT_EQ(animator->speed, 0);
    RunSeconds(0.04);
    EXPECT_EQ(animator->speed, 1);
    EXPECT_EQ(dummyAnimator->speed, 1);
}

TEST_F(Hits, ASecondFreezeCancelsTheFirstReset) {
    Enter();
    engine::GameObject& first = Dummy({0, 0, 2});
    engine::GameObject& second = Dummy({1, 0, 2});
    Frames(2);
    animator->Play("DodgeAttack");
    Frames(1);
    Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(first));
    // The second hit falls before the first reset is due. At 0.4 s that reset would have run, yet
    // the player is still frozen; at 0.52 s, which is 0.32 s after the second hit, both are free.
    RunSeconds(0.2);
    Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(second));
    // The first target is let go at once; the player stays frozen until the second reset.
    EXPECT_EQ(first.GetComponent<engine::Animator>()->speed, 1);
    RunSeconds(0.2);
    EXPECT_EQ(animator->speed, 0);
    EXPECT_EQ(second.GetComponent<engine::Animator>()->speed, 0);
    RunSeconds(0.12);
    EXPECT_EQ(animator->speed, 1);
    EXPECT_EQ(second.GetComponent<engine::Animator>()->speed, 1);
}

TEST_F(Hits, TheFreezeResetWarnsOfWhatIsMissingAndResetsTheRest) {
    Enter();
    engine::GameObject& gone = Dummy({0, 0, 2});
    engine::GameObject& bare = Dummy({1, 0, 2});
    Frames(2);
    animator->Play("DodgeAttack");
    Frames(1);
    {
        // Each block opens its own log, so a warning from an earlier block cannot satisfy its
        // check, and runs 0.35 s to get past the reset.
        engine::LogCapture log;
        Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(gone));
        engine->Destroy(gone);
        RunSeconds(0.35);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "targetEnemy is not assigned."));
        EXPECT_EQ(animator->speed, 1);
    }
    {
        engine::LogCapture log;
        Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(bare));
        engine->Destroy(*bare.GetComponent<engine::Animator>());
        RunSeconds(0.35);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Animator component not found on targetEnemy."));
        EXPECT_EQ(animator->speed, 1);
    }
    {
        // A new target is needed: one of the others is destroyed and the other has lost its
        // animator. This block comes last because it removes the player's animator, which the
        // blocks above read.
        engine::GameObject& third = Dummy({-1, 0, 2});
        Frames(1);
        engine::LogCapture log;
        Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(third));
        engine->Destroy(*animator);
        RunSeconds(0.35);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Animator component not found on the player"));
        EXPECT_EQ(third.GetComponent<engine::Animator>()->speed, 1);
    }
}

TEST_F(Hits, TheGiveHitShakeOnlyForAMortalTarget) {
    Enter();
    engine::GameObject& dummy = Dummy({0, 0, 2});
    Frames(2);
    // The same dummy takes both hits, so its immortality is what makes the difference.
    HealthOf(dummy).isImmortal = true;
    Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(dummy));
    EXPECT_EQ(Count(*engine, "GiveHitCameraShake(Clone)"), 0);
    HealthOf(dummy).isImmortal = false;
    Rules().HitGiven(*manager, engine::DamageRecord(10), ColliderOf(dummy));
    EXPECT_EQ(Count(*engine, "GiveHitCameraShake(Clone)"), 1);
}

// ---- rolls ---------------------------------------------------------------------------------------------------------

struct RollCase {
    float x, z;
    Type type;
    bool emptyHanded;
    bool finisherWindow;  // in the perfect-dodge window with a finisher-ready locked enemy
    const char* state;
    float crossFade;
};

TEST(RollChoice, ByDirectionClassHandAndWindow) {
    // The larger axis does not decide: (0.5, -0.3) rolls back although x is larger, and (0.6, -1)
    // rolls right although z is. With z at 0, a sideways 0.3 is enough for a side roll, and no
    // input at all rolls to the front.
    const RollCase cases[] = {
        {0.5f, -0.3f, Type::Sword, false, false, "RollBackSwordFullBody", 0},
        {-0.6f, 0.9f, Type::Sword, false, false, "RollLeftSwordFullBody", 0},
        {0.6f, -1, Type::GreatSword, false, false, "RollRightGreatSwordFullBody", 0.25f},
        {0.2f, 0.1f, Type::TwinSwords, false, false, "RollFrontTwinSwordsFullBody", 0},
        {0.3f, 0, Type::None, false, false, "RollRightFullBody", 0.25f},
        {-0.3f, 0, Type::Sword, false, false, "RollLeftSwordFullBody", 0},
        {0, 0, Type::GreatSword, false, false, "RollFrontGreatSwordFullBody", 0.25f},
        // Empty-handed the twin swords' rolls play, blended, whatever the class...
        {0, -1, Type::GreatSword, true, false, "RollBackTwinSwordsFullBody", 0.25f},
        {-1, 0, Type::Sword, true, false, "RollLeftTwinSwordsFullBody", 0.25f},
        // ...and the finisher's front roll is always the class's.
        {0, -1, Type::GreatSword, true, true, "RollFrontGreatSwordFullBody", 0.25f},
        {1, 0, Type::Sword, false, true, "RollFrontSwordFullBody", 0},
    };
    for (const RollCase& c : cases) {
        // The window flag is passed twice, for the perfect-dodge window and for a finisher-ready
        // enemy. The case where only the first holds has its own test below.
        const engine::RollChoice roll =
            GameControllerHooks::RollFor(c.type, true, c.finisherWindow, c.finisherWindow, c.emptyHanded, {c.x, c.z});
        EXPECT_EQ(roll.state, c.state) << c.x << ", " << c.z;
        EXPECT_FLOAT_EQ(roll.crossFade, c.crossFade) << c.state;
    }
}

TEST(RollChoice, FreeLocomotionRollsFrontWithTheClassEvenEmptyHanded) {
    // Right and back, left, and back all give the front roll: here neither the input nor the empty
    // hand matters. Each vector's y holds the forward input. The class None adds no name to the
    // state.
    for (Vector3 input : {Vector3{1, -1, 0}, Vector3{-1, 0, 0}, Vector3{0, -1, 0}}) {
        EXPECT_EQ(GameControllerHooks::RollFor(Type::Sword, false, false, false, true, {input.x, input.y}).state,
                  "RollFrontSwordFullBody");
        EXPECT_EQ(GameControllerHooks::RollFor(Type::None, false, false, false, true, {input.x, input.y}).state,
                  "RollFrontFullBody");
    }
}

TEST(RollChoice, EmptyHandedInsideTheWindowRollsWithTheClass) {
    // In the perfect-dodge window without a finisher-ready enemy the direction still counts.
    const engine::RollChoice roll = GameControllerHooks::RollFor(Type::GreatSword, true, true, false, true, {0, -1});
    // Outside the window the table above gives RollBackTwinSwordsFullBody for this class, hand and
    // input, so the window is what makes the class win over the empty hand.
    EXPECT_EQ(roll.state, "RollBackGreatSwordFullBody");
    EXPECT_FLOAT_EQ(roll.crossFade, 0.25f);
}

class Rolls : public Fight {};

TEST_F(Rolls, TheDodgeButtonRollsOnlyAgainstALockedEnemyAndOnRelease) {
    Enter();
    Tap("Roll");
    EXPECT_FALSE(motor->isRolling());

    engine::GameObject& dummy = Dummy({0, 0, 2});
    Frames(2);
    LockOnto(dummy);
    Frames(2);
    ASSERT_TRUE(motor->isStrafing);
    engine::Input::SetAxis("Horizontal", -1);
    Press("Roll");
    Frames(3);
    EXPECT_FALSE(motor->isRolling());
    Release("Roll");
    Frames(3);
    EXPECT_TRUE(motor->isRolling());
    // Three frames after the release the roll may still be blending in, so it counts as the
    // current or the next state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("RollLeftSwordFullBody") ||
                animator->GetNextAnimatorStateInfo(0).IsName("RollLeftSwordFullBody"));
    engine::Input::SetAxis("Horizontal", 0);
}

TEST_F(Rolls, NoRollWhileRunningThroughTheStrafingRange) {
    Enter();
    engine::GameObject& dummy = Dummy({0, 0, 2});
    Frames(2);
    LockOnto(dummy);
    Frames(2);
    // The enemy stays locked for both calls, so this flag alone decides.
    AutoLockOn::IsRunningInStrafingRange = true;
    EXPECT_FALSE(Rules().RollAllowed(*motor));
    AutoLockOn::IsRunningInStrafingRange = false;
    EXPECT_TRUE(Rules().RollAllowed(*motor));
}

// ---- attacks -------------------------------------------------------------------------------------------------------

class Attacks : public Fight {};

TEST_F(Attacks, TheWeakGateByHandAndDraw) {
    Enter();
    struct Case {
        bool equiping, emptyHanded, weapon;
        engine::WeakAttackGate gate;
    };
    // The second row has no weapon but is still Armed: the gate goes by IsEmptyHanded and looks at
    // the weapon only when that is set. In both rows with an equip in progress the gate is None.
    const Case cases[] = {
        {false, false, true, engine::WeakAttackGate::Armed},
        {false, false, false, engine::WeakAttackGate::Armed},
        {true, false, true, engine::WeakAttackGate::None},
        {false, true, true, engine::WeakAttackGate::None},     // the press draws instead
        {true, true, true, engine::WeakAttackGate::None},
        {false, true, false, engine::WeakAttackGate::Unarmed},  // nothing to draw: bare hands
    };
    // The weapon reference is static and some cases clear it, so it is kept here and put back
    // after the loop together with the flags.
    engine::Ref<engine::GameObject> weapon = WeaponManager::CurrentWeapon;
    for (const Case& c : cases) {
        WeaponSocketSystem::IsEquiping = c.equiping;
        WeaponSocketSystem::IsEmptyHanded = c.emptyHanded;
        WeaponManager::CurrentWeapon = c.weapon ? weapon : engine::Ref<engine::GameObject>();
        EXPECT_EQ(Rules().WeakAttack(*input), c.gate) << c.equiping << c.emptyHanded << c.weapon;
    }
    WeaponManager::CurrentWeapon = weapon;
    WeaponSocketSystem::IsEquiping = false;
    WeaponSocketSystem::IsEmptyHanded = false;
}

TEST_F(Attacks, APressedAttackButtonStartsNothingUntilReleased) {
    Enter();
    // Held for five frames without effect. The ten frames after the release give SwordAttack1 time
    // to become the current state.
    Press("WeakAttack");
    Frames(5);
    EXPECT_FALSE(motor->isAttacking());
    Release("WeakAttack");
    Frames(10);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SwordAttack1"));
}

TEST_F(Attacks, AStrongAttackWithoutManaErrsBeforeTheTutorialAndOffersTheMenuAfter) {
    Enter();
    motor->currentStamina = 0;
    TutorialScript::TutorialShowed = false;
    Tap("StrongAttack");
    EXPECT_EQ(Plays(*engine, "ErrorSFX"), 1);

    TutorialScript::TutorialShowed = true;
    Tap("StrongAttack");
    EXPECT_TRUE(HUDController::instance->PauseMenuPanel->activeSelf()) << "the HUD opens the pause menu on the special attacks";
    EXPECT_EQ(Plays(*engine, "ErrorSFX"), 1);
    HUDController::instance->PauseMenu(false);

    // The mana is still missing; what changes is the chosen special attack. With one set, the
    // answer is the error sound again and not the menu.
    SwordSpecialAttacks::swordSpecialAttack = SwordSpecialAttacks::SwordSpecialAttack::DragonWrath;
    Tap("StrongAttack");
    EXPECT_EQ(Plays(*engine, "ErrorSFX"), 2);
    EXPECT_FALSE(motor->isAttacking());
}

// ---- crouching, thrown items, breakables, ladders and lock-on candidates -------------------------------------------

class World : public Fight {
protected:
    // Centred at y 1 with a height of 2, the box reaches from y 0 to 2, and 2 units to each side
    // of the origin. As a trigger it lets the player stand inside.
    engine::GameObject& CrouchVolume() {
        engine::GameObject& volume = Object("AutoCrouchVolume");
        volume.SetTag("AutoCrouch");
        volume.transform().SetPosition({0, 1, 0});
        auto* box = volume.AddComponent<engine::BoxCollider>();
        box->size = {4, 2, 4};
        box->isTrigger = true;
        return volume;
    }
};

TEST_F(World, AnAutoCrouchVolumeCrouchesOnlyWhileUnseen) {
    Enter();
    PlayerDetectSystem::isDetected = true;
    CrouchVolume();
    RunSeconds(0.2);
    EXPECT_FALSE(motor->isCrouching);

    // The player does not leave and enter again: standing inside is enough for the crouch to start
    // once unseen.
    PlayerDetectSystem::isDetected = false;
    RunSeconds(0.2);
    EXPECT_TRUE(motor->isCrouching);

    // Seen while crouching: the crouch ends at once.
    PlayerDetectSystem::isDetected = true;
    Frames(1);
    EXPECT_FALSE(motor->isCrouching);
    EXPECT_FALSE(motor->autoCrouch());
}

TEST_F(World, FiveThrownItemsAndBulletsCarryTheAttackPowerAndNoOther) {
    Enter();
    // Written after entering and still used, so the power is read from the key when an item is
    // created: 5 + 13 makes 18.
    engine::Prefs::SetInt("AttackPower", 13);
    for (const char* item : {"FlyingBomb", "Shuriken", "CommonBullet", "SilverBullet", "BeastBullet", "SmokeBomb", ""}) {
        engine::GameObject& thrown = Object(std::string("Thrown") + item);
        // Kept inactive until its fields are filled, because its creation reads attackName and the
        // damage. Activated earlier, it would be judged before it has its name.
        thrown.SetActive(false);
        auto* damage = thrown.AddComponent<engine::ObjectDamage>();
        damage->attackName = item;
        damage->usePlayerAsSenderParent = true;
        damage->damage.damageValue = 5;
        thrown.SetActive(true);  // its creation
        const std::string name = item;
        const bool powered = name != "SmokeBomb" && !name.empty();
        EXPECT_FLOAT_EQ(damage->damage.damageValue, powered ? 18 : 5) << item;
        EXPECT_EQ(damage->senderParent.get(), &player->transform()) << item;
    }
}

TEST_F(World, ABreakableBreaksOnTheSprintingPlayerOnly) {
    Enter();
    auto make = [&](const char* name) -> engine::Breakable& {
        engine::GameObject& crate = Object(name);
        auto* breakable = crate.AddComponent<engine::Breakable>();
        breakable->breakOnSprintContact = true;
        return *breakable;
    };
    engine::Breakable& crate = make("Crate");
    EXPECT_FALSE(Rules().BreakOnContact(crate, *player));
    motor->isSprinting = true;
    EXPECT_TRUE(Rules().BreakOnContact(crate, *player));
    engine::GameObject& other = Dummy({3, 0, 3});
    // The other body sprints as well, and so does the player at this moment, so the refusal comes
    // from which object made the contact.
    other.AddComponent<engine::Motor>()->isSprinting = true;
    EXPECT_FALSE(Rules().BreakOnContact(crate, other));
    motor->isSprinting = false;

    DisableOnLowEndDevices::isLowEndDevice = true;
    EXPECT_TRUE(Rules().LowEndBreakables(crate));
    DisableOnLowEndDevices::isLowEndDevice = false;
    EXPECT_FALSE(Rules().LowEndBreakables(crate));
}

TEST_F(World, TheCreekEntranceLadderHasNoBottomExit) {
    Enter();
    auto* ladder = player->GetComponent<engine::LadderAction>();
    // The ladder is the same in both calls, so the name passed with it decides.
    EXPECT_FALSE(Rules().LadderBottomExitAllowed(*ladder, "ExitLadderBottomcreekenter"));
    EXPECT_TRUE(Rules().LadderBottomExitAllowed(*ladder, "ExitLadderBottom"));
}

TEST_F(World, TheLockOnTakesOnlyEnemiesWithPreferences) {
    Enter();
    engine::GameObject& dummy = Dummy({0, 0, 2});
    // The stranger has the Enemy tag but is given no preferences, so the tag alone does not make a
    // lock-on candidate.
    engine::GameObject& stranger = Object("Stranger");
    stranger.SetTag("Enemy");
    Frames(1);
    EXPECT_TRUE(Rules().AcceptLockOnCandidate(*lockOn, dummy));
    EXPECT_FALSE(Rules().AcceptLockOnCandidate(*lockOn, stranger));
}

TEST_F(World, TheHudIsInitialisedWithThePlayersController) {
    Enter();
    // Stops the test if there is no HUD, since the next check dereferences it.
    ASSERT_NE(HUDController::instance.get(), nullptr);
    EXPECT_EQ(HUDController::instance->Player.get(), motor);
}
