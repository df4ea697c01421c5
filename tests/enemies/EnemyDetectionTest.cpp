#include <gtest/gtest.h>

#include <cmath>

#include "app/DisableOnLowEndDevices.h"
#include "enemies/EnemyFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using enemy_testing::EnemyTest;
using enemy_testing::Kind;
using enemy_testing::Type;
using engine::Vector3;

namespace {

class Detection : public EnemyTest {
protected:
    void SetUp() override { EnterLevelPlayerStill(); }
    // An enemy at the origin facing +z, and the player at a bearing (degrees from the enemy's facing) and distance.
    EnemyAI& EnemyWithPlayerAt(float bearing, float distance, float height = 0, Type type = Type::Normal) {
        EnemyAI& enemy = Spawn(Kind(type), {0, 0, 0}, 0);
        const float radians = bearing * 3.14159265f / 180.f;
        PlacePlayer({distance * std::sin(radians), height, distance * std::cos(radians)}, 180);
        return enemy;
    }
    engine::GameObject& Wall(Vector3 at, Vector3 size) {
        auto& wall = Object("Wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>()->size = size;
        return wall;
    }
};

}  // namespace

TEST_F(Detection, ThePlayerIsSeenWithinTheViewAngleAtThePollsTime) {
    struct Case {
        float bearing, distance;
        double seconds;  // -1: not within 3 s
    };
    // The view angle is the preferences' 100 degrees; polls come every 0.5 s.
    for (const Case& c : {Case{0, 8, 0.5}, Case{90, 8, 0.5}, Case{99, 8, 0.5}, Case{101, 8, -1}, Case{180, 8, -1},
                          Case{0, 14.5f, 0.5}, Case{0, 15.5f, -1}}) {
        SCOPED_TRACE(testing::Message() << c.bearing << " deg, " << c.distance << " m");
        EnemyAI& enemy = EnemyWithPlayerAt(c.bearing, c.distance);
        const double found = SecondsUntilFound(enemy, 3);
        if (c.seconds < 0) EXPECT_LT(found, 0);
        else EXPECT_NEAR(found, c.seconds, 0.02);
        engine::Destroy(&enemy.gameObject());
        Frames(1);
    }
}

TEST_F(Detection, APlayerCloseBehindIsNoticedOnTheThirdPollOrRightBehindAtOnceOnceTheStealthLessonIsDone) {
    struct Case {
        float distance;
        bool stealthLessonDone;
        double seconds;
    };
    for (const Case& c : {Case{1.5f, true, 1.5}, Case{2.0f, true, 1.5}, Case{0.5f, true, 0.5}, Case{2.5f, true, -1},
                          Case{1.5f, false, -1}, Case{0.5f, false, -1}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " m behind, lesson " << c.stealthLessonDone);
        TutorialScript::StealthGopherTutorialDone = c.stealthLessonDone;
        EnemyAI& enemy = EnemyWithPlayerAt(180, c.distance);
        // Right behind the two bodies overlap: the enemy stands still for it.
        enemy.GetComponent<engine::Rigidbody>()->isKinematic = true;
        int notBehind = 0;
        PreferencesOf(enemy).OnPlayerNotBehind.Add(&enemy, std::function<void()>([&notBehind] { ++notBehind; }));
        const double found = SecondsUntilFound(enemy, 3);
        if (c.seconds < 0) {
            EXPECT_LT(found, 0);
        } else {
            // Each poll waits its 0.5 s from the frame it resumed in.
            EXPECT_NEAR(found, c.seconds, 0.06);
            EXPECT_EQ(enemy.PlayerStandingBehindSeconds, 0);
            EXPECT_EQ(notBehind, 1);
        }
        engine::Destroy(&enemy.gameObject());
        Frames(1);
    }
}

TEST_F(Detection, ThePlayerIsNotSeenAboveTheHeadBehindAWallOrWhileHidden) {
    // The head bone stands 1.75 m high: 0.5 m above it is the limit.
    // The player stands on a ledge (its feet are its position).
    EnemyAI& high = EnemyWithPlayerAt(0, 6, 2.3f);
    auto& ledge = Wall({0, 2.2f, 6}, {2, 0.2f, 2});
    EXPECT_LT(SecondsUntilFound(high, 2), 0);
    ledge.transform().SetPosition({0, 2.1f, 6});
    PlacePlayer({0, 2.2f, 6}, 180);
    EXPECT_GT(SecondsUntilFound(high, 2), 0);
    engine::Destroy(&high.gameObject());
    Frames(1);

    EnemyAI& blocked = EnemyWithPlayerAt(0, 8);
    auto& wall = Wall({0, 1.5f, 4}, {4, 3, 0.3f});
    EXPECT_LT(SecondsUntilFound(blocked, 2), 0);
    engine::Destroy(&wall);
    EXPECT_GT(SecondsUntilFound(blocked, 2), 0);
    engine::Destroy(&blocked.gameObject());
    Frames(1);

    auto* hiding = player->GetComponent<PlayerDetectSystem>();
    for (bool* flag : {&hiding->DontDetectMe, &hiding->DontDetectMeDemon}) {
        *flag = true;
        EnemyAI& enemy = EnemyWithPlayerAt(0, 6);
        EXPECT_LT(SecondsUntilFound(enemy, 2), 0);
        *flag = false;
        EXPECT_GT(SecondsUntilFound(enemy, 2), 0);
        EXPECT_TRUE(PreferencesOf(enemy).PlayerDetected);
        EXPECT_TRUE(PlayerDetectSystem::isDetected);
        engine::Destroy(&enemy.gameObject());
        Frames(2);
    }
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
}

TEST_F(Detection, AnEnemyWalkingHomeSeesThePlayerFromAnyAngle) {
    EnemyAI& enemy = EnemyWithPlayerAt(180, 6);
    // On its way to a rest pose far off.
    PreferencesOf(enemy).RelaxPosition = {0, 0, 20};
    PreferencesOf(enemy).isGoingBack = true;
    EXPECT_NEAR(SecondsUntilFound(enemy, 2), 0.5, 0.02);
}

TEST_F(Detection, AnAllyFightingThePlayerAlertsTheMeleeEnemiesThatSeeIt) {
    EnemyAI& fighter = EnemyWithPlayerAt(0, 6);
    ASSERT_GT(SecondsUntilFound(fighter, 1), 0);
    // Facing away from the player, 10 m behind the fighter, which it sees.
    EnemyAI& ally = Spawn(Kind(), {0, 0, -10}, 0, "Ally");
    EXPECT_NEAR(SecondsUntilFound(ally, 2), 0.5, 0.02);
    // Beyond its range nobody is alerted.
    EnemyAI& far = Spawn(Kind(), {0, 0, -30}, 0, "Far");
    EXPECT_LT(SecondsUntilFound(far, 2), 0);
}

TEST_F(Detection, LowEndDevicesPollEverySecond) {
    DisableOnLowEndDevices::isLowEndDevice = true;
    EnemyAI& enemy = EnemyWithPlayerAt(0, 8);
    EXPECT_NEAR(SecondsUntilFound(enemy, 3), 1.0, 0.04);
    DisableOnLowEndDevices::isLowEndDevice = false;
}

TEST_F(Detection, FindingAnOpponentTwiceLeavesOneSubscriptionAndOneRoutine) {
    EnemyAI& enemy = EnemyWithPlayerAt(0, 8);
    ASSERT_GT(SecondsUntilFound(enemy, 1), 0);
    const std::size_t attackListeners = events->OnAttack.Count();
    const std::size_t deathListeners = playerHealth->onDead.Count();
    enemy.OnOpponentFound(*player);
    enemy.OnOpponentFound(*player);
    EXPECT_EQ(events->OnAttack.Count(), attackListeners);
    EXPECT_EQ(playerHealth->onDead.Count(), deathListeners);
    // Without the player the forget says so and still lets go of the opponent's events.
    enemy.Player.reset();
    engine::LogCapture log;
    enemy.ForgetOpponent();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Player is null in ForgetOpponent method."));
    EXPECT_EQ(events->OnAttack.Count(), attackListeners - 1);
    EXPECT_EQ(playerHealth->onDead.Count(), deathListeners - 1);
}
