#pragma once

#include <string>
#include <vector>

#include "app/GameFixture.h"
#include "bosses/BaseBossAI.h"
#include "bosses/BattleGround.h"
#include "bosses/HunterBar.h"
#include "bosses/SurdoiMi.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "player/AutoLockOn.h"
#include "player/PlayerEvents.h"
#include "scenes/bosses/BossScenes.h"

namespace boss_testing {

using engine::Prefs;
using engine::Vector3;

// "CreekGarden" after the tutorial, with the level's player and HUD, and its arena when asked: without it (the
// default) the arena is gone before its start, so it draws no order and stores nothing, and a test places its
// own bosses. With it, no hunter comes unless the test stores "TutorialDone". The player stands at the origin
// facing +z; the arena's spawn point is 25 m ahead.
class BossFight : public game_testing::GameTest {
protected:
    engine::GameObject* player = nullptr;
    engine::Motor* motor = nullptr;
    PlayerEvents* hub = nullptr;

    BossFight() {
        Prefs::SetInt("TutorialShowed", 1);
        Prefs::SetInt("CurrentAttendanceForRewards", 15);
        Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
    }

    void Enter(bool withArena = false, std::string_view scene = "CreekGarden") {
        Load(scene);
        if (!withArena)
            for (const char* part : {"BattleGround", "CallerTree", "ArenaGround"})
                if (engine::GameObject* object = engine->Find(part)) engine::Destroy(object);
        Frames(3);
        player = PlayerEvents::Player.get();
        ASSERT_NE(player, nullptr);
        motor = player->GetComponent<engine::Motor>();
        hub = player->GetComponent<PlayerEvents>();
        player->transform().SetPositionAndRotation({0, 0, 0}, engine::Quaternion::Identity());
    }

    // A boss of the base alone (no choice of its own), on the body every hunter has; named as asked, since
    // names select behaviour ("Minister", "Yasuna", "Taguchi").
    static engine::Template BareBoss(std::string name = "Fixture Boss") {
        return {name, [](engine::GameObject& root) {
                    const auto body = boss_scenes::BuildBossBody(root, {boss_scenes::KuroHadanAnimator(), 13});
                    boss_scenes::TakeBody(*root.AddComponent<BaseBossAI>(), body);
                }};
    }

    // A boss of a template standing at a point, facing the player at the origin; started (its first frame run).
    engine::GameObject& Place(const engine::Template& boss, Vector3 at, bool start = true) {
        engine::GameObject* object = engine->Instantiate(boss, at, engine::Quaternion::Euler(0, 180, 0));
        object->SetName(boss.name);
        if (start) Frames(1);
        return *object;
    }
    template <class Boss>
    Boss& Spawn(const engine::Template& boss, Vector3 at) {
        return *Place(boss, at).GetComponent<Boss>();
    }
    static engine::Health& HealthOf(engine::GameObject& object) { return *object.GetComponent<engine::Health>(); }
    static engine::Health& HealthOf(engine::Component& component) { return HealthOf(component.gameObject()); }
    static engine::Animator& AnimatorOf(engine::Component& component) {
        return *component.GetComponent<engine::Animator>();
    }
    static std::string StateOf(engine::Component& component) {
        return AnimatorOf(component).GetCurrentAnimatorStateInfo(0).name();
    }

    // A hit from the player (its transform the sender), taken by the boss's health.
    void HitFromPlayer(engine::Component& boss, std::string type, float value = 10, int reactionID = 1) {
        engine::DamageRecord record(value);
        record.damageType = std::move(type);
        record.reactionID = reactionID;
        record.sender = &player->transform();
        HealthOf(boss).TakeDamage(record);
    }
    void HitFrom(engine::Component& boss, engine::GameObject& sender, std::string type, float value = 10) {
        engine::DamageRecord record(value);
        record.damageType = std::move(type);
        record.reactionID = 1;
        record.sender = &sender.transform();
        HealthOf(boss).TakeDamage(record);
    }

    // Objects of that name not marked for destruction, in every loaded scene.
    int Count(std::string_view name) {
        int n = 0;
        engine->ForEachObject([&](engine::GameObject& o) { n += o.name() == name && !o.IsDestroyRequested(); });
        return n;
    }
    static BattleGround& Arena() { return *BattleGround::instance; }
    void MovePlayer(Vector3 to) {
        player->transform().SetPosition(to);
        engine::Physics::SyncTransforms();
    }
};

}  // namespace boss_testing
