#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "enemies/EnemyAI.h"
#include "enemies/EnemyPreferences.h"
#include "menus/TutorialScript.h"
#include "platform/controller/Controller.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/PlayerEvents.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsSystem.h"
#include "scenes/BuildList.h"
#include "scenes/CombatTemplates.h"
#include "scenes/enemies/MeleeEnemies.h"

using namespace engine;

namespace {

// Every 4 s the chasers are put back where they began, so that they go on chasing.
constexpr int kChaseCycleFrames = 240;

enum class Role { Resting, Patrolling, Chasing, Strafing, KnockedBack };

struct Placed {
    Ref<GameObject> enemy;
    Role role;
    Vector3 start;
    Quaternion facing;
};

// Each enemy has a square of the level to itself, beyond the sight of its neighbours, in one row across the way
// 20 m ahead of the player (at the origin): the physics' sweep along x then meets only its own square.
Vector3 Cell(int i, int count) {
    constexpr float kCell = 40;
    return {(float(i) - float(count) / 2.f + 0.5f) * kCell, 0, 20};
}

// An opponent standing still on the companions' side: what the fighting enemies fight, one each, so that the
// work of each enemy does not grow with the number of the others.
GameObject& Opponent(Engine& e, const Vector3& at) {
    GameObject* dummy = e.Instantiate(templates::TrainingDummy(), at, Quaternion::Identity());
    dummy->SetTag("CompanionAI");
    dummy->SetLayer(Layers::CompanionAI);
    return *dummy;
}

// The first level after its tutorial with the player standing and its HUD up, and `count` melee enemies in
// squares of their own, a fifth in each state: resting, patrolling, chasing an opponent 10 m off, strafing at
// one 1.8 m off, and knocked back again and again while resting.
struct EnemyLevel {
    std::unique_ptr<Engine> e;
    std::vector<Placed> enemies;

    explicit EnemyLevel(int count) {
        Prefs::Use(std::make_shared<MemoryStore>());
        Prefs::SetInt("TutorialShowed", 1);
        Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
        e = std::make_unique<Engine>();
        e->SetBuildList(GameBuildList());
        e->LoadSceneNow(e->buildList().IndexOf("BlackEyeFortress"));
        e->RunSeconds(1.5);
        TutorialScript::ResetStaticVariables(true);

        for (int i = 0; i < count; ++i) {
            const Role role = Role(i % 5);
            enemy_scenes::MeleeKind kind;
            kind.type = EnemyAI::EnemyType::Normal;
            kind.controller = enemy_scenes::kSwordController;
            kind.patrol = role == Role::Patrolling;
            const Vector3 at = Cell(i, count) + Vector3{0, 0, -4};
            // Facing +z: toward its opponent, if it has one.
            const Quaternion facing = Quaternion::Identity();
            if (role == Role::Chasing) Opponent(*e, at + Vector3{0, 0, 8});
            if (role == Role::Strafing) Opponent(*e, at + Vector3{0, 0, 1.8f});
            GameObject* enemy = e->Instantiate(templates::MeleeEnemy("Enemy", kind), at, facing);
            auto* behaviour = enemy->GetComponent<EnemyAI>();
            behaviour->PatrolPosition = at + Vector3{4, 0, 0};
            behaviour->AttackFrequency = 5;
            enemies.push_back({enemy, role, at, facing});
        }
        e->RunSeconds(3);
    }
    ~EnemyLevel() {
        e.reset();
        Prefs::Use(nullptr);
    }

    void Frame(int frame) {
        if (frame % kChaseCycleFrames == 0)
            for (const Placed& p : enemies)
                if (p.role == Role::Chasing && p.enemy) p.enemy->transform().SetPositionAndRotation(p.start, p.facing);
        // Every pushed enemy is hit every 8 frames, a few at a time.
        for (std::size_t i = std::size_t(frame % 8); i < enemies.size(); i += 8) {
            const Placed& p = enemies[i];
            if (p.role != Role::KnockedBack || !p.enemy) continue;
            if (!p.enemy->GetComponent<EnemyAI>()->knockBack.running())
                p.enemy->transform().SetPositionAndRotation(p.start, p.facing);
            DamageRecord hit(0);
            hit.damageType = "Middle";
            p.enemy->GetComponent<Health>()->TakeDamage(hit);
        }
        e->Step();
    }
};

}  // namespace

// A level frame with the player, the HUD and `range(0)` melee enemies in their states; 0 is the bare level.
static void BM_LevelFrameWithMeleeEnemies(benchmark::State& state) {
    EnemyLevel level(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) level.Frame(frame++);
    state.counters["enemies"] = double(state.range(0));
    int objects = 0;
    level.e->ForEachObject([&](GameObject&) { ++objects; });
    state.counters["objects"] = double(objects);
    state.counters["colliders"] = double(level.e->System<PhysicsSystem>().colliderCount());
}
BENCHMARK(BM_LevelFrameWithMeleeEnemies)->Arg(0)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);
