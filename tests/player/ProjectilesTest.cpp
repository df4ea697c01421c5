/*
 * Checks bullets, mana orbs and the removal of objects nobody sees, inside a running fight level.
 * The tests call Enter, spawn the templates directly instead of firing a gun or defeating an enemy
 * for an orb, advance the game and read health, mana or the number of effect objects. Bullets and
 * orbs destroy themselves, so a test holds an engine::Ref, which turns false once its object is
 * gone, where a plain reference would dangle. A spawned object needs a frame for its own start
 * before its damage or target can be read.
 */
#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "player/Bullet.h"
#include "player/ManaBall.h"
#include "player/CombatFixture.h"
#include "world/DestroyOnInvisible.h"

using combat_testing::Fight;
using engine::Vector3;

namespace {

class Projectiles : public Fight {
protected:
    int Count(std::string_view name) {
        int n = 0;
        // An object whose destruction was requested can still be listed, so it is left out of the
        // count. Names must match in full: spawned effects are looked up with their "(Clone)"
        // ending.
        engine->ForEachObject([&](engine::GameObject& o) { n += o.name() == name && !o.IsDestroyRequested(); });
        return n;
    }
    engine::GameObject& Shoot(const engine::Template& bullet, Vector3 from = {0, 1.5f, 0.5f}) {
        return *engine->Instantiate(bullet, from, engine::Quaternion::Identity());
    }
    // The box is centred on z and 2 deep, so its near face lies 1 m before z: Wall(12) is met at
    // 11. It reaches from the ground to a height of 3 and from -3 to 3 sideways.
    engine::GameObject& Wall(float z) {
        engine::GameObject& wall = Object("Wall");
        wall.transform().SetPosition({0, 1.5f, z});
        wall.AddComponent<engine::BoxCollider>()->size = {6, 3, 2};
        return wall;
    }
    engine::GameObject& Orb(Vector3 at) { return *engine->Instantiate(templates::ManaBall(), at, engine::Quaternion::Identity()); }
    static ManaBall& Ball(engine::GameObject& orb) { return *orb.GetComponent<ManaBall>(); }
};

}  // namespace

// ---- bullets ---------------------------------------------------------------------------------------------------------

TEST_F(Projectiles, TheBulletsDamageIsTheTableAtTheStoredAttackPower) {
    Enter();
    // The 40, 60 and 200 expected below belong to an attack power of 10, so another starting value
    // stops the test here instead of failing at each damage check.
    ASSERT_EQ(engine::Prefs::GetInt("AttackPower"), 10);
    // Thirty metres up and 5 m apart, so that the bullets meet nothing before their damage is
    // read.
    engine::GameObject& common = Shoot(templates::CommonBulletPrefab(), {0, 30, 0});
    engine::GameObject& silver = Shoot(templates::SilverBulletPrefab(), {5, 30, 0});
    engine::GameObject& beast = Shoot(templates::BeastBulletPrefab(), {-5, 30, 0});
    // At creation the hit boxes carry the creation bonus; the bullet's own start replaces it.
    EXPECT_FLOAT_EQ(common.GetComponent<engine::HitBox>()->damage.damageValue, 10);
    Frames(1);
    EXPECT_FLOAT_EQ(common.GetComponent<engine::HitBox>()->damage.damageValue, 40);
    EXPECT_FLOAT_EQ(silver.GetComponent<engine::HitBox>()->damage.damageValue, 60);
    // The beast bullet deals its damage through the blast, its first child, so the hit box is
    // taken from there and not from the bullet.
    auto* blast = beast.transform().GetChild(0)->gameObject().GetComponent<engine::HitBox>();
    EXPECT_FLOAT_EQ(blast->damage.damageValue, 200);
    EXPECT_EQ(common.GetComponent<engine::HitBox>()->damage.damageType, "GunAttack");
    EXPECT_EQ(silver.GetComponent<engine::HitBox>()->damage.damageType, "SilverGunAttack");
    EXPECT_EQ(common.GetComponent<engine::HitBox>()->senderParent.get(), &player->transform());
    EXPECT_EQ(blast->senderParent.get(), &player->transform());
}

TEST_F(Projectiles, ACommonBulletPassesThroughTwoEnemiesAndStopsAtTheWall) {
    Enter();
    // The level's jar and crate stand in this line of fire; the wall is the one obstacle here.
    for (const char* breakable : {"BreakableJar", "StrongBreakableCrate"})
        if (engine::GameObject* object = engine->Find(breakable)) engine::Destroy(object);
    engine::GameObject& near = Dummy({0, 0, 5});
    engine::GameObject& far = Dummy({0, 0, 8});
    Wall(12);
    Frames(1);
    // Nothing locked: the gun aims at the last enemy in view ahead.
    autoLockOn->DisableAutoLockOn();
    // One figure serves both dummies, since the same helper builds them alike.
    const float full = HealthOf(near).currentHealth();
    engine::GameObject& bullet = Shoot(templates::CommonBulletPrefab());
    engine::Ref<engine::GameObject> alive = &bullet;
    Frames(1);
    EXPECT_EQ(bullet.GetComponent<Bullet>()->Target.get(), &far);
    // Time enough for the 10.5 m from the muzzle at z = 0.5 to the wall's face at z = 11. Each
    // enemy must then have lost exactly 40; a bullet that hit twice while passing through would
    // have taken 80.
    RunSeconds(0.8);
    EXPECT_FLOAT_EQ(full - HealthOf(near).currentHealth(), 40);
    EXPECT_FLOAT_EQ(full - HealthOf(far).currentHealth(), 40);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Count("BulletHitEffects(Clone)"), 1);
}

TEST_F(Projectiles, ABulletFliesAtTheLockedEnemy) {
    Enter();
    engine::GameObject& aside = Dummy({2, 0, 2.5f});
    // A second enemy almost straight ahead gives the bullet another target to choose, so the test
    // shows that the lock takes precedence.
    Dummy({-0.5f, 0, 9});
    Frames(3);
    ASSERT_EQ(AutoLockOn::currentEnemy.get(), &aside);
    engine::GameObject& bullet = Shoot(templates::SilverBulletPrefab());
    Frames(1);
    EXPECT_EQ(bullet.GetComponent<Bullet>()->Target.get(), &aside);
    const Vector3 heading = bullet.transform().forward();
    // From (0, 0.5) to the locked enemy at (2, 2.5) the way is 2 m sideways and 2 m ahead, which
    // makes x about 0.7. A shot at the other dummy, at x = -0.5, would have a negative x.
    EXPECT_GT(heading.x, 0.5f);
}

TEST_F(Projectiles, TheBeastBulletExplodesOnTheFirstEnemyAndOnAWall) {
    Enter();
    autoLockOn->DisableAutoLockOn();
    engine::GameObject& first = Dummy({0, 0, 5});
    engine::GameObject& behind = Dummy({1.5f, 0, 6.5f});
    Frames(1);
    const float full = HealthOf(first).currentHealth();
    engine::Ref<engine::GameObject> bullet = &Shoot(templates::BeastBulletPrefab());
    RunSeconds(0.6);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(Count("BeastBulletExplosion(Clone)"), 1);
    EXPECT_FLOAT_EQ(full - HealthOf(first).currentHealth(), 146);  // 200 of 146: dead
    // This dummy stands 1.5 m aside and 1.5 m behind the first, about 2.1 m from it, and is killed
    // by the same blast.
    EXPECT_FLOAT_EQ(full - HealthOf(behind).currentHealth(), 146);
    RunSeconds(1.1);
    EXPECT_EQ(Count("Explosion"), 0);  // the blast's hit box is gone again

    Wall(4);
    engine::Ref<engine::GameObject> second = &Shoot(templates::BeastBulletPrefab(), {-3, 1.5f, 0.5f});
    RunSeconds(0.3);
    EXPECT_FALSE(second);
    // The count was 0 before this shot, so the one found here is the wall's. It is read after 0.3
    // s because a blast does not last: the first was gone by the check 1.1 s later.
    EXPECT_EQ(Count("Explosion"), 1);
}

TEST_F(Projectiles, ABulletShotIntoTheSkyGoesAfterFiveSeconds) {
    Enter();
    autoLockOn->DisableAutoLockOn();
    // Fifty metres up there is nothing to hit, so its age alone ends the bullet: still there at
    // 4.9 s, gone at 5.05 s.
    engine::GameObject& bullet = Shoot(templates::CommonBulletPrefab(), {0, 50, 0});
    engine::Ref<engine::GameObject> alive = &bullet;
    RunSeconds(4.9);
    EXPECT_TRUE(alive);
    RunSeconds(0.15);
    EXPECT_FALSE(alive);
}

TEST_F(Projectiles, APoisonBulletPoisonsThePlayerAndEnemyBulletsKeepTheirDamage) {
    Enter();
    engine::Template poison{"PoisonBullet", [](engine::GameObject& root) {
                                auto* sphere = root.AddComponent<engine::SphereCollider>();
                                sphere->radius = 0.2f;
                                sphere->isTrigger = true;
                                auto* box = root.AddComponent<engine::ObjectDamage>();
                                box->damage.damageValue = 7;
                                box->tags = {"Player", ""};
                                auto* bullet = root.AddComponent<Bullet>();
                                bullet->PoisonBullet = true;
                                bullet->BulletSpeed = 0.2f;
                            }};
    // The identity rotation points along +z, so a shot from z = -3 flies towards the player near
    // the origin.
    engine::GameObject& shot = *engine->Instantiate(poison, {0, 1, -3}, engine::Quaternion::Identity());
    engine::Ref<engine::GameObject> alive = &shot;
    Frames(1);
    // By this frame a player's bullet has had its damage replaced from the table; the 7 set in the
    // template must still be there.
    EXPECT_FLOAT_EQ(shot.GetComponent<engine::HitBox>()->damage.damageValue, 7);
    RunSeconds(1);
    EXPECT_FALSE(alive);
    // The poisoned state may still be blending in, in which case it is the next state and not the
    // current one.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Poisoned") ||
                animator->GetNextAnimatorStateInfo(0).IsName("Poisoned"));
    EXPECT_EQ(Count("PoisonGasVFX(Clone)"), 1);
}

// ---- mana orbs -----------------------------------------------------------------------------------------------------

TEST_F(Projectiles, AnOrbFarFromThePlayerVanishesAfterFiveSeconds) {
    Enter();
    // Six metres lie outside the 4 m within which an orb is collected, and no force is given, so
    // the orb stays until its lifetime ends. It still leaves its effect behind.
    engine::GameObject& orb = Orb({0, 1, 6});
    engine::Ref<engine::GameObject> alive = &orb;
    RunSeconds(4.95);
    EXPECT_TRUE(alive);
    RunSeconds(0.1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Count("ManaBallOnCollideVFX(Clone)"), 1);
}

TEST_F(Projectiles, AnOrbWithinFourMetresIsCollectedForOnePortionOfMana) {
    Enter();
    motor->currentStamina = 0;
    engine::GameObject& source = Object("Source");
    engine::GameObject& orb = Orb({0, 1, 3.9f});
    engine::Ref<engine::GameObject> alive = &orb;
    Ball(orb).GiveForce(source.transform(), {0, 0, 0}, false);
    RunSeconds(1);
    EXPECT_FALSE(alive);
    // Mana started at 0, so collecting the orb twice would show as two portions. The stored value
    // has to follow the motor's, or the gain would be lost with the level.
    EXPECT_FLOAT_EQ(motor->currentStamina, float(hub->StaminaPerHit));
    EXPECT_EQ(engine::Prefs::GetFloat("CurrentMana"), float(hub->StaminaPerHit));
}

TEST_F(Projectiles, AnOrbCannotBeCollectedInItsFirstFlightButIsOnceItHomesEvenTouching) {
    Enter();
    motor->currentStamina = 0;
    engine::GameObject& source = Object("Source");
    engine::GameObject& orb = Orb({0, 1, 0.2f});
    engine::Ref<engine::GameObject> alive = &orb;
    Ball(orb).GiveForce(source.transform(), {0, 0, 0}, false);
    // Held in place so that it stays inside the player through the free flight.
    orb.GetComponent<engine::Rigidbody>()->isKinematic = true;
    // The orb touches the player from the outset, so no fresh contact can announce it when homing
    // begins; a touch that already exists has to count. It is refused at 0.3 s and taken by 0.4 s,
    // so the free flight ends in between.
    RunSeconds(0.3);
    EXPECT_TRUE(alive);
    EXPECT_FLOAT_EQ(motor->currentStamina, 0);
    RunSeconds(0.1);
    EXPECT_FALSE(alive);
    EXPECT_FLOAT_EQ(motor->currentStamina, float(hub->StaminaPerHit));
}

TEST_F(Projectiles, AnOrbOnItsWayFollowsThePlayerWhereverItRuns) {
    Enter();
    engine::GameObject& source = Object("Source");
    engine::GameObject& orb = Orb({0, 1, 3.5f});
    engine::Ref<engine::GameObject> alive = &orb;
    Ball(orb).GiveForce(source.transform(), {0, 0, 0}, false);
    orb.GetComponent<engine::Rigidbody>()->isKinematic = true;  // it waits where it is for its magnetism
    RunSeconds(0.4);
    ASSERT_TRUE(alive);
    // Asserted before the player is moved: an orb not yet homing would simply be left out of
    // range, and the rest would test another case.
    ASSERT_TRUE(Ball(orb).GoingTowardsPlayer);
    // The player is carried far off at once: beyond the magnet's reach and past the orb's lifetime.
    player->transform().SetPosition({0, 0, -60});
    RunSeconds(2);
    EXPECT_TRUE(alive);
    RunSeconds(4);
    EXPECT_FALSE(alive);
    EXPECT_GT(motor->currentStamina, 0);
}

TEST_F(Projectiles, AnOrbSentStraightToThePlayerComesFromAfar) {
    Enter();
    motor->currentStamina = 0;
    engine::GameObject& source = Object("Source");
    // About 14 m from the player, far beyond the 4 m range. The true passed to GiveForce below is
    // what sends it to the player from there.
    engine::GameObject& orb = Orb({10, 1, 10});
    engine::Ref<engine::GameObject> alive = &orb;
    Ball(orb).GiveForce(source.transform(), Vector3::Up(), true);
    RunSeconds(2);
    EXPECT_FALSE(alive);
    EXPECT_GT(motor->currentStamina, 0);
}

TEST_F(Projectiles, GiveForcePushesTheOrbAwayFromItsSource) {
    Enter();
    engine::GameObject& source = Object("Source");
    source.transform().SetPosition({0, 1, 20});
    // Some 20 m from the player, so homing cannot mix into the velocity read below.
    engine::GameObject& orb = Orb({0, 1, 21});
    Ball(orb).GiveForce(source.transform(), Vector3::Right(), false);
    Frames(3);
    const Vector3 v = orb.GetComponent<engine::Rigidbody>()->velocity;
    // The push along the given direction, here +x, may be anything from 9 to 12, while the part
    // along z is fixed: the unrotated source faces +z, which gives -9.
    EXPECT_GE(v.x, 9);
    EXPECT_LE(v.x, 12);
    EXPECT_FLOAT_EQ(v.z, -9);  // back along the source's forward
}

// ---- removing the dead unseen --------------------------------------------------------------------------------------

TEST_F(Projectiles, ADeadEnemyGoesWhenUnseenAtTheEarliestThreeSecondsAfterItsDeath) {
    Enter();
    engine::GameObject& dummy = Dummy({0, 0, 6});
    Frames(2);
    engine::Ref<engine::GameObject> alive = &dummy;
    auto* body = Preferences(dummy).BodyRenderer->GetComponent<engine::Renderer>();
    // Visibility is forced so that the test does not depend on where the camera looks.
    body->ForceVisibility(true);
    Frames(1);
    HealthOf(dummy).ChangeHealth(0);
    RunSeconds(1);
    // Hidden one second after the death, the body has to stay. It is then shown again and hidden a
    // second time at a little over 1 + 2.1 = 3.1 s, past the three seconds, and now it goes.
    body->ForceVisibility(false);
    Frames(2);
    EXPECT_TRUE(alive);  // dead for a second only
    body->ForceVisibility(true);
    RunSeconds(2.1);
    body->ForceVisibility(false);
    Frames(2);
    EXPECT_FALSE(alive);
}

TEST_F(Projectiles, AnObjectWithoutAHealthyParentGoesAsSoonAsNobodySeesIt) {
    Enter();
    engine::GameObject& prop = Object("Prop");
    auto* renderer = prop.AddComponent<engine::Renderer>();
    prop.AddComponent<DestroyOnInvisible>();
    engine::Ref<engine::GameObject> alive = &prop;
    renderer->ForceVisibility(true);
    Frames(2);
    // shouldWork has to be set while the object is in view. Hiding it then removes it within two
    // frames, without the wait that a dead enemy gets.
    EXPECT_TRUE(prop.GetComponent<DestroyOnInvisible>()->shouldWork);
    renderer->ForceVisibility(false);
    Frames(2);
    EXPECT_FALSE(alive);
}
