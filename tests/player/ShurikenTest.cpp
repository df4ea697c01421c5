/*
 * Throws shuriken through the player's own event and follows each one from the hand to its end. A
 * throw picks its target once it starts: the locked enemy, or else a live one within the cone
 * ahead. It then flies until it meets an enemy or a wall or its time runs out, and the type used
 * decides the damage and what happens on a hit. The fixture turns automatic locking off, so a test
 * controls the target by its placement of dummies. As a thrown object can vanish in any frame,
 * tests hold it by an engine::Ref and check that before using the component pointer.
 */
#include <gtest/gtest.h>

#include "enemies/FieryDemonHunter.h"
#include "platform/controller/ObjectDamage.h"
#include "player/ItemsFixture.h"
#include "player/Shuriken.h"

using namespace items_testing;

namespace {

class ShurikenTest : public Items {
protected:
    void SetUp() override {
        EnterWithItems();
        // Nothing locks by itself: each test locks by hand where it wants a lock.
        autoLockOn->DisableAutoLockOn();
    }
    // The shuriken of this throw (the newest one) a frame after it left the hand; null once it is gone.
    ::Shuriken* Throw(Item used = Item::Shuriken) {
        // The event carries no type, so the type has to be set before it is raised.
        abilities->lastUsedAbility = used;
        events->ThrowShuriken();
        ::Shuriken* newest = nullptr;
        // Shuriken that already hit, or are about to be destroyed, may still exist from earlier
        // throws and are skipped. Of the rest, the last one visited is kept.
        engine->ForEachObject([&](engine::GameObject& o) {
            if (auto* s = o.GetComponent<::Shuriken>(); s && !s->targetGotHit && !o.IsDestroyRequested()) newest = s;
        });
        if (!newest) return nullptr;
        // The coming frame may destroy the object, for example on contact at the hand. The Ref
        // then turns null, where the raw pointer would dangle.
        engine::Ref<engine::GameObject> thrown = &newest->gameObject();
        Frames(1);
        return thrown ? thrown->GetComponent<::Shuriken>() : nullptr;
    }
    engine::GameObject& Wall(float metres) {
        engine::GameObject& wall = Object("Wall");
        // The centre is 1.5 m up and the box 3 m high, so the wall reaches from the ground to 3 m.
        // It is 1 m thick, so Wall(6) has its near face 5.5 m ahead.
        wall.transform().SetPosition(kHere + Vector3{0, 1.5f, metres});
        wall.AddComponent<engine::BoxCollider>()->size = {6, 3, 1};
        return wall;
    }
    // Measures against the maximum, so the result is the damage dealt only for a dummy that
    // started at full health.
    static float Lost(engine::GameObject& dummy) {
        const auto& health = HealthOf(dummy);
        return float(health.maxHealth()) - health.currentHealth();
    }
};

TEST_F(ShurikenTest, ItAimsAtTheLockedEnemyElseAtTheFirstLiveEnemyWithin40DegreesAhead) {
    engine::GameObject& aside = DummyAhead(3, 6);  // 63 degrees off the player's facing
    // At 63 degrees the enemy is outside the cone, so only the lock can make it the target.
    AutoLockOn::currentEnemy = &aside;
    ::Shuriken* locked = Throw();
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->Target.get(), &aside);
    AutoLockOn::currentEnemy.reset();
    Frames(30);

    engine::GameObject& dead = DummyAhead(8);
    DummyAhead(10, 10);  // 45 degrees off
    DummyAhead(-6);      // behind
    engine::GameObject& ahead = DummyAhead(20, 10);  // 27 degrees off
    Frames(1);
    // The dead dummy stands straight ahead and closest, so it would be chosen if only place
    // mattered. The remaining ones are at 45 degrees, behind, and at 27 degrees; the last is the
    // only live one in the cone.
    HealthOf(dead).ChangeHealth(0);
    ::Shuriken* searching = Throw();
    ASSERT_TRUE(searching);
    EXPECT_EQ(searching->Target.get(), &ahead);
}

TEST_F(ShurikenTest, WithNothingAheadItFliesStraightOnAndIsGoneAfter5Seconds) {
    DummyAhead(-10);
    ::Shuriken* shuriken = Throw();
    ASSERT_TRUE(shuriken);
    engine::Ref<engine::GameObject> thrown = &shuriken->gameObject();
    EXPECT_FALSE(shuriken->Target);
    RunSeconds(1);
    const Vector3 at = thrown->transform().position();
    EXPECT_NEAR(at.x, kHere.x, 1e-3);
    EXPECT_GT(at.z, kHere.z + 5);
    // The two waits add up to 4.95 s, just short of the limit, and the next 0.07 s carries the
    // flight past 5 s. The single frame run inside Throw counts towards the flight too.
    RunSeconds(3.95);
    EXPECT_TRUE(thrown);
    RunSeconds(0.07);
    EXPECT_FALSE(thrown);
}

TEST_F(ShurikenTest, AWallEndsItAtOnceWithItsHitEffect) {
    Wall(6);
    ::Shuriken* shuriken = Throw();
    ASSERT_TRUE(shuriken) << "the wall is ahead, not at the hand";
    engine::Ref<engine::GameObject> thrown = &shuriken->gameObject();
    RunSeconds(1);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(Count("ShurikenHitEffects(Clone)"), 1);
}

// Thrown over a ground slab at an enemy standing on it: the ground under the thrower's feet is no contact, and the
// shuriken flies on to stick in the enemy.
TEST_F(ShurikenTest, OverAStaticGroundItLeavesTheHandAndHitsTheEnemyAhead) {
    engine::GameObject& ground = Object("Ground");
    // A slab 1 m high centred half a metre down has its top exactly at foot height. It runs from
    // 10 m behind the player to 20 m ahead, under both thrower and enemy.
    ground.transform().SetPosition(kHere + Vector3{0, -0.5f, 5});
    ground.AddComponent<engine::BoxCollider>()->size = {20, 1, 30};
    engine::GameObject& dummy = DummyAhead(6);
    ::Shuriken* shuriken = Throw();
    ASSERT_TRUE(shuriken) << "the ground at the thrower's feet ended it";
    EXPECT_FALSE(shuriken->targetGotHit);
    engine::Ref<engine::GameObject> thrown = &shuriken->gameObject();
    // Stops at the first hit or after 120 frames. The Ref is tested before the component is read,
    // as the component goes with its object.
    for (int frame = 0; frame < 120 && thrown && !shuriken->targetGotHit; ++frame) Frames(1);
    ASSERT_TRUE(thrown) << "it met the ground, not the enemy";
    EXPECT_EQ(thrown->transform().parent(), dummy.transform().Find("Hips/Spine/Chest"));
    EXPECT_FLOAT_EQ(Lost(dummy), 20);
}

TEST_F(ShurikenTest, ItSticksInTheEnemysChestDealsItsOwnDamageAndGoesWhenTheEnemyDies) {
    ASSERT_EQ(Key("AttackPower"), 10);
    engine::GameObject& dummy = DummyAhead(6);
    ::Shuriken* shuriken = Throw();
    ASSERT_TRUE(shuriken);
    engine::Ref<engine::GameObject> thrown = &shuriken->gameObject();
    EXPECT_FLOAT_EQ(shuriken->damageComponent->damage.damageValue, 20) << "the creation bonus is replaced";
    RunSeconds(1);
    ASSERT_TRUE(thrown);
    EXPECT_TRUE(shuriken->targetGotHit);
    EXPECT_EQ(thrown->transform().parent(), dummy.transform().Find("Hips/Spine/Chest"));
    // The position is local to the chest bone, so the shuriken keeps this place on the body while
    // the enemy moves.
    const Vector3 local = thrown->transform().localPosition();
    EXPECT_NEAR(local.x, -0.038f, 1e-4);
    EXPECT_NEAR(local.y, -0.19f, 1e-4);
    EXPECT_NEAR(local.z, -0.016f, 1e-4);
    EXPECT_FLOAT_EQ(Lost(dummy), 20);
    EXPECT_FALSE(PlayerEvents::isLerpingToEnemy) << "only the leaping shuriken takes the player along";

    HealthOf(dummy).ChangeHealth(0);
    Frames(1);
    EXPECT_FALSE(thrown);
}

struct DamageCase {
    Item used;
    float damage;
};

TEST_F(ShurikenTest, EachTypeDealsItsBasePower) {
    for (const DamageCase& c : {DamageCase{Item::Shuriken, 20}, DamageCase{Item::LeapingShuriken, 35},
                                DamageCase{Item::ExpandingShuriken, 50}}) {
        SCOPED_TRACE(Abilities::Name(c.used));
        engine::GameObject& dummy = DummyAhead(6);
        ASSERT_TRUE(Throw(c.used));
        RunSeconds(0.7);
        EXPECT_FLOAT_EQ(Lost(dummy), c.damage);
        // Clears the spot for the next type, whose dummy is placed at the same distance; the wait
        // lets what is left of this throw run out.
        engine::Destroy(&dummy);
        RunSeconds(3);
    }
}

TEST_F(ShurikenTest, TheLeapingShurikenTakesThePlayerToTheEnemyItHits) {
    DummyAhead(6);
    ASSERT_TRUE(Throw(Item::LeapingShuriken));
    RunSeconds(0.7);
    EXPECT_TRUE(PlayerEvents::isLerpingToEnemy);
}

TEST_F(ShurikenTest, TheExpandingBladePullsTheEnemiesInTheOpenFartherThan3Metres) {
    engine::GameObject& struck = DummyAhead(6);
    // This dummy is about 2.5 m from the struck one (2 m ahead, 1.5 m aside), inside the 3 m
    // within which nobody is pulled.
    engine::GameObject& near = DummyAhead(8, 1.5f);
    engine::GameObject& open = DummyAhead(6, 10);
    engine::GameObject& covered = DummyAhead(6, -10);
    engine::GameObject& cover = Object("Cover");
    // Halfway between the struck dummy and the covered one, 10 m to the side, so the box blocks
    // the straight line between them.
    cover.transform().SetPosition(kHere + Vector3{-5, 1.5f, 6});
    cover.AddComponent<engine::BoxCollider>()->size = {1, 3, 3};
    engine::GameObject& demon = DummyAhead(14, 6);
    // This dummy is 10 m from the struck one, as far as the open one, and has nothing in between.
    // It stays put because of this component.
    demon.AddComponent<FieryDemonHunter>();
    const Vector3 nearAt = near.transform().position();
    const Vector3 coveredAt = covered.transform().position();
    const Vector3 demonAt = demon.transform().position();

    ::Shuriken* shuriken = Throw(Item::ExpandingShuriken);
    ASSERT_TRUE(shuriken);
    engine::Ref<engine::GameObject> thrown = &shuriken->gameObject();
    for (int frame = 0; frame < 120 && thrown && !shuriken->targetGotHit; ++frame) Frames(1);
    ASSERT_TRUE(thrown);
    ASSERT_TRUE(shuriken->targetGotHit);
    EXPECT_EQ(thrown->transform().parent(), nullptr) << "the blade does not stick";
    // Taken at the moment of the hit, as the pulled enemy is expected to arrive at this point on
    // the ground.
    const Vector3 centre = thrown->transform().position();
    RunSeconds(0.55);
    EXPECT_NEAR(open.transform().position().x, centre.x, 1e-3);
    EXPECT_NEAR(open.transform().position().z, centre.z, 1e-3);
    EXPECT_FLOAT_EQ(open.transform().position().y, 0);
    // The three stay for different reasons: too near, behind cover, and a demon hunter.
    for (const auto& [dummy, at] : {std::pair{&near, nearAt}, {&covered, coveredAt}, {&demon, demonAt}})
        EXPECT_FLOAT_EQ(Vector3::Distance(dummy->transform().position(), at), 0) << dummy->name();
    EXPECT_GT(Lost(struck), 0);
    EXPECT_FLOAT_EQ(thrown->transform().localScale().x, 7);
    EXPECT_FLOAT_EQ(thrown->transform().localScale().y, 3);
    // This makes 2.45 s since the hit, just before the end, and the last wait goes to 2.6 s, just
    // past it.
    RunSeconds(1.9);
    EXPECT_TRUE(thrown);
    RunSeconds(0.15);
    EXPECT_FALSE(thrown) << "grown, held and shrunk in 2.5 s";
}

}  // namespace
