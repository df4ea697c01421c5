#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyAI.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "player/CombatFixture.h"
#include "player/ManaBall.h"
#include "scenes/enemies/MeleeEnemies.h"
#include "world/LootSystem.h"

namespace enemy_testing {

using Type = EnemyAI::EnemyType;
using Weapon = EnemyAI::WeaponType;
using enemy_scenes::MeleeKind;
using engine::Vector3;

inline MeleeKind Kind(Type type = Type::Normal, const char* controller = enemy_scenes::kSwordController, int level = 10) {
    MeleeKind kind;
    kind.type = type;
    kind.controller = controller;
    kind.level = level;
    return kind;
}

// The first level after the tutorial, bare of its content, with the level's player, whom the tests script as the enemies' opponent:
// its pose, its attack moment, the hits it deals by type, its death and revival. Melee enemies of the scenes'
// templates are placed by the test. The player stands at the origin facing +z.
class EnemyTest : public combat_testing::Fight {
protected:
    engine::Health* playerHealth = nullptr;

    EnemyTest() {
        engine::Prefs::SetInt("EnemyLootChances", 0);
        // Seen from behind the player is noticed, as after the tutorial's stealth lesson.
        TutorialScript::StealthGopherTutorialDone = true;
        TutorialScript::SilverBulletTutorialDone = true;
    }

    void EnterLevel(std::string_view level = scene_names::kBlackEyeFortress) {
        Enter({combat_testing::Name::Sword1Lvl3}, combat_testing::Type::Sword, level);
        TutorialScript::ResetStaticVariables(true);
        playerHealth = player->GetComponent<engine::Health>();
        // The tests play the player: its own lock-on would turn it and strafe at whatever comes close.
        autoLockOn->SetEnabled(false);
        CountLevelLoot();
    }
    // The same, with the player standing where the tests put it: no gravity, no push.
    void EnterLevelPlayerStill(std::string_view level = scene_names::kBlackEyeFortress) {
        EnterLevel(level);
        auto* body = player->GetComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
    }

    // A melee enemy standing at a point, turned by `yaw` degrees (180 faces the player at the origin from +z).
    // It has begun when this returns.
    EnemyAI& Spawn(MeleeKind kind = Kind(), Vector3 at = {0, 0, 10}, float yaw = 180, const std::string& name = "Enemy") {
        EnemyAI& enemy = Place(kind, at, yaw, name);
        Frames(1);
        return enemy;
    }
    // The same before its first frame: its scene values can still be set.
    EnemyAI& Place(MeleeKind kind = Kind(), Vector3 at = {0, 0, 10}, float yaw = 180, const std::string& name = "Enemy") {
        engine::GameObject* enemy =
            engine->Instantiate(templates::MeleeEnemy(name, kind), at, engine::Quaternion::Euler(0, yaw, 0));
        return *enemy->GetComponent<EnemyAI>();
    }
    // Runs frames until the condition holds; false after `limit` seconds.
    template <class F>
    bool RunUntil(F condition, double limit) {
        const double start = engine->clocks().time;
        while (!condition()) {
            if (engine->clocks().time - start > limit) return false;
            engine->Step();
        }
        return true;
    }
    static float Distance(const engine::Component& a, Vector3 point) {
        return Vector3::Distance(a.transform().position(), point);
    }

    void PlacePlayer(Vector3 at, float yaw = 0) {
        player->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
    }

    // Seconds until the enemy holds the player (polling every frame); -1 when it does not within `limit`.
    double SecondsUntilFound(EnemyBase& enemy, double limit = 5) {
        const double start = engine->clocks().time;
        while (enemy.Opponent.get() != player) {
            if (engine->clocks().time - start > limit) return -1;
            engine->Step();
        }
        return engine->clocks().time - start;
    }

    // A hit by the player (or another sender) of a damage type.
    void Hit(EnemyBase& enemy, std::string type, int reactionID = 1, engine::GameObject* sender = nullptr, float value = 1) {
        engine::DamageRecord record(value);
        record.damageType = std::move(type);
        record.reactionID = reactionID;
        record.sender = &(sender ? sender : player)->transform();
        enemy.GetComponent<engine::Health>()->TakeDamage(record);
    }
    // The player's attack moment.
    void PlayerAttacks() { events->OnAttack.Raise(); }

    static engine::Animator& AnimatorOf(EnemyBase& enemy) { return *enemy.GetComponent<engine::Animator>(); }
    static engine::Health& HealthOf(EnemyBase& enemy) { return *enemy.GetComponent<engine::Health>(); }
    static EnemyPreferences& PreferencesOf(EnemyBase& enemy) { return *enemy.GetComponent<EnemyPreferences>(); }
    // The state a layer plays, or goes to.
    static std::string StateOf(EnemyBase& enemy, int layer = 0) {
        engine::Animator& a = AnimatorOf(enemy);
        const auto next = a.GetNextAnimatorStateInfo(layer);
        return next.valid() ? next.name() : a.GetCurrentAnimatorStateInfo(layer).name();
    }

    // Every object of the loaded scenes that carries a component of this type, active or not.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        engine->ForEachObject([&](engine::GameObject& o) {
            if (T* t = o.GetComponent<T>(); t && !o.IsDestroyRequested()) out.push_back(t);
        });
        return out;
    }
    int Orbs() const { return int(All<ManaBall>().size()); }
    int StraightOrbs() const {
        int n = 0;
        for (ManaBall* orb : All<ManaBall>()) n += orb->GoDirectlyToPlayer ? 1 : 0;
        return n;
    }
    int Loot() const { return int(All<LootSystem>().size()) - m_levelLoot; }
    void CountLevelLoot() { m_levelLoot = int(All<LootSystem>().size()); }

private:
    int m_levelLoot = 0;
};

}  // namespace enemy_testing
