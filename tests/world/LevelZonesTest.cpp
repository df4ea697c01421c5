/*
 * Checks the volume that makes the player walk, its release and the event raised on enabling. The
 * zone tests load a level, place a volume ahead of the player and move the player in and out,
 * reading walkByDefault on the motor as the result. The release works through the same collider:
 * shrinking it makes physics report the player as gone, which ends the walking. The relay test
 * needs no level and runs on an engine of its own.
 */
#include <gtest/gtest.h>

#include "app/GameFixture.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "player/PlayerDetectSystem.h"
#include "world/OnEnableEvent.h"
#include "world/ResetBoxCollider.h"
#include "world/WalkOnlyArea.h"

namespace {

// The walk-only volume, its release by a boss and the on-enable relay, in a level with the player.
class LevelZones : public game_testing::GameTest {
protected:
    engine::GameObject* player = nullptr;
    engine::Motor* motor = nullptr;

    // Has to run first in a test, since player and motor are null until the level is loaded. The
    // prefs are stored before the load so that the level finds them in place.
    void Enter() {
        engine::Prefs::SetInt("TutorialShowed", 1);
        engine::Prefs::SetInt("CurrentAttendanceForRewards", 15);
        Load("CreekGarden");
        Frames(3);
        player = PlayerEvents::Player.get();
        motor = player->GetComponent<engine::Motor>();
    }
    // A walk-only volume of 4 m, 10 m ahead, with the boss's release on it.
    engine::GameObject& Zone() {
        auto& zone = Object("WalkOnlyArea");
        // With the scale below, a unit box here spans x -2 to 2, y 0 to 2 and z 8 to 12. A player
        // at z 10 is inside and one at z 0 is outside.
        zone.transform().SetPosition({0, 1, 10});
        zone.transform().SetLocalScale({4, 2, 4});
        zone.AddComponent<engine::Renderer>();
        zone.AddComponent<WalkOnlyArea>();
        zone.AddComponent<ResetBoxCollider>();
        return zone;
    }
    void MovePlayer(engine::Vector3 to) {
        player->transform().SetPosition(to);
        Frames(3);
    }
};

TEST_F(LevelZones, TheVolumeIsAHiddenUnitTriggerOnTheVolumesLayer) {
    Enter();
    engine::GameObject& zone = Zone();
    // Zone adds no collider itself, so the one found here, its trigger flag and the layer come
    // from the volume's components.
    auto* box = zone.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, engine::Vector3::One());
    EXPECT_EQ(zone.layer(), engine::Layers::TriggerVolume);
    EXPECT_FALSE(zone.GetComponent<engine::Renderer>()->enabled());
}

TEST_F(LevelZones, InsideThePlayerOnlyWalksUnlessInvisibleOnLeaving) {
    Enter();
    Zone();
    MovePlayer({0, 0, 10});
    EXPECT_TRUE(motor->freeSpeed.walkByDefault);
    MovePlayer({0, 0, 0});
    EXPECT_FALSE(motor->freeSpeed.walkByDefault);
    MovePlayer({0, 0, 10});
    // With this set, leaving does not clear the walking, so the motor keeps the value it got
    // inside.
    player->GetComponent<PlayerDetectSystem>()->DontDetectMe = true;
    MovePlayer({0, 0, 0});
    EXPECT_TRUE(motor->freeSpeed.walkByDefault);
}

TEST_F(LevelZones, TheResetShrinksTheVolumeSoThePlayerLeavesAndRemovesItASecondLater) {
    Enter();
    engine::GameObject& zone = Zone();
    MovePlayer({0, 0, 10});
    ASSERT_TRUE(motor->freeSpeed.walkByDefault);
    zone.GetComponent<ResetBoxCollider>()->ResetCollider();
    EXPECT_EQ(zone.GetComponent<engine::BoxCollider>()->size, engine::Vector3::Zero());
    Frames(3);
    EXPECT_FALSE(motor->freeSpeed.walkByDefault);
    // Together with the three frames above, the clock is still short of one second here, and the
    // next 0.15 s takes it past.
    RunSeconds(0.9);
    EXPECT_TRUE(engine->Find("WalkOnlyArea"));
    RunSeconds(0.15);
    EXPECT_FALSE(engine->Find("WalkOnlyArea"));
}

TEST_F(LevelZones, TheResetCanRemoveTheColliderAloneAfterASecond) {
    Enter();
    engine::GameObject& zone = Zone();
    auto* reset = zone.GetComponent<ResetBoxCollider>();
    // The previous test shows this is on by default. It is switched off so that the collider goes
    // while the object stays.
    reset->DestroyAfter = false;
    reset->DestroyBoxColliderAfter = true;
    reset->ResetCollider();
    RunSeconds(0.9);
    EXPECT_TRUE(zone.GetComponent<engine::BoxCollider>());
    RunSeconds(0.15);
    EXPECT_FALSE(zone.GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(engine->Find("WalkOnlyArea"));
}

TEST(OnEnableRelay, RaisesAtOnceOrAfterItsDelayInRealTime) {
    engine::Engine engine;
    int raised = 0;
    auto& object = engine.CreateGameObject("Relay");
    object.SetActive(false);
    auto* relay = object.AddComponent<OnEnableEvent>();
    relay->OnEnableGameobject.Add(std::function<void()>([&raised] { ++raised; }));
    object.SetActive(true);
    EXPECT_EQ(raised, 1);
    object.SetActive(false);
    relay->Delay = 1;
    // Stopping scaled time shows that the delay of 1 counts real time: nothing new at 0.95 s, the
    // second raise by 1.05 s.
    engine.SetTimeScale(0);
    object.SetActive(true);
    engine.RunSeconds(0.95);
    EXPECT_EQ(raised, 1);
    engine.RunSeconds(0.1);
    EXPECT_EQ(raised, 2);
}

}  // namespace
