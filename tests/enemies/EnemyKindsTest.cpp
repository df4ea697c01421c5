// The five kinds through the base they share: one detection routine (with each kind's rules), one death road.
#include <gtest/gtest.h>

#include <functional>

#include "enemies/KindsFixture.h"
#include "platform/physics/Collider.h"
#include "player/HUDController.h"

using enemy_testing::KindsTest;
using engine::Prefs;
using engine::Vector3;

namespace {

// The spawn function gets the running test as an argument, so the table captures nothing and one
// loop body serves enemies of different classes through EnemyBase.
struct KindCase {
    const char* name;
    std::function<EnemyBase&(KindsTest&, Vector3 at, float yaw)> spawn;
    // The view angle counts (the humanoids); plant and wolf see all round.
    bool viewAngle;
};

class EnemyKinds : public KindsTest {
protected:
    const std::vector<KindCase> kinds{
        {"melee", [](KindsTest& t, Vector3 at, float yaw) -> EnemyBase& { return t.Melee(at, yaw); }, true},
        {"gunman", [](KindsTest& t, Vector3 at, float yaw) -> EnemyBase& { return t.Gunman({}, at, yaw); }, true},
        {"demon", [](KindsTest& t, Vector3 at, float yaw) -> EnemyBase& { return t.Demon({}, at, yaw); }, true},
        {"plant", [](KindsTest& t, Vector3 at, float yaw) -> EnemyBase& { return t.Plant(at, yaw); }, false},
        {"wolf", [](KindsTest& t, Vector3 at, float yaw) -> EnemyBase& { return t.Wolf({}, at, yaw); }, false},
    };
    // Destruction is carried out after the request, not by it; without the extra frame the old
    // enemy could still stand in the level when the next is spawned.
    void Remove(EnemyBase& enemy) {
        engine::Destroy(&enemy.gameObject());
        Frames(1);
    }
};

}  // namespace

TEST_F(EnemyKinds, EveryKindFindsThePlayerByThePollAndItsOwnRules) {
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.name);
        {
            // 8 m ahead: the first poll takes the player.
            EnemyBase& enemy = kind.spawn(*this, {0, 0, 8}, 180);
            EXPECT_NEAR(SecondsUntilFound(enemy, 2), 0.5, 0.02);
            EXPECT_TRUE(PreferencesOf(enemy).PlayerDetected);
            Remove(enemy);
        }
        {
            // 8 m behind its back: only the kinds without a view angle see it.
            EnemyBase& enemy = kind.spawn(*this, {0, 0, 8}, 0);
            // A miss gives -1, so the comparison turns the result into found or not found and
            // matches it with the kind's rule. The 1.2 s cover the polls at 0.5 s and 1.0 s.
            EXPECT_EQ(SecondsUntilFound(enemy, 1.2) > 0, !kind.viewAngle);
            Remove(enemy);
        }
        {
            // Beyond the 15 m of the preferences, nobody.
            EnemyBase& enemy = kind.spawn(*this, {0, 0, 15.5f}, 180);
            EXPECT_LT(SecondsUntilFound(enemy, 1.2), 0);
            Remove(enemy);
        }
        {
            // A wall between them hides the player.
            auto& wall = Object("Wall");
            wall.transform().SetPosition({0, 1, 4});
            // Centred at z = 4 and 0.5 m thick, the box fills 3.75 to 4.25 between the player at 0
            // and the enemy at 8, and reaches from -1 to 3 m in height.
            wall.AddComponent<engine::BoxCollider>()->size = {6, 4, 0.5f};
            EnemyBase& enemy = kind.spawn(*this, {0, 0, 8}, 180);
            EXPECT_LT(SecondsUntilFound(enemy, 1.2), 0);
            Remove(enemy);
            // No frame is run for it here: the wall goes while the next kind's first frames run,
            // long before that enemy's poll at 0.5 s.
            engine::Destroy(&wall);
        }
    }
}

TEST_F(EnemyKinds, EveryKindDiesOnceByTheSameRoadPayingItsLevelAndDroppingItsLoot) {
    // Overrides the fixture's 0, with which a corpse would leave no loot.
    Prefs::SetInt("EnemyLootChances", 100);
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EnemyBase& enemy = kind.spawn(*this, {0, 0, 8}, 180);
        Found(enemy);
        ASSERT_EQ(enemy.Opponent.get(), player);
        EXPECT_TRUE(PlayerDetectSystem::isDetected);
        // Urami runs on from kind to kind, so the payment is measured as a difference. Both
        // factors are truncated before the product: 30 x 1 = 30, where truncating 30 x 1.06
        // afterwards would give 31.
        const int urami = Prefs::GetInt("Urami");
        int deaths = 0;
        // The listener holds a reference to this iteration's counter, so the enemy has to be
        // removed before the iteration ends.
        HealthOf(enemy).onDead.Add(&enemy, std::function<void(engine::GameObject&)>([&deaths](engine::GameObject&) { ++deaths; }));

        enemy.KillMe();
        EXPECT_TRUE(enemy.isDead);
        // Level 10 on Normal with the stored multipliers at 2: int(30) x int(1.06).
        EXPECT_EQ(Prefs::GetInt("Urami"), urami + 30);
        EXPECT_EQ(enemy.Opponent.get(), nullptr);
        EXPECT_FALSE(PlayerDetectSystem::isDetected);
        // Items of earlier kinds may still lie there, since loot stays for a minute, so only the
        // growth counts. The checks at 1.95 s and 2.05 s enclose the two-second delay.
        const int loot = Loot();
        RunSeconds(1.95);
        EXPECT_EQ(Loot(), loot);
        RunSeconds(0.1);
        EXPECT_EQ(Loot(), loot + 1);

        // The dead stay dead: no second payment; a cloud, a befriender or a delayed walk home finds a corpse that
        // neither changes sides nor looks about again.
        enemy.KillMe();
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(Prefs::GetInt("Urami"), urami + 30);
        EnemyPreferences& preferences = PreferencesOf(enemy);
        preferences.Smoked();
        preferences.Paralyzed();
        preferences.TurnIntoCompanion();
        enemy.GoBackAfterOpponentIsDead();
        RunSeconds(1);
        EXPECT_EQ(enemy.gameObject().tag(), "Enemy");
        EXPECT_FALSE(enemy.isCompanionAI);
        EXPECT_FALSE(preferences.DontLockOnMe);
        EXPECT_FALSE(preferences.isParalyzed);
        EXPECT_EQ(enemy.Opponent.get(), nullptr);
        Remove(enemy);
    }
}

TEST_F(EnemyKinds, TheGunmenAndTheDemonsCountForTheirGatesAndPlantsAndWolvesForNone) {
    using Gun = GunEnemyAI::EnemyType;
    using Demon = FieryDemonHunter::EnemyType;
    struct Case {
        const char* name;
        std::function<EnemyBase&(KindsTest&)> spawn;
        const char* gate;
        bool counts;
    };
    // In these cases gophers, gunman or demon, count for CreekGarden's gate 5, and demons of type
    // Demon or Gun for MangleWoods' gate 2. The gopher gunman that brings gate 5 from 6 to 5
    // leaves gate 2 at 6.
    const Case cases[] = {
        {"gopher gunman", [](KindsTest& t) -> EnemyBase& { return t.Gunman({Gun::Gopher}, {0, 0, 12}); }, "CreekGardenGate5", true},
        {"gun gunman", [](KindsTest& t) -> EnemyBase& { return t.Gunman({Gun::Gun}, {0, 0, 12}); }, "CreekGardenGate5", false},
        {"gopher gunman, gate 2", [](KindsTest& t) -> EnemyBase& { return t.Gunman({Gun::Gopher}, {0, 0, 12}); }, "MangleWoodsGate2", false},
        {"gopher demon", [](KindsTest& t) -> EnemyBase& { return t.Demon({Demon::Gopher}, {0, 0, 12}); }, "CreekGardenGate5", true},
        {"demon", [](KindsTest& t) -> EnemyBase& { return t.Demon({Demon::Demon}, {0, 0, 12}); }, "CreekGardenGate5", false},
        {"demon, gate 2", [](KindsTest& t) -> EnemyBase& { return t.Demon({Demon::Demon}, {0, 0, 12}); }, "MangleWoodsGate2", true},
        {"gun demon, gate 2", [](KindsTest& t) -> EnemyBase& { return t.Demon({Demon::Gun}, {0, 0, 12}); }, "MangleWoodsGate2", true},
        {"plant", [](KindsTest& t) -> EnemyBase& { return t.Plant({0, 0, 20}); }, "MangleWoodsGate2", false},
        {"wolf", [](KindsTest& t) -> EnemyBase& { return t.Wolf({}, {0, 0, 20}); }, "MangleWoodsGate2", false},
        {"wolf, gate 5", [](KindsTest& t) -> EnemyBase& { return t.Wolf({}, {0, 0, 20}); }, "CreekGardenGate5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string gate = c.gate;
        // Only this gate's quest runs.
        for (const char* other : {"CreekGardenGate5", "MangleWoodsGate2"}) Prefs::DeleteKey(std::string(other) + "DialoguesDone");
        Prefs::SetString(HUDController::kCurrentQuestGateName, gate);
        Prefs::SetInt(gate + "DialoguesDone", 1);
        Prefs::SetInt("GopherKilledIn" + gate, 6);
        // Gate 5 counts gophers only after the player's rest. The key is stored whichever gate is
        // tried, so it does not decide between the cases.
        Prefs::SetInt(HUDController::kPlayerHasRestedCreekGardenGate5, 1);
        // No scene is loaded between the cases, so the HUD has to be told that the quest keys have
        // changed.
        HUDController::instance->UpdateGateKeeperQuestObjective();
        EnemyBase& enemy = c.spawn(*this);
        enemy.KillMe();
        RunSeconds(1.45);
        EXPECT_EQ(Prefs::GetInt("GopherKilledIn" + gate), 6) << "counted 1.5 s after the death";
        RunSeconds(0.1);
        EXPECT_EQ(Prefs::GetInt("GopherKilledIn" + gate), c.counts ? 5 : 6);
        // A locked gate's quest is over.
        Prefs::SetInt("GopherKilledIn" + gate, 6);
        Prefs::SetInt(gate + "Lock", 1);
        // Asked again on the same dead enemy, without the delay; with the lock set the number must
        // stay 6 even for a kind that has just counted.
        enemy.UpdateQuest();
        EXPECT_EQ(Prefs::GetInt("GopherKilledIn" + gate), 6);
        // The lock would otherwise end this gate's quest for the cases that follow.
        Prefs::DeleteKey(gate + "Lock");
        // The counted kill's slow motion is over before the next.
        RunSeconds(1.5);
        Remove(enemy);
    }
}
