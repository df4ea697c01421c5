// The five kinds through the base they share: one detection routine (with each kind's rules), one death road.
#include <gtest/gtest.h>

#include <functional>

#include "enemies/KindsFixture.h"
#include "platform/physics/Collider.h"

using enemy_testing::KindsTest;
using engine::Prefs;
using engine::Vector3;

namespace {

class EnemyKinds;
struct KindCase {
    const char* name;
    std::function<EnemyBase&(EnemyKinds&, Vector3 at, float yaw)> spawn;
    // The view angle counts (the humanoids); plant and wolf see all round.
    bool viewAngle;
};

class EnemyKinds : public KindsTest {
protected:
    const std::vector<KindCase> kinds{
        {"melee", [](EnemyKinds& t, Vector3 at, float yaw) -> EnemyBase& { return t.Spawn(enemy_testing::Kind(), at, yaw); }, true},
        {"gunman", [](EnemyKinds& t, Vector3 at, float yaw) -> EnemyBase& { return t.Gunman({}, at, yaw); }, true},
        {"demon", [](EnemyKinds& t, Vector3 at, float yaw) -> EnemyBase& { return t.Demon({}, at, yaw); }, true},
        {"plant", [](EnemyKinds& t, Vector3 at, float yaw) -> EnemyBase& { return t.Plant(at, yaw); }, false},
        {"wolf", [](EnemyKinds& t, Vector3 at, float yaw) -> EnemyBase& { return t.Wolf({}, at, yaw); }, false},
    };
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
            wall.AddComponent<engine::BoxCollider>()->size = {6, 4, 0.5f};
            EnemyBase& enemy = kind.spawn(*this, {0, 0, 8}, 180);
            EXPECT_LT(SecondsUntilFound(enemy, 1.2), 0);
            Remove(enemy);
            engine::Destroy(&wall);
        }
    }
}

TEST_F(EnemyKinds, EveryKindDiesOnceByTheSameRoadPayingItsLevelAndDroppingItsLoot) {
    Prefs::SetInt("EnemyLootChances", 100);
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EnemyBase& enemy = kind.spawn(*this, {0, 0, 8}, 180);
        Found(enemy);
        ASSERT_EQ(enemy.Opponent.get(), player);
        EXPECT_TRUE(PlayerDetectSystem::isDetected);
        const int urami = Prefs::GetInt("Urami");
        int deaths = 0;
        HealthOf(enemy).onDead.Add(&enemy, std::function<void(engine::GameObject&)>([&deaths](engine::GameObject&) { ++deaths; }));

        enemy.KillMe();
        EXPECT_TRUE(enemy.isDead);
        // Level 10 on Normal with the stored multipliers at 2: int(30) x int(1.06).
        EXPECT_EQ(Prefs::GetInt("Urami"), urami + 30);
        EXPECT_EQ(enemy.Opponent.get(), nullptr);
        EXPECT_FALSE(PlayerDetectSystem::isDetected);
        const int loot = Loot();
        RunSeconds(1.95);
        EXPECT_EQ(Loot(), loot);
        RunSeconds(0.1);
        EXPECT_EQ(Loot(), loot + 1);

        // The dead stay dead: no second payment, no waking, no detection.
        enemy.KillMe();
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(Prefs::GetInt("Urami"), urami + 30);
        RunSeconds(1);
        EXPECT_EQ(enemy.Opponent.get(), nullptr);
        Remove(enemy);
    }
}
