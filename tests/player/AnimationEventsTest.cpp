/*
 * Checks what the player's animation events do: slashes and blood, movement and body switches, the
 * divine elixir mode, finishers and back stabs, and a separate showcase model. Most tests call an
 * event method directly instead of waiting for a clip, advance frames or the game clock, and then
 * look at clones, the time scale and the motor's flags. Clips supplies counting and hitting, and
 * Divine and Finishers add their own way into the fight. Enter has to run before the player,
 * events or motor are used; the showcase test builds its own engine instead.
 */
#include <gtest/gtest.h>

#include "app/GameDifficulty.h"
#include "enemies/EnableEnemiesNearPlayer.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Rigidbody.h"
#include "player/HUDController.h"
#include "player/PlayerStandaloneAnimationEvents.h"
#include "player/CombatFixture.h"
#include "progression/Shrine.h"

using combat_testing::Fight;
using combat_testing::Name;
using combat_testing::Type;
using engine::Vector3;

namespace {

class Clips : public Fight {
protected:
    // An object waiting to be destroyed can still be visited, so it is left out; otherwise a slash
    // that was just removed would still count.
    int Count(std::string_view name) {
        int n = 0;
        engine->ForEachObject([&](engine::GameObject& o) { n += o.name() == name && !o.IsDestroyRequested(); });
        return n;
    }
    // With several matches the last one visited is returned, and null when there is none. Callers
    // that dereference the result rely on the clone existing.
    engine::GameObject* Spawned(std::string_view name) {
        engine::GameObject* found = nullptr;
        engine->ForEachObject([&](engine::GameObject& o) {
            if (o.name() == name && !o.IsDestroyRequested()) found = &o;
        });
        return found;
    }
    // Goes through the motor instead of calling the event, so immortality and the current animator
    // state affect the result. A null sender means a hit without a direction, and the damage of 1
    // is small enough for repeated hits.
    void Hit(engine::Transform* sender, std::string type = "") {
        engine::DamageRecord record(1);
        record.sender = sender;
        record.damageType = std::move(type);
        motor->TakeDamage(record);
    }
};

}  // namespace

// ---- slashes ---------------------------------------------------------------------------------------------------------

TEST_F(Clips, ASwordSlashMovesWithThePlayerTheHeavierOnesStayBehind) {
    Enter();
    events->EnableSwordSlash(1);
    events->EnableGreatSwordSlash(2);
    events->EnableTwinSwordSlash(3);
    // Being a child of the player makes the light slash follow; the two heavier ones have no
    // parent and stay where they were spawned.
    EXPECT_EQ(Spawned("SwordSlash1(Clone)")->transform().parent(), &player->transform());
    EXPECT_EQ(Spawned("GreatSwordSlash2(Clone)")->transform().parent(), nullptr);
    EXPECT_EQ(Spawned("TwinSwordSlash3(Clone)")->transform().parent(), nullptr);
    // Each hits with the weapon that swung it.
    const float damage = manager->rightWeapon()->damage.damageValue;
    EXPECT_FLOAT_EQ(Spawned("SwordSlash1(Clone)")->GetComponentInChildren<engine::HitBox>(true)->damage.damageValue,
                    damage);
}

TEST_F(Clips, TheFireSlashesWhileImmortalOrHighlightedAndNoneInACustomAction) {
    Enter();
    // Immortality and the outline are switched on one at a time, to show that either alone gives
    // the fire slash. No time passes in between, so the first clone is still there and the count
    // grows from 1 to 2.
    motor->isImmortal = true;
    events->EnableSwordSlash(1);
    EXPECT_EQ(Count("FireSwordSlash1(Clone)"), 1);
    motor->isImmortal = false;
    player->GetComponent<engine::Outline>()->SetEnabled(true);
    events->EnableSwordSlash(1);
    EXPECT_EQ(Count("FireSwordSlash1(Clone)"), 2);
    player->GetComponent<engine::Outline>()->SetEnabled(false);
    motor->customAction = true;
    events->EnableSwordSlash(1);
    // The zero covers the earlier calls too: the fire slashes came in place of the plain one, not
    // in addition to it.
    EXPECT_EQ(Count("SwordSlash1(Clone)"), 0);
    // The custom action must be off again, or the call below would end before the unknown number
    // is looked up and no warning would be logged.
    motor->customAction = false;
    engine::LogCapture log;
    events->EnableSwordSlash(9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no slash 9"));
}

TEST_F(Clips, ARollOrAHitTakesTheLiveSlashAndAHitTheSpecialEffect) {
    Enter();
    events->EnableSwordSlash(1);
    Tap("Roll");  // no lock: the roll is the template's own, so start it by hand
    motor->Roll();
    RunSeconds(0.2);
    ASSERT_TRUE(motor->isRolling());
    Frames(1);
    EXPECT_EQ(Count("SwordSlash1(Clone)"), 0);

    // Gives the roll time to end, so that the next slash is removed by the hit and not by the
    // roll.
    RunSeconds(1);
    events->EnableSwordSlash(2);
    events->SpawnSwordSpecialEffects();
    Hit(nullptr);
    Frames(1);
    EXPECT_EQ(Count("SwordSlash2(Clone)"), 0);
    EXPECT_EQ(Count("KatanaDragonWrath(Clone)"), 0);

    // In a state that ignores hit reactions the special effect stays.
    events->SpawnSwordSpecialEffects();
    // The state is started after the effect is spawned and gets a frame to take hold; only then
    // does the hit come, so the hit alone could remove the effect.
    animator->Play("DodgeAttack");
    Frames(1);
    Hit(nullptr);
    Frames(1);
    EXPECT_EQ(Count("KatanaDragonWrath(Clone)"), 1);
}

TEST_F(Clips, BloodComesFromTheSideTheHitCameFrom) {
    Enter();
    engine::GameObject& attacker = Object("Attacker");
    struct Case {
        Vector3 from;
        const char* splash;
    };
    const Case cases[] = {{{-2, 0, 0}, "BloodSplashLeft(Clone)"},
                          {{2, 0, 0}, "BloodSplashRight(Clone)"},
                          {{0, 0, 2}, "BloodSplash(Clone)"},
                          {{0, 0, -2}, "BloodSplash(Clone)"}};
    for (const Case& c : cases) {
        // Every case starts from the same facing. With the identity rotation x = -2 is on the left
        // and x = 2 on the right, while z = 2 and z = -2, front and back, share the plain splash.
        player->transform().SetRotation(engine::Quaternion::Identity());
        attacker.transform().SetPosition(c.from);
        // Splashes of earlier cases may still be around, and two cases share a name, so the check
        // is on the increase and not on a total.
        const int before = Count(c.splash);
        // The hub turns the player toward the sender: the angle is taken before that.
        events->OnRecieveDamage([&] {
            engine::DamageRecord r(1);
            r.sender = &attacker.transform();
            return r;
        }());
        EXPECT_EQ(Count(c.splash), before + 1) << c.splash << " " << c.from.x << "," << c.from.z;
    }
    const int plain = Count("BloodSplash(Clone)");
    // A record without a sender gives no angle to choose a side by, and the plain splash is used.
    events->OnRecieveDamage(engine::DamageRecord(1));
    EXPECT_EQ(Count("BloodSplash(Clone)"), plain + 1);
}

TEST_F(Clips, AKickShowsItsEffectEvenImmortalOtherHitsBleedOnlyMortal) {
    Enter();
    motor->isImmortal = true;
    // The kick comes first and the ordinary hit second, both while immortal: one kick effect and
    // no blood show that the type decides, not the damage.
    Hit(nullptr, "KickAttack");
    Hit(nullptr);
    EXPECT_EQ(Count("KickDamageEffects(Clone)"), 1);
    EXPECT_EQ(Count("BloodSplash(Clone)"), 0);
}

// ---- movement, body, attack moment, death ------------------------------------------------------------------------

TEST_F(Clips, MovementBodyAndTheAttackMoment) {
    Enter();
    engine::LogCapture log;
    events->Disablemovement();
    EXPECT_TRUE(log.Contains("Disablemovement from Animation"));
    EXPECT_FALSE(input->horizontalInput.enabled);
    events->Enablemovement();
    EXPECT_TRUE(log.Contains("Enablemovement from Animation"));
    EXPECT_TRUE(input->verticalInput.enabled);

    auto* body = player->GetComponent<engine::Rigidbody>();
    // The argument is how long the body stays kinematic: with 0.5 it still is at 0.48 s and no
    // longer is at 0.52 s.
    events->isKinematic(0.5f);
    EXPECT_TRUE(body->isKinematic);
    RunSeconds(0.48);
    EXPECT_TRUE(body->isKinematic);
    RunSeconds(0.04);
    EXPECT_FALSE(body->isKinematic);

    int attacks = 0;
    events->OnAttack.Add(player, std::function<void()>([&] { ++attacks; }));
    // A real button press is used here instead of a direct call, so the path from the swing's clip
    // to OnAttack is covered; one swing must raise it once.
    Tap("WeakAttack");
    RunSeconds(0.5);
    EXPECT_EQ(attacks, 1);  // the swing's clip relays its attack moment
}

TEST_F(Clips, TheBlackPoisonKillsAMortalPlayer) {
    Enter();
    motor->isImmortal = true;
    // The same call is made twice with only the immortal flag changed between, so that flag alone
    // decides whether the player dies.
    events->KillMe();
    EXPECT_FALSE(motor->isDead());
    motor->isImmortal = false;
    events->KillMe();
    EXPECT_TRUE(motor->isDead());
}

// ---- the divine elixir ---------------------------------------------------------------------------------------------

class Divine : public Clips {
protected:
    void SetUpDivine() {
        // Written before entering, so the value is in place when the scene starts. The times
        // checked by the tests below count on these 10 seconds.
        engine::Prefs::SetInt("ElixirDuration", 10);
        Enter();
    }
};

TEST_F(Divine, TheModeDoublesTheGameSpeedAfterThreeSecondsAndEndsAtTheElixirDuration) {
    SetUpDivine();
    engine::GameObject& dummy = Dummy({10, 0, 10});
    // The list is replaced by this one dummy, so the mode has a known enemy whose animator speed
    // can be checked.
    EnableEnemiesNearPlayer::AllEnemies = {&dummy};
    Frames(1);
    ASSERT_NE(HUDController::instance.get(), nullptr);
    ASSERT_NE(HUDController::instance->DivineElixirScreenEffects.get(), nullptr);
    events->ImmortalMode();
    EXPECT_TRUE(motor->isImmortal);
    EXPECT_EQ(manager->customDamageMultiplier, 2);
    EXPECT_TRUE(player->GetComponent<engine::Rigidbody>()->isKinematic);
    // Immortality, damage and the kinematic body change at once, but the speed-up waits: at 2.95 s
    // the scale is still 1, at 3.05 s it is 2.
    RunUntilTime(engine->clocks().time + 2.95);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
    EXPECT_TRUE(HUDController::instance->DivineElixirScreenEffects->activeSelf());
    EXPECT_EQ(Count("FireVFXForPlayer(Clone)"), 1);
    RunUntilTime(engine->clocks().time + 0.1);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 2);
    // Half the animator speed under a doubled time scale gives 0.5 x 2 = 1, so the enemy's
    // animation keeps its ordinary pace while the player gets faster.
    EXPECT_FLOAT_EQ(dummy.GetComponent<engine::Animator>()->speed, 0.5f);

    RunUntilTime(engine->clocks().time + 6.85);  // 9.9 s of the mode
    EXPECT_TRUE(motor->isImmortal);
    // This reaches 10.1 s on the game clock. The ten seconds run from the start of the mode,
    // include the three before the speed-up, and pass faster in real time once the scale is 2.
    RunUntilTime(engine->clocks().time + 0.2);
    EXPECT_FALSE(motor->isImmortal);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
    EXPECT_EQ(manager->customDamageMultiplier, 1);
    EXPECT_FLOAT_EQ(dummy.GetComponent<engine::Animator>()->speed, 1);
    EXPECT_FALSE(HUDController::instance->DivineElixirScreenEffects->activeSelf());
    // The flags above are checked right after the end, but the fire on the player is given another
    // second to disappear.
    RunSeconds(1.1);
    EXPECT_EQ(Count("FireVFXForPlayer(Clone)"), 0);
}

TEST_F(Divine, ADrinkDuringTheModeLengthensItWithoutAnotherTransformation) {
    SetUpDivine();
    events->DivineElixirDrunk();
    // Drinking does not switch the mode on within the call, so a short wait comes before the flag
    // is checked.
    RunSeconds(0.25);
    ASSERT_TRUE(events->divineModeActive);
    // Five seconds go past the three-second transformation, so the second drink comes while the
    // mode runs at double speed.
    RunSeconds(5);
    // The camera shake goes with the transformation, so an unchanged count after the second drink
    // means that no new one began.
    const int shakes = Count("DivineElixirCamShake(Clone)");
    events->DivineElixirDrunk();
    const double drink = engine->clocks().time;
    RunSeconds(0.3);
    EXPECT_EQ(Count("DivineElixirCamShake(Clone)"), shakes);
    // Ten seconds of the mode's own (doubled) time from the second drink.
    RunUntilTime(drink + 9.9);
    // The first drink alone would have ended the mode before this, because the second came more
    // than five seconds later; still being immortal shows that the time was extended.
    EXPECT_TRUE(motor->isImmortal);
    RunUntilTime(drink + 10.1);
    EXPECT_FALSE(motor->isImmortal);
}

TEST_F(Divine, ADrinkWithinALifeElixirsWindowIsNotWasted) {
    SetUpDivine();
    // This window would close 2 s from now. The drink comes at 1 s, when the player is already
    // immortal for another reason, and must still start the mode.
    hub->DontTakeDamageForAWhile(2);
    RunSeconds(1);
    events->DivineElixirDrunk();
    RunSeconds(0.3);
    EXPECT_TRUE(events->divineModeActive);
    // The life elixir's window closes in the middle of the mode: the player stays immortal.
    RunSeconds(1);
    // About 2.3 s after the window opened its end has passed; it must not take away the
    // immortality that now belongs to the mode.
    EXPECT_TRUE(motor->isImmortal);
}

TEST_F(Divine, ARestEndsTheModeAndNothingOfItFiresLater) {
    SetUpDivine();
    events->ImmortalMode();
    RunSeconds(0.2);
    engine::GameObject& shrineObject = Object("Shrine");
    // The rest is raised directly as the shrine's event, at 0.2 s and so before the speed-up is
    // due. Both the speed-up and the timed end are still pending at this point.
    Shrine::OnReset.Raise(*shrineObject.AddComponent<Shrine>());
    EXPECT_FALSE(motor->isImmortal);
    // Twelve seconds outlast both the speed-up at 3 s and the end at 10 s, so a step that was not
    // cancelled would show in the scale, the screen effect or the fire.
    RunSeconds(12);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
    EXPECT_FALSE(HUDController::instance->DivineElixirScreenEffects->activeSelf());
    EXPECT_EQ(Count("FireVFXForPlayer(Clone)"), 0);
}

TEST_F(Divine, OnHardItCostsAQuarterOfTheHealthAndTellsWhyOnce) {
    // The difficulty is set in the static value and in the stored preference, both before
    // entering, so that the two agree.
    GameDifficulty::currentDifficultyMode = GameDifficulty::DifficultyMode::Hard;
    engine::Prefs::SetInt("DifficultyMode", 2);
    SetUpDivine();
    const float health = motor->currentHealth();
    events->DivineElixirDrunk();
    RunUntilTime(engine->clocks().time + 0.25);
    // The cost is a quarter with the fraction cut off: a health of 102 gives 25.5, which becomes
    // 25 and leaves 77.
    EXPECT_FLOAT_EQ(motor->currentHealth(), health - std::trunc(health / 4));
    EXPECT_FALSE(events->divineModeActive);
    // The explanation stops the game.
    for (int i = 0; i < 120 && Count("DivineElixirNotWorkingPanel(Clone)") == 0; ++i) Frames(1);
    // The wait above ends at the first frame that has the panel and gives up after 120 frames, so
    // a missing panel fails here instead of looping forever.
    EXPECT_EQ(Count("DivineElixirNotWorkingPanel(Clone)"), 1);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 0);
    // The stored 1 is what keeps the explanation from being shown again at the next drink.
    EXPECT_EQ(engine::Prefs::GetInt(AnimationEvents::kDivineElixirNotWorkingMessage), 1);

    // The panel is left open and the scale is set back by hand; at scale 0 the game clock would
    // stand still and the second drink could not play out.
    engine->SetTimeScale(1);
    RunSeconds(1);
    const float second = motor->currentHealth();
    events->DivineElixirDrunk();
    RunSeconds(2);
    // The second cost is taken from the health left by then, not from the full amount: 75 would
    // give 18.75, cut to 18.
    EXPECT_FLOAT_EQ(motor->currentHealth(), second - std::trunc(second / 4));
    // The first panel was not closed, so a count of 1 means that the second drink added none.
    EXPECT_EQ(Count("DivineElixirNotWorkingPanel(Clone)"), 1);
}

// ---- finishers and back stabs --------------------------------------------------------------------------------------

class Finishers : public Clips {
protected:
    engine::GameObject* dummy = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it. The three frames let
    // the automatic lock-on find the dummy. The weapon class is then set directly, without
    // equipping anything, because the finisher events choose their branch by it.
    void Hold(Type type) {
        Enter();
        dummy = &Dummy({0, 0, 2});
        Frames(3);
        ASSERT_EQ(AutoLockOn::currentEnemy.get(), dummy);
        WeaponManager::weaponType = type;
    }
};

struct PlacementCase {
    // A pointer to a member function lets one table drive the different placement events, with the
    // cycle number as their argument.
    void (AnimationEvents::*place)(int);
    int cycle;
    Vector3 position;
    Vector3 euler;
};

TEST_F(Finishers, TheHeldEnemyIsPlacedCycleByCycle) {
    Hold(Type::Sword);
    events->EnableFinisherMove();
    ASSERT_EQ(events->currentEnemy.get(), dummy);
    // The held enemy becomes a child of the player, so the positions and angles in the table are
    // local to the player.
    EXPECT_EQ(dummy->transform().parent(), &player->transform());
    const PlacementCase cases[] = {
        {&AnimationEvents::UpdateEnemyLocationForSwordFinisherMove, 0, {-0.14f, 0, 0.872f}, {0, 130, 0}},
        {&AnimationEvents::UpdateEnemyLocationForSwordFinisherMove, 1, {0, 0, 0.7f}, {0, -205, 0}},
        {&AnimationEvents::UpdateEnemyLocationForSwordFinisherMove, 2, {-0.17f, 0, 0.72f}, {0, -175, 0}},
        {&AnimationEvents::UpdateEnemyLocationForGreatSwordFinisherMove, 0, {0, 0, 1.3f}, {0, 165, 0}},
        {&AnimationEvents::UpdateEnemyLocationForGreatSwordFinisherMove, 1, {0, 0, 1.6f}, {0, 165, 0}},
        {&AnimationEvents::UpdateEnemyLocationForGreatSwordFinisherMove, 2, {0, 0, 1.7f}, {0, 165, 0}},
        {&AnimationEvents::UpdateEnemyLocationForTwinSwordFinisherMove, 0, {0, 0, 1}, {0, -180, 0}},
        {&AnimationEvents::UpdateEnemyLocationForTwinSwordFinisherMove, 1, {-0.5f, 0, 1.1f}, {0, -180, 0}},
        {&AnimationEvents::UpdateEnemyLocationForTwinSwordFinisherMove, 2, {0.1f, 0, 0.8f}, {0, -180, 0}},
        {&AnimationEvents::UpdateEnemyLocationForGreatSwordBackStabFinisherMove, 0, {0.2f, 0, 2}, {0, 15, 0}},
        {&AnimationEvents::UpdateEnemyLocationForTwinSwordsBackStabFinisherMove, 0, {0, -0.35f, 0.69f}, {-7.7f, 0, 0}},
        {&AnimationEvents::UpdateEnemyLocationForTwinSwordsBackStabFinisherMove, 1, {0.035f, -0.4f, 0.72f}, {-7.7f, 0, 0}},
        {&AnimationEvents::UpdateEnemyLocationForTwinSwordsBackStabFinisherMove, 2, {0, -0.25f, 0.88f}, {-15, 0, 0}},
    };
    // Taken once: GCC's undefined-behaviour sanitizer misreads the fixture after a call through a member-function
    // pointer made through one of its members.
    AnimationEvents& held = *events;
    for (const PlacementCase& c : cases) {
        (held.*c.place)(c.cycle);
        const Vector3 p = dummy->transform().localPosition();
        EXPECT_NEAR(p.x, c.position.x, 1e-5f);
        EXPECT_NEAR(p.y, c.position.y, 1e-5f);
        EXPECT_NEAR(p.z, c.position.z, 1e-5f);
        // Rotations are compared by the angle between them because Euler angles are not unique:
        // -205 degrees about y is the same turn as 155.
        EXPECT_LT(engine::Quaternion::Angle(dummy->transform().localRotation(), engine::Quaternion::Euler(c.euler)), 0.01f);
    }
    // Other cycles change nothing.
    const Vector3 before = dummy->transform().localPosition();
    // The sword's moves know cycles 0 to 2 and the great sword's back stab only 0, so 3 and 1 are
    // the first values outside them.
    events->UpdateEnemyLocationForSwordFinisherMove(3);
    events->UpdateEnemyLocationForGreatSwordBackStabFinisherMove(1);
    // The last case left z at 0.88. The back stab would have put it at 2 and the sword's cycles at
    // 0.872, 0.7 or 0.72, all outside the tolerance.
    EXPECT_NEAR(dummy->transform().localPosition().z, before.z, 1e-6f);
}

struct SlowCase {
    Type type;
    bool backStab;
    float intensity;
    // Both are counted on the game clock from the event, so the slowed part takes longer in real
    // time: 0.2 at an intensity of 0.5 lasts about 0.4 s.
    double delay, duration;
};

TEST_F(Finishers, SlowMotionByClassForFinishersAndBackStabs) {
    const SlowCase cases[] = {
        {Type::Sword, false, 0.5f, 0.8, 0.2},      {Type::GreatSword, false, 0.7f, 0, 1.3},
        {Type::TwinSwords, false, 0.7f, 0.5, 1},   {Type::TwinSwords, true, 0.6f, 2, 0.8},
        {Type::GreatSword, true, 0.8f, 0.7, 0.2},
    };
    for (const SlowCase& c : cases) {
        SCOPED_TRACE(int(c.type) * 10 + c.backStab);
        // Only the first round enters; later rounds go on with the same player and a running
        // clock, which is why each takes its own start time.
        if (!player) Enter();
        engine::GameObject& enemy = Dummy({0, 0, 2});
        Frames(3);
        // After the first round the automatic lock-on may not have chosen the new enemy, so it is
        // then locked by hand.
        if (AutoLockOn::currentEnemy.get() != &enemy) LockOnto(enemy);
        ASSERT_EQ(AutoLockOn::currentEnemy.get(), &enemy);
        WeaponManager::weaponType = c.type;
        const double start = engine->clocks().time;
        if (c.backStab) events->EnableBackStabFinisherMove();
        else events->EnableFinisherMove();
        // The great sword's finisher slows down at once. With a delay of 0 there is no earlier
        // moment to check, since 0 - 0.03 lies before the start.
        if (c.delay > 0.05) {
            RunUntilTime(start + c.delay - 0.03);
            EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
        }
        RunUntilTime(start + c.delay + 0.03);
        EXPECT_FLOAT_EQ(engine->clocks().timeScale, c.intensity);
        // The checks sit just inside and just outside the slowed span. For the sword it runs from
        // 0.8 to 1.0, so the scale is read at 0.77, 0.83, 0.97 and 1.05.
        RunUntilTime(start + c.delay + c.duration - 0.03);
        EXPECT_FLOAT_EQ(engine->clocks().timeScale, c.intensity);
        RunUntilTime(start + c.delay + c.duration + 0.05);
        EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
        // The enemy is let go before it is destroyed, because until then it is a child of the
        // player and held by the events.
        events->DisableFinisherMove();
        engine->Destroy(enemy);
        // Automatic lock-on returns about one second after letting go, so this wait has it working
        // again for the next enemy.
        RunSeconds(1.5);
    }
}

TEST_F(Finishers, AFinisherRunsTheReactionTheCameraAndTheSound) {
    Hold(Type::Sword);
    events->EnableFinisherMove();
    // The enemy counts as dead as soon as the finisher starts, not when its clip ends.
    EXPECT_TRUE(HealthOf(*dummy).isDead());
    EXPECT_FALSE(AutoLockOn::currentEnemy);  // automatic lock-on is off during the finisher
    EXPECT_FALSE(autoLockOn->shouldWork);
    // The camera is checked a little later than the lock-on, which changes within the call itself.
    RunSeconds(0.15);
    EXPECT_TRUE(camera->IsState("SwordFinisher"));
    EXPECT_TRUE(camera->lockCamera);
}

TEST_F(Finishers, WithNoLockedEnemyTheFinisherDoesNothing) {
    Enter();
    // No dummy was made, so nothing is locked. Both moves must stop before they switch the
    // automatic lock-on off.
    events->EnableFinisherMove();
    events->EnableBackStabFinisherMove();
    EXPECT_FALSE(events->currentEnemy);
    EXPECT_TRUE(autoLockOn->shouldWork);
}

TEST_F(Finishers, TheSwordsBackStabHoldsTheEnemyWithoutSlowMotion) {
    Hold(Type::Sword);
    events->EnableBackStabFinisherMove();
    EXPECT_EQ(dummy->transform().parent(), &player->transform());
    // The scale is read after every frame, so that even a short slow-down cannot fall between two
    // checks.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(engine->clocks().timeScale, 1);
    }
}

TEST_F(Finishers, LettingGoDetachesTheEnemyAndALaterDeathTakesNothingWithIt) {
    Hold(Type::Sword);
    events->EnableFinisherMove();
    // The sword's slow motion is over after 0.8 + 0.2 = 1 s, so the enemy is let go at normal
    // speed.
    RunSeconds(1.5);
    events->DisableFinisherMove();
    const double letGo = engine->clocks().time;
    EXPECT_EQ(dummy->transform().parent(), nullptr);
    EXPECT_FALSE(events->currentEnemy);
    Frames(1);
    EXPECT_TRUE(camera->IsState("Default"));
    EXPECT_FALSE(camera->lockCamera);
    // Automatic lock-on comes back one second after letting go: not yet at 0.95 s, but working at
    // 1.05 s.
    RunUntilTime(letGo + 0.95);
    EXPECT_FALSE(autoLockOn->shouldWork);
    RunUntilTime(letGo + 1.05);
    EXPECT_TRUE(autoLockOn->shouldWork);
    Preferences(*dummy).DontLockOnMe = true;  // as a dead enemy's behaviour would

    // In sight, the finished body stays: only the player's death could take it now, and it must not.
    engine::Ref<engine::GameObject> finished = dummy;
    Preferences(*finished).BodyRenderer->GetComponent<engine::Renderer>()->ForceVisibility(true);
    motor->TakeDamage(engine::DamageRecord(1000));
    ASSERT_TRUE(motor->isDead());
    RunSeconds(3.5);
    // A Ref turns false once its object has been destroyed; the raw dummy pointer could not show
    // that.
    EXPECT_TRUE(finished);
}

// ---- the showcase model --------------------------------------------------------------------------------------------

TEST(ShowcaseModel, CyclesTheWeaponsAndEveryOtherRoundTheFireLook) {
    engine::Engine e;
    engine::Scene& scene = e.CreateScene("Showcase");
    (void)scene;
    engine::GameObject& model = e.CreateGameObject("Model");
    auto c = std::make_shared<engine::AnimatorController>();
    // EquipWeapon writes this parameter, so the bare controller needs it; one idle state is enough
    // for the animator to run.
    c->parameters = {{"WeaponType", engine::AnimatorParameterType::Int}};
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.states.push_back({});
    layer.states.back().name = "Idle";
    c->layers.push_back(layer);
    auto* animator = model.AddComponent<engine::Animator>();
    animator->SetController(c);
    auto* events = model.AddComponent<PlayerStandaloneAnimationEvents>();
    // The arrays are indexed from 0 while WeaponType counts from 1, so type 1 shows index 0; the
    // checks below subtract 1 for that reason.
    for (int i = 0; i < 3; ++i) {
        events->AllWeapons[std::size_t(i)] = &e.CreateGameObject(engine::Str("Plain", i), &model.transform());
        events->AllFireWeapons[std::size_t(i)] = &e.CreateGameObject(engine::Str("Fire", i), &model.transform());
    }
    auto& fire = e.CreateGameObject("Fire", &model.transform());
    events->CharacterFireEffects = fire.AddComponent<engine::MeshEffectUpdater>();
    e.RunFrames(2);
    // The fire effect is on at the start and switches itself off within about two seconds, before
    // a weapon has been equipped.
    EXPECT_TRUE(fire.activeSelf());
    e.RunSeconds(2.1);
    EXPECT_FALSE(fire.activeSelf());

    auto shown = [&](bool fireSet, int index) {
        const auto& set = fireSet ? events->AllFireWeapons : events->AllWeapons;
        return set[std::size_t(index)]->activeSelf();
    };
    const int expected[] = {1, 2, 3, 1, 2, 3, 1};
    // The look flips each time the type wraps from 3 to 1: steps 0 to 2 are plain, 3 to 5 have
    // fire, and step 6 is plain again. isImmortal carries this choice.
    bool fireLook[] = {false, false, false, true, true, true, false};
    for (int step = 0; step < 7; ++step) {
        events->EquipWeapon();
        EXPECT_EQ(animator->GetInteger("WeaponType"), expected[step]) << step;
        EXPECT_EQ(events->isImmortal, fireLook[step]) << step;
        EXPECT_TRUE(shown(fireLook[step], expected[step] - 1)) << step;
        // The same weapon in the other set must be hidden, or the plain and the fire version would
        // show at once.
        EXPECT_FALSE(shown(!fireLook[step], expected[step] - 1)) << step;
    }
    EXPECT_TRUE(fire.activeSelf() || !events->isImmortal);
}
