/*
 * Plays button input through a running player to check whether a weapon shows in the hand or put
 * away on the body, and when the attack button sheathes, draws or stabs from behind. Tests enter
 * with a weapon loadout, press buttons, advance frames or seconds, then read the static state of
 * WeaponSocketSystem and WeaponManager and the active flags of objects found by path under the
 * player. The back stab tests reuse this set-up and add an enemy with the player placed behind it.
 * Many waits stop just before or just after a time limit, so their lengths and the order of press,
 * run and release are part of what is tested.
 */
#include <gtest/gtest.h>

#include "player/PlayerBackStabFinisher.h"
#include "player/CombatFixture.h"

using combat_testing::Fight;
using combat_testing::Name;
using combat_testing::Type;
using engine::Vector3;

namespace {

class Sockets : public Fight {
protected:
    engine::GameObject* At(const std::string& path) {
        engine::Transform* t = player->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // A path that is not found reads as not shown, so a negative check relies on the path being
    // right. The three path constants below are each expected to be shown in at least one test.
    bool Shown(const std::string& path) {
        engine::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    // Reads the weapon's own active flag, not that of its parents, and gives false when there is
    // no current weapon at all.
    bool InHand(std::string_view weapon) {
        engine::GameObject* current = WeaponManager::CurrentWeapon.get();
        return current && current->name() == weapon && current->activeSelf();
    }
    // The last frame lets the game handle the release before the caller checks anything. Callers
    // pass 1.05, just over the one second that sheathes.
    void HoldAttack(double seconds) {
        Press("WeakAttack");
        RunSeconds(seconds);
        Release("WeakAttack");
        Frames(1);
    }
};

const std::string kSheath = "Hips/SheathWeaponSocketObject/Sword1Lvl3Sheath";
// This object is a child of the sheath, so it can only count as shown while the sheath itself is
// active.
const std::string kSheathed = kSheath + "/Sword1Lvl3Sheathed";
const std::string kBack = "Hips/Spine/Chest/BackWeaponSocketObject/GreatSword1Lvl1Back";

}  // namespace

// The empty sheath stays visible while the sword is drawn. The great sword is owned but not
// current, so it does not appear on the back either.
TEST_F(Sockets, TheSwordInHandLeavesItsSheathAtTheHipEmpty) {
    Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, Type::Sword);
    EXPECT_TRUE(InHand("Sword1Lvl3"));
    EXPECT_FALSE(WeaponSocketSystem::IsEmptyHanded);
    EXPECT_TRUE(Shown(kSheath));
    EXPECT_FALSE(Shown(kSheathed));
    EXPECT_FALSE(Shown(kBack));
}

TEST_F(Sockets, AOneSecondHoldSheathesAndAPressDraws) {
    Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, Type::Sword);
    engine::Image* fill = HUDController::instance->onAttackButtonHoldFillImage.get();
    ASSERT_NE(fill, nullptr);
    Press("WeakAttack");
    // Half of the one-second hold fills half of the image; the tolerance of 0.02 leaves room for
    // frame steps.
    RunSeconds(0.5);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.02f);
    // Brings the hold to 0.5 + 0.55 = 1.05 s, just past the limit, before the button is let go.
    RunSeconds(0.55);
    Release("WeakAttack");
    Frames(1);
    EXPECT_TRUE(WeaponSocketSystem::IsEquiping);
    EXPECT_FALSE(motor->isAttacking());  // the release after a sheath starts no swing
    RunSeconds(0.7);
    EXPECT_TRUE(WeaponSocketSystem::IsEmptyHanded);
    EXPECT_FALSE(WeaponSocketSystem::IsEquiping);
    EXPECT_TRUE(Shown(kSheathed));
    EXPECT_FALSE(WeaponManager::CurrentWeapon->activeSelf());
    EXPECT_EQ(fill->fillAmount(), 0);

    Press("WeakAttack");
    Frames(1);
    EXPECT_TRUE(WeaponSocketSystem::IsEquiping);
    Release("WeakAttack");
    Frames(1);
    EXPECT_FALSE(motor->isAttacking());
    // 0.38 s and the two frames since the press still fall short of 0.433 s. The next 0.05 s makes
    // 0.43 s plus those frames, which is past it.
    RunSeconds(0.38);
    EXPECT_TRUE(WeaponSocketSystem::IsEquiping);  // the sword's draw: 0.433 s of locked switching
    RunSeconds(0.05);
    EXPECT_FALSE(WeaponSocketSystem::IsEquiping);
    EXPECT_FALSE(WeaponSocketSystem::IsEmptyHanded);
    EXPECT_TRUE(InHand("Sword1Lvl3"));
    EXPECT_FALSE(Shown(kSheathed));
}

TEST_F(Sockets, RightAfterAnAttackAHoldDoesNotSheathe) {
    Enter();
    Tap("WeakAttack");
    RunSeconds(0.2);
    // Without a swing still under way the hold below would sheathe as usual, so the test stops
    // here if that premise fails.
    ASSERT_TRUE(motor->isAttacking());
    HoldAttack(1.05);
    RunSeconds(0.1);
    EXPECT_FALSE(WeaponSocketSystem::IsEquiping);
    EXPECT_FALSE(WeaponSocketSystem::IsEmptyHanded);
}

// With the great sword current the whole hip socket is hidden, not just the sword in it. The back
// stays empty until the hold puts the weapon away.
TEST_F(Sockets, TheGreatSwordGoesOnTheBack) {
    Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, Type::GreatSword);
    ASSERT_TRUE(InHand("GreatSword1Lvl1"));
    EXPECT_FALSE(Shown("Hips/SheathWeaponSocketObject"));
    EXPECT_FALSE(Shown(kBack));
    HoldAttack(1.05);
    RunSeconds(0.9);
    EXPECT_TRUE(WeaponSocketSystem::IsEmptyHanded);
    EXPECT_TRUE(Shown(kBack));
    EXPECT_FALSE(WeaponSocketSystem::SecondWeaponEmpty);
}

TEST_F(Sockets, ASwitchWhileDrawnPutsTheNewWeaponAwayAndDrawsIt) {
    Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, Type::Sword);
    Tap("WeaponSwitch");
    // Both flags are true together here: the new weapon starts out put away, and its draw is
    // already running. By 0.6 s it is in the hand.
    EXPECT_TRUE(WeaponSocketSystem::IsEmptyHanded);
    EXPECT_TRUE(WeaponSocketSystem::IsEquiping);
    EXPECT_TRUE(Shown(kBack));
    EXPECT_FALSE(Shown(kSheath));
    RunSeconds(0.6);
    EXPECT_TRUE(InHand("GreatSword1Lvl1"));
    EXPECT_FALSE(Shown(kBack));
}

// A switch keeps the empty-handed state: 0.6 s later, when a drawn player would hold the new
// weapon, it is still on the back and inactive.
TEST_F(Sockets, ASwitchWhileEmptyHandedShowsTheNewWeaponPutAway) {
    Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, Type::Sword);
    HoldAttack(1.05);
    RunSeconds(0.7);
    ASSERT_TRUE(WeaponSocketSystem::IsEmptyHanded);
    Tap("WeaponSwitch");
    RunSeconds(0.6);
    EXPECT_TRUE(WeaponSocketSystem::IsEmptyHanded);
    EXPECT_TRUE(Shown(kBack));
    EXPECT_FALSE(WeaponManager::CurrentWeapon->activeSelf());
}

// Initialising again must not add a second listener to the ladder event. If it did, the count at
// the end would go past 2 and one climb would call the sockets more than once.
TEST_F(Sockets, ClimbingALadderSheathesOnceWhateverTheInitialisations) {
    Enter();
    sockets->Initialize();
    RunSeconds(0.6);
    sockets->Initialize();
    RunSeconds(0.6);
    ASSERT_FALSE(WeaponSocketSystem::IsEmptyHanded);
    player->GetComponent<engine::LadderAction>()->onEnterLadder.Raise();
    EXPECT_TRUE(WeaponSocketSystem::IsEquiping);
    RunSeconds(0.7);
    EXPECT_TRUE(WeaponSocketSystem::IsEmptyHanded);
    EXPECT_EQ(player->GetComponent<engine::LadderAction>()->onEnterLadder.Count(), 2u);  // sockets and sprint
}

TEST_F(Sockets, WithNoWeaponTheSocketsAreEmptyAndTheButtonNeitherDrawsNorSheathes) {
    Enter({}, Type::None);
    EXPECT_FALSE(WeaponManager::CurrentWeapon);
    EXPECT_FALSE(Shown("Hips/SheathWeaponSocketObject"));
    // The same hold sheathes when a weapon is held, so it is the missing weapon that keeps both
    // flags false.
    HoldAttack(1.05);
    EXPECT_FALSE(WeaponSocketSystem::IsEquiping);
    EXPECT_FALSE(WeaponSocketSystem::IsEmptyHanded);
}

TEST_F(Sockets, TheSwordsPosesMoveItsSheath) {
    Enter();
    engine::Transform& sheath = At(kSheath)->transform();
    // A copy taken before any pose is set, so that the default pose can be compared with it after
    // two others have moved the sheath.
    const Vector3 home = sheath.localPosition();
    sockets->SetSheathPositonAccordingToSpecialAttack();
    EXPECT_NEAR(sheath.localPosition().x, 0.0426f, 1e-6f);
    EXPECT_NEAR(sheath.localPosition().y, 0.1503f, 1e-6f);
    sockets->SetSheathPositonAccordingToSheathing();
    EXPECT_NEAR(sheath.localPosition().Magnitude(), 0, 1e-6f);
    sockets->SetSheathPositonAccordingToDefault();
    EXPECT_NEAR((sheath.localPosition() - home).Magnitude(), 0, 1e-6f);
    sockets->SetSwordPositonAccordingToSheath();
    // Rotations are compared by the angle between them because Euler numbers are not unique: -190
    // degrees about y is the same turn as 170.
    EXPECT_LT(engine::Quaternion::Angle(At(kSheathed)->transform().localRotation(),
                                        engine::Quaternion::Euler(15, -190, -20)),
              0.01f);
}

// ---- the back stab -------------------------------------------------------------------------------------------------

namespace {

// Adds an enemy to the socket tests. Both pointers are null until Behind has run, so a test calls
// it before using them.
class BackStabs : public Sockets {
protected:
    engine::GameObject* enemy = nullptr;
    PlayerBackStabFinisher* backStab = nullptr;

    // An unaware dummy facing away (+z) at (0, 0, 3), the player `distance` behind it, `degrees` off its back.
    void Behind(float distance, float degrees, Type type = Type::Sword) {
        // Enters only if there is no player yet. A test may therefore call this several times, or
        // enter by itself first, and then the type given here is not used.
        if (!player) Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, type);
        backStab = player->GetComponent<PlayerBackStabFinisher>();
        enemy = &Dummy({0, 0, 3}, 0);
        Preferences(*enemy).isRelaxing = true;
        Frames(1);
        Place(distance, degrees);
        LockOnto(*enemy);
        ASSERT_EQ(AutoLockOn::currentEnemy.get(), enemy);
    }
    // Puts the player on a circle around the enemy at z = 3 and runs a frame so the game sees the
    // move. A distance of 1.5 at 0 degrees gives (0, 0, 1.5), and at 90 degrees (1.5, 0, 3). Only
    // the position changes, not the facing.
    void Place(float distance, float degrees) {
        const float a = degrees * engine::Mathf::Deg2Rad;
        player->transform().SetPosition({distance * std::sin(a), 0, 3 - distance * std::cos(a)});
        Frames(1);
    }
    // A state being blended in is still the next one, not the current one, so both are looked at.
    bool Playing(std::string_view state) {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state) || animator->GetNextAnimatorStateInfo(0).IsName(state);
    }
};

}  // namespace

TEST_F(BackStabs, ReleasingTheAttackBehindAnUnawareEnemyStabsAndPressingDoesNot) {
    Behind(1.5f, 0);
    int behind = 0;
    Preferences(*enemy).OnPlayerBehind.Add(enemy, std::function<void()>([&] { ++behind; }));
    Frames(2);
    EXPECT_TRUE(backStab->InsideBackStabDistance);
    // Two frames give at least two calls: the event repeats while the player stays behind.
    EXPECT_GE(behind, 2);
    Press("WeakAttack");
    Frames(3);
    EXPECT_FALSE(Playing("TwinSwordsBackStabFinisher"));
    Release("WeakAttack");
    Frames(1);
    EXPECT_FALSE(backStab->InsideBackStabDistance);
    EXPECT_FALSE(input->weakAttackInput.enabled);
    EXPECT_FALSE(input->strongAttackInput.enabled);
    Frames(1);
    EXPECT_TRUE(Playing("TwinSwordsBackStabFinisher"));
    EXPECT_FALSE(Playing("SwordAttack1"));  // that release was the back stab's alone
    // With the 0.3 s below this brackets the end of the lock, between about 2.8 and 3.1 s after
    // the stab.
    RunSeconds(2.8);
    EXPECT_FALSE(input->weakAttackInput.enabled);
    RunSeconds(0.3);
    EXPECT_TRUE(input->weakAttackInput.enabled);
    EXPECT_TRUE(input->strongAttackInput.enabled);
}

TEST_F(BackStabs, TheGreatSwordsStabGivesTheInputsBackAfterTwoSeconds) {
    Behind(1.5f, 0, Type::GreatSword);
    Tap("WeakAttack");
    EXPECT_TRUE(Playing("GreatSwordBackStabFinisher"));
    RunSeconds(1.8);
    EXPECT_FALSE(input->weakAttackInput.enabled);
    RunSeconds(0.3);
    EXPECT_TRUE(input->weakAttackInput.enabled);
}

TEST_F(BackStabs, BehindMeansUnderFiftyDegreesOrSixtyForAParalysedEnemy) {
    struct Case {
        float degrees;
        bool paralysed;
        bool behind;
    };
    // 55 degrees appears twice because only the paralysed state changes the answer there; 45 and
    // 65 lie inside and outside the limit that applies to them.
    const Case cases[] = {{45, false, true}, {55, false, false}, {55, true, true}, {65, true, false}};
    for (const Case& c : cases) {
        Behind(1.5f, c.degrees);
        Preferences(*enemy).isParalyzed = c.paralysed;
        // A paralysed enemy is set as not relaxing, so those cases show that paralysis alone is
        // enough for a stab.
        Preferences(*enemy).isRelaxing = !c.paralysed;
        int behind = 0, notBehind = 0;
        Preferences(*enemy).OnPlayerBehind.Add(enemy, std::function<void()>([&] { ++behind; }));
        Preferences(*enemy).OnPlayerNotBehind.Add(enemy, std::function<void()>([&] { ++notBehind; }));
        Frames(1);
        EXPECT_EQ(behind > 0, c.behind) << c.degrees << " " << c.paralysed;
        EXPECT_EQ(notBehind > 0, !c.behind) << c.degrees << " " << c.paralysed;
        EXPECT_EQ(backStab->StabsOnRelease(), c.behind);
        // Lock-on is off while the enemy is destroyed and a frame runs, then on again, so that the
        // next case can lock onto its own new dummy.
        autoLockOn->DisableAutoLockOn();
        engine->Destroy(*enemy);
        Frames(1);
        autoLockOn->EnableAutoLockOn();
    }
}

TEST_F(BackStabs, NoStabForAnAlertEnemyAnImmortalPlayerOrAtTwoAndAHalfMetres) {
    Behind(1.5f, 0);
    Preferences(*enemy).OpponentFound = true;
    Frames(1);
    EXPECT_FALSE(backStab->StabsOnRelease());
    // Each obstacle is removed before the next is set, so that every refusal has a single cause.
    Preferences(*enemy).OpponentFound = false;
    motor->isImmortal = true;
    Frames(1);
    EXPECT_FALSE(backStab->StabsOnRelease());
    motor->isImmortal = false;
    // The limit is strict: 2.5 puts the player at z = 0.5, exactly 2.5 from the enemy, and is
    // refused, while 2.49 is accepted.
    Place(2.5f, 0);
    EXPECT_FALSE(backStab->StabsOnRelease());
    EXPECT_FALSE(backStab->InsideBackStabDistance);
    Place(2.49f, 0);
    EXPECT_TRUE(backStab->StabsOnRelease());
}

TEST_F(BackStabs, WalkingAwayTellsTheEnemyOnce) {
    Behind(1.5f, 0);
    int notBehind = 0;
    Preferences(*enemy).OnPlayerNotBehind.Add(enemy, std::function<void()>([&] { ++notBehind; }));
    Frames(1);
    Place(2.8f, 0);
    Frames(3);
    // Four frames have run since the move, one of them inside Place, yet there is one call. Unlike
    // the behind event, this one does not repeat.
    EXPECT_EQ(notBehind, 1);
    EXPECT_FALSE(backStab->InsideBackStabDistance);
}

TEST_F(BackStabs, APressEmptyHandedBehindTheEnemyDrawsAtOnce) {
    // Entering and sheathing come before Behind, which then keeps this player and its empty hands.
    Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, Type::Sword);
    HoldAttack(1.05);
    RunSeconds(0.7);
    ASSERT_TRUE(WeaponSocketSystem::IsEmptyHanded);
    Behind(1.5f, 0);
    Frames(1);
    ASSERT_TRUE(backStab->InsideBackStabDistance);
    Press("WeakAttack");
    Frames(1);
    // One frame after the press the weapon is out and no draw is running, whereas the usual draw
    // takes 0.433 s. The release can therefore stab straight away.
    EXPECT_FALSE(WeaponSocketSystem::IsEmptyHanded);
    EXPECT_FALSE(WeaponSocketSystem::IsEquiping);
    Release("WeakAttack");
    Frames(2);
    EXPECT_TRUE(Playing("TwinSwordsBackStabFinisher"));
}
