/*
 * Throws the player's items and follows them to their end: the bomb and the befriender, which fly
 * and share the same homing, and the smoke and paralytic bombs, which leave a cloud. The automatic
 * lock is off, so a test decides what the item is aimed at by setting AutoLockOn::currentEnemy
 * before the throw and clearing it afterwards. Without a lock the item looks for a target by
 * itself. Time is advanced in small amounts around the expected moment, so many of the numbers
 * depend on each other.
 */
#include <gtest/gtest.h>

#include <functional>

#include "enemies/WolfAI.h"
#include "platform/controller/ObjectDamage.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/FlyingBefriender.h"
#include "player/FlyingBomb.h"
#include "player/ItemsFixture.h"

using namespace items_testing;

namespace {

class ThrownItemsTest : public Items {
protected:
    void SetUp() override {
        EnterWithItems();
        // With the lock on, dummies placed ahead could be locked by themselves, and the tests of
        // the item's own search would no longer show that search.
        autoLockOn->DisableAutoLockOn();
    }
    // The item of the throw just made, after its first frame.
    template <class Item>
    Item& Thrown(const char* name) {
        engine::GameObject* root = Spawned(name);
        EXPECT_NE(root, nullptr);
        // The component can sit below the root object, so it is searched for downwards. Tests that
        // follow the flight therefore take the root's position and not the item's.
        auto& item = *root->GetComponentInChildren<Item>(true);
        // The first search for a target happens in this frame, so the tests count their half
        // seconds from here.
        Frames(1);
        return item;
    }
    FlyingBomb& ThrowBomb() {
        events->ThrowFlyingBomb();
        return Thrown<FlyingBomb>("FlyingBomb(Clone)");
    }
    FlyingBefriender& ThrowBefriender() {
        events->ThrowFlyingBefriender();
        return Thrown<FlyingBefriender>("FlyingBefriender(Clone)");
    }
    static float Lost(engine::GameObject& dummy) {
        const auto& health = HealthOf(dummy);
        return float(health.maxHealth()) - health.currentHealth();
    }
    // How often the event is raised from now on.
    static std::shared_ptr<int> Counter(engine::GameObject& dummy, engine::Event<>& event) {
        // The handler holds its own share of the counter, so the number stays valid whether the
        // test or the event lets go first.
        auto count = std::make_shared<int>(0);
        event.Add(&Preferences(dummy), std::function<void()>([count] { ++*count; }));
        return count;
    }
};

// ---- homing -------------------------------------------------------------------------------------------------

TEST_F(ThrownItemsTest, ABombThrownAtTheLockedEnemyHomesInWithoutTheAgentAndExplodesOnIt) {
    ASSERT_EQ(Key("AttackPower"), 10);
    // The arguments are metres ahead and metres to the side. The two dummies stand about 1.8 m
    // apart, near enough for one blast to reach both.
    engine::GameObject& target = DummyAhead(6, 3);
    engine::GameObject& beside = DummyAhead(7, 4.5f);
    target.AddComponent<WolfAI>();
    AutoLockOn::currentEnemy = &target;
    FlyingBomb& bomb = ThrowBomb();
    // The reference turns false once the object is destroyed, which the plain reference to the
    // bomb cannot show.
    engine::Ref<engine::GameObject> root = &bomb.transform().root().gameObject();
    EXPECT_EQ(bomb.flight.Target.get(), &target);
    EXPECT_FLOAT_EQ(bomb.flight.CenterPoint, 1.5f) << "the lock's aim, even on a wolf";
    EXPECT_FALSE(bomb.flight.navMesh->enabled());
    // The damage collider stays off in flight, so the bomb hurts nobody before it explodes.
    EXPECT_FALSE(bomb.damageCollider->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bomb.damageCollider->damage.damageValue, 70) << "2 x 10 + 50, the creation bonus replaced";
    // The flight keeps the target it got at the throw and no longer needs the lock.
    AutoLockOn::currentEnemy.reset();

    // The loop stops in the frame of the explosion, so that the times below count from it. 600
    // frames are 10 s, the longest an item flies.
    for (int frame = 0; frame < 600 && !bomb.bombExploded; ++frame) Frames(1);
    ASSERT_TRUE(bomb.bombExploded);
    Frames(3);
    EXPECT_FLOAT_EQ(Lost(target), float(HealthOf(target).maxHealth())) << "a flying bomb kills a wolf outright";
    EXPECT_FLOAT_EQ(Lost(beside), 70) << "the blast reaches the enemy beside";
    EXPECT_EQ(Count("FlyingBombExplosionEffects(Clone)"), 1);
    // Three frames and 0.9 s make 0.95 s after the explosion, with the object still there. At 1.1
    // s it must be gone, so it is removed after about one second.
    RunSeconds(0.9);
    EXPECT_TRUE(root);
    RunSeconds(0.15);
    EXPECT_FALSE(root);
}

TEST_F(ThrownItemsTest, WithoutALockItLooksEveryHalfSecondWithin20MetresAnd60Degrees) {
    DummyAhead(25);     // too far
    // At 13 m this one is well within range, so only the angle rules it out.
    DummyAhead(5, -12); // 67 degrees off
    FlyingBefriender& befriender = ThrowBefriender();
    RunSeconds(0.1);
    EXPECT_FALSE(befriender.flight.Target);
    // The wolf appears after the first look, about 13.4 m away and 27 degrees off. By the first
    // check 0.46 s have passed since that look, by the second 0.52 s.
    engine::GameObject& wolf = DummyAhead(12, 6);
    wolf.AddComponent<WolfAI>();
    RunSeconds(0.36);
    EXPECT_FALSE(befriender.flight.Target) << "the next look comes 0.5 s after the first";
    RunSeconds(0.06);
    EXPECT_EQ(befriender.flight.Target.get(), &wolf);
    // A wolf found by the search is aimed at lower than other enemies, which get 1. A target taken
    // from the lock gets 1.5 instead.
    EXPECT_FLOAT_EQ(befriender.flight.CenterPoint, 0.4f);
    EXPECT_TRUE(befriender.flight.navMesh->enabled());
}

TEST_F(ThrownItemsTest, ATargetThatDiesIsDroppedAndTheNextIsFoundAimingOneMetreUp) {
    // The first dummy is straight ahead at 15 m, the second about 15.8 m away, so the first is
    // taken as long as it lives.
    engine::GameObject& first = DummyAhead(15);
    engine::GameObject& second = DummyAhead(15, 5);
    FlyingBomb& bomb = ThrowBomb();
    RunSeconds(0.1);
    ASSERT_EQ(bomb.flight.Target.get(), &first);
    HealthOf(first).ChangeHealth(0);
    // Together with the 0.1 s before, this passes the next look, half a second after the first.
    RunSeconds(0.5);
    EXPECT_EQ(bomb.flight.Target.get(), &second);
    EXPECT_FLOAT_EQ(bomb.flight.CenterPoint, 1);
}

TEST_F(ThrownItemsTest, WithNothingToFindItFliesStraightOnAndIsRemovedAfter10Seconds) {
    FlyingBomb& bomb = ThrowBomb();
    engine::Ref<engine::GameObject> root = &bomb.transform().root().gameObject();
    RunSeconds(2);
    EXPECT_NEAR(root->transform().position().x, kHere.x, 1e-3);
    // Six metres in 2 s means a speed of 3 m/s, on which the distances and times of the tests
    // below rest.
    EXPECT_NEAR(root->transform().position().z, kHere.z + 6, 0.2);
    EXPECT_NEAR(bomb.transform().localPosition().y, 1.2f, 1e-4) << "floating on its curve";
    // The item has now flown for about 9.97 s and still exists; 0.1 s later the 10 s are over. No
    // explosion effects may appear, as running out of time is not a hit.
    RunSeconds(7.95);
    EXPECT_TRUE(root);
    RunSeconds(0.1);
    EXPECT_FALSE(root);
    EXPECT_EQ(Count("FlyingBombExplosionEffects(Clone)"), 0);
}

TEST_F(ThrownItemsTest, GroundWithin2MetresBelowLiftsTheItemToAMetreAboveIt) {
    engine::GameObject& ground = Object("Ground");
    ground.transform().SetPosition(kHere + Vector3{0, -1.5f, 10});
    // The box is 2 m high around -1.5, so its top is at -0.5, and a metre above that is 0.5. It
    // begins 6 m ahead: after 0.5 s the bomb is at 1.5 m, after 2.5 s at 7.5 m and over it.
    ground.AddComponent<engine::BoxCollider>()->size = {4, 2, 8};
    FlyingBomb& bomb = ThrowBomb();
    engine::Ref<engine::GameObject> root = &bomb.transform().root().gameObject();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(root->transform().position().y, 0) << "no ground under the root yet";
    RunSeconds(2);
    ASSERT_FALSE(bomb.bombExploded);
    EXPECT_NEAR(root->transform().position().y, 0.5f, 1e-4);
}

TEST_F(ThrownItemsTest, TheBombExplodesOnAWall) {
    engine::GameObject& wall = Object("Wall");
    wall.transform().SetPosition(kHere + Vector3{0, 1.5f, 5});
    // The near face is 4.5 m ahead, which the bomb reaches after about 1.5 s of the 2 s given.
    wall.AddComponent<engine::BoxCollider>()->size = {6, 3, 1};
    FlyingBomb& bomb = ThrowBomb();
    RunSeconds(2);
    EXPECT_TRUE(bomb.bombExploded);
}

TEST_F(ThrownItemsTest, TheBefrienderBefriendsOnlyItsTargetAndIsSpentOnAnything) {
    engine::GameObject& target = DummyAhead(5);
    const auto befriended = Counter(target, Preferences(target).OnBefriended);
    AutoLockOn::currentEnemy = &target;
    FlyingBefriender& befriender = ThrowBefriender();
    engine::Ref<engine::GameObject> root = &befriender.transform().root().gameObject();
    AutoLockOn::currentEnemy.reset();
    RunSeconds(3);
    EXPECT_EQ(*befriended, 1);
    EXPECT_FALSE(root);
    EXPECT_EQ(Count("FlyingBefrienderEffects(Clone)"), 1);

    // Another dummy in the way takes the befriender: neither becomes a companion.
    engine::GameObject& far = DummyAhead(12);
    engine::GameObject& between = DummyAhead(6);
    const auto farBefriended = Counter(far, Preferences(far).OnBefriended);
    const auto betweenBefriended = Counter(between, Preferences(between).OnBefriended);
    // The first target stands 5 m ahead and would stop the second befriender before it got to the
    // dummy in between.
    engine::Destroy(&target);
    Frames(1);
    AutoLockOn::currentEnemy = &far;
    FlyingBefriender& second = ThrowBefriender();
    root = &second.transform().root().gameObject();
    AutoLockOn::currentEnemy.reset();
    // The dummy at 6 m is met after about 2 s. The locked one behind it is never reached, and the
    // one that was hit is not the target, so neither event may be raised.
    RunSeconds(4);
    EXPECT_FALSE(root);
    EXPECT_EQ(*farBefriended, 0);
    EXPECT_EQ(*betweenBefriended, 0);
}

TEST_F(ThrownItemsTest, AFriendIsNoTargetOfTheBefriender) {
    engine::GameObject& friendly = DummyAhead(10);
    friendly.SetTag("CompanionAI");
    friendly.SetLayer(engine::Layers::CompanionAI);
    AutoLockOn::currentEnemy = &friendly;
    FlyingBefriender& befriender = ThrowBefriender();
    AutoLockOn::currentEnemy.reset();
    // The first look, in the throw's first frame, lets the companion go and finds nobody else.
    EXPECT_FALSE(befriender.flight.Target);
    // Long enough for two more looks, which must not take the companion up again.
    RunSeconds(1);
    EXPECT_FALSE(befriender.flight.Target);
}

// ---- clouds -------------------------------------------------------------------------------------------------

TEST_F(ThrownItemsTest, EachCloudReachesEveryEnemyEnteringItOnce) {
    for (const bool smoke : {true, false}) {
        SCOPED_TRACE(smoke ? "smoke" : "paralytic");
        engine::GameObject& inside = DummyAhead(2);
        engine::GameObject& outside = DummyAhead(9);
        // The return type is written out because a deduced one would be a copy of the event, and a
        // handler added to a copy would never be called.
        const auto eventOf = [smoke](engine::GameObject& dummy) -> engine::Event<>& {
            return smoke ? Preferences(dummy).OnSmoked : Preferences(dummy).OnParalyzed;
        };
        const auto insideCalls = Counter(inside, eventOf(inside));
        const auto outsideCalls = Counter(outside, eventOf(outside));
        if (smoke) events->ThrowSmokeBomb();
        else events->ThrowParalyticBomb();
        RunSeconds(0.5);
        EXPECT_EQ(*insideCalls, 1);
        EXPECT_EQ(*outsideCalls, 0);
        // Moves the second dummy into a cloud that already exists. It must be reached on entering,
        // while the first, which has stood inside all the time, must not be reached again.
        outside.transform().SetPosition(kHere + Vector3{0, 0, 3});
        RunSeconds(0.5);
        EXPECT_EQ(*insideCalls, 1);
        EXPECT_EQ(*outsideCalls, 1);
        // Gives the cloud time to fade, and then the dummies are removed, so that the second round
        // starts on an empty field.
        RunSeconds(6);
        engine::Destroy(&inside);
        engine::Destroy(&outside);
        Frames(1);
    }
}

TEST_F(ThrownItemsTest, TheSmokeBombLetsTheLockGo) {
    engine::GameObject& dummy = DummyAhead(2);
    // SetUp switched the lock off, so it has to be on again before it can be taken.
    autoLockOn->EnableAutoLockOn();
    LockOnto(dummy);
    ASSERT_EQ(AutoLockOn::currentEnemy.get(), &dummy);
    events->ThrowSmokeBomb();
    // No frame runs after the throw, so the lock must be released by the throw itself and not by
    // the cloud.
    EXPECT_FALSE(AutoLockOn::currentEnemy);
}

}  // namespace
