#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "enemies/EnemyAI.h"
#include "enemies/EnemyPreferences.h"
#include "enemies/GunEnemyAI.h"
#include "menus/TutorialScript.h"
#include "platform/controller/Controller.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/ManaBall.h"
#include "player/PlayerEvents.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsSystem.h"
#include "scenes/BuildList.h"
#include "scenes/CombatTemplates.h"
#include "scenes/enemies/EnemyKinds.h"
#include "scenes/enemies/MeleeEnemies.h"

using namespace engine;

namespace {

// Every 4 s the chasers are put back where they began, so that they go on chasing.
constexpr int kChaseCycleFrames = 240;
// Every hit on a fire demon throws a mana orb, also without an opponent, and an orb nobody takes lives 5 s.
// In a fight the player beside the pushed enemy takes them; here they are taken 0.5 to 1 s after their throw.
constexpr int kOrbSweepFrames = 30;

enum class Role { Resting, Patrolling, Chasing, Strafing, KnockedBack };
// Melee enemies only, or the five kinds in turn.
enum class Mix { Melee, AllKinds };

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
GameObject& Opponent(Engine& e, const Vector3& at, bool unhurt) {
    GameObject* dummy = e.Instantiate(templates::TrainingDummy(), at, Quaternion::Identity());
    dummy->SetTag("CompanionAI");
    dummy->SetLayer(Layers::CompanionAI);
    if (unhurt) dummy->GetComponent<Health>()->isImmortal = true;
    return *dummy;
}

// An enemy of the i-th kind in a role: the melee enemy, the gunman, the fire demon, the plant and the wolf in
// turn. Those that cannot patrol (the gunman and the plant) rest instead.
Template EnemyOf(int kind, Role role) {
    const bool patrol = role == Role::Patrolling;
    switch (kind) {
        case 1: return templates::GunEnemy("Gunman", {});
        case 2: {
            enemy_scenes::DemonKind demon;
            demon.patrol = patrol;
            demon.patrolOffset = {4, 0, 0};
            return templates::FieryDemon("FieryDemon", demon);
        }
        case 3: return templates::Plant("Plant");
        case 4: {
            enemy_scenes::WolfKind wolf;
            wolf.patrol = patrol;
            wolf.patrolOffset = {4, 0, 0};
            return templates::Wolf("Wolf", wolf);
        }
        default: {
            enemy_scenes::MeleeKind melee;
            melee.type = EnemyAI::EnemyType::Normal;
            melee.controller = enemy_scenes::kSwordController;
            melee.patrol = patrol;
            melee.patrolOffset = {4, 0, 0};
            return templates::MeleeEnemy("Enemy", melee);
        }
    }
}

// The first level after its tutorial with the player standing and its HUD up, and `count` enemies in squares of
// their own, a fifth in each state: resting, patrolling, chasing (or, for those that stand, fighting) an opponent
// 8 m off, fighting one 1.8 m off, and knocked back again and again while resting. Mixed, the kinds take turns,
// so each kind meets every state; the opponents are not hurt, so that the fights go on.
struct EnemyLevel {
    std::unique_ptr<Engine> e;
    std::vector<Placed> enemies;
    Mix mix;
    // The orbs found by the last sweep, taken at the next.
    std::vector<Ref<GameObject>> orbs;

    explicit EnemyLevel(int count, Mix mixed = Mix::Melee) : mix(mixed) {
        Prefs::Use(std::make_shared<MemoryStore>());
        Prefs::SetInt("TutorialShowed", 1);
        Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
        e = std::make_unique<Engine>();
        e->SetBuildList(GameBuildList());
        e->LoadSceneNow(e->buildList().IndexOf("BlackEyeFortress"));
        e->RunSeconds(1.5);
        TutorialScript::ResetStaticVariables(true);
        // The fire demons' strikes kill nobody under the water elixir: their fights go on.
        PlayerEvents::isMizuElixirInEffect = mix == Mix::AllKinds;

        for (int i = 0; i < count; ++i) {
            const int kind = mix == Mix::AllKinds ? i % 5 : 0;
            const Role role = Role(mix == Mix::AllKinds ? (i / 5) % 5 : i % 5);
            const Vector3 at = Cell(i, count) + Vector3{0, 0, -4};
            // Facing +z: toward its opponent, if it has one.
            const Quaternion facing = Quaternion::Identity();
            if (role == Role::Chasing) Opponent(*e, at + Vector3{0, 0, 8}, mix == Mix::AllKinds);
            if (role == Role::Strafing) Opponent(*e, at + Vector3{0, 0, 1.8f}, mix == Mix::AllKinds);
            GameObject* enemy = e->Instantiate(EnemyOf(kind, role), at, facing);
            if (auto* melee = enemy->GetComponent<EnemyAI>()) {
                melee->PatrolPosition = at + Vector3{4, 0, 0};
                melee->AttackFrequency = 5;
            }
            if (auto* gunman = enemy->GetComponent<GunEnemyAI>()) gunman->AttackFrequency = 5;
            enemies.push_back({enemy, role, at, facing});
        }
        e->RunSeconds(3);
    }
    ~EnemyLevel() {
        e.reset();
        PlayerEvents::isMizuElixirInEffect = false;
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
            if (!p.enemy->GetComponent<EnemyBase>()->knockBack.running())
                p.enemy->transform().SetPositionAndRotation(p.start, p.facing);
            DamageRecord hit(0);
            hit.damageType = "Middle";
            p.enemy->GetComponent<Health>()->TakeDamage(hit);
        }
        if (mix == Mix::AllKinds && frame % kOrbSweepFrames == 0) TakeOrbs();
        e->Step();
    }

    void TakeOrbs() {
        for (const Ref<GameObject>& orb : orbs)
            if (orb) e->Destroy(*orb);
        orbs.clear();
        for (ManaBall* orb : e->FindObjectsOfType<ManaBall>()) orbs.emplace_back(&orb->gameObject());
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

// The same level frame with 30 enemies of the five kinds mixed, six of each.
static void BM_LevelFrameWithMixedEnemies(benchmark::State& state) {
    EnemyLevel level(int(state.range(0)), Mix::AllKinds);
    int frame = 0;
    for (auto _ : state) level.Frame(frame++);
    state.counters["enemies"] = double(state.range(0));
    state.counters["colliders"] = double(level.e->System<PhysicsSystem>().colliderCount());
}
BENCHMARK(BM_LevelFrameWithMixedEnemies)->Arg(30)->Unit(benchmark::kMicrosecond);
