#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "enemies/EnemyPreferences.h"
#include "platform/controller/Controller.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/Abilities.h"
#include "player/AnimationEvents.h"
#include "player/AutoLockOn.h"
#include "player/FlyingBomb.h"
#include "player/Shuriken.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "player/WeaponManager.h"
#include "scenes/BuildList.h"
#include "scenes/CombatTemplates.h"

using namespace engine;

namespace {

constexpr int kDummies = 30;
constexpr int kNear = 10;  // within the detected lock-on range of 8 m

struct FightScene {
    std::unique_ptr<Engine> engine;
    GameObject* player = nullptr;
    std::vector<GameObject*> dummies;
};

// The first level after the tutorial with its player, HUD and camera, a sword drawn, and 30 training dummies:
// ten between 3 and 7 m around the player, the others between 15 and 40 m away. One dummy reports seeing the
// player, so the lock-on searches its long range. With `walled`, low walls around the player hide the dummies
// from the lock-on's sight, so that it searches every frame and never locks.
FightScene Fight(bool withDummies, bool walled, bool freshStore = true) {
    if (freshStore) Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt("TutorialShowed", 1);
    FightScene s;
    s.engine = std::make_unique<Engine>();
    s.engine->SetBuildList(GameBuildList());
    s.engine->LoadSceneNow(s.engine->buildList().IndexOf("BlackEyeFortress"));
    s.engine->RunSeconds(1.5);
    s.player = PlayerEvents::Player.get();
    s.player->transform().SetPositionAndRotation({0, 0, 0}, Quaternion::Identity());
    if (walled)
        for (int side = 0; side < 4; ++side) {
            GameObject& wall = s.engine->CreateGameObject("Wall");
            const float a = float(side) * 90 * Mathf::Deg2Rad;
            wall.transform().SetPositionAndRotation({2 * std::sin(a), 1, 2 * std::cos(a)},
                                                    Quaternion::Euler(0, float(side) * 90, 0));
            wall.AddComponent<BoxCollider>()->size = {4.2f, 2, 0.2f};
        }
    if (withDummies)
        for (int i = 0; i < kDummies; ++i) {
            const float a = float(i) * 137.5f * Mathf::Deg2Rad;
            const float r = i < kNear ? 3 + 4 * float(i) / kNear : 15 + float(i - kNear) * 1.25f;
            GameObject* dummy = s.engine->Instantiate(templates::TrainingDummy(), {r * std::sin(a), 0, r * std::cos(a)},
                                                      Quaternion::Euler(0, 180, 0));
            s.dummies.push_back(dummy);
        }
    s.engine->RunFrames(2);
    if (withDummies) s.player->GetComponent<PlayerDetectSystem>()->PlayerDetected(*s.dummies.front(), true);
    s.engine->RunFrames(2);
    return s;
}

void Finish(FightScene& s) {
    s.engine.reset();
    Prefs::Use(nullptr);
}

}  // namespace

// The bare level with its player standing: the baseline of the fight frames.
static void BM_FightFrameBaseline(benchmark::State& state) {
    FightScene s = Fight(false, false);
    for (auto _ : state) s.engine->Step();
    Finish(s);
}
BENCHMARK(BM_FightFrameBaseline)->Unit(benchmark::kMicrosecond);

// (a) 30 dummies, the player detected, the lock-on searching every frame in the camera's "Default" state.
static void BM_FightFrameLockOnSearching(benchmark::State& state) {
    FightScene s = Fight(true, true);
    auto* camera = s.player->GetComponent<MeleeInput>()->tpCamera.get();
    if (!camera->IsState("Default") || AutoLockOn::currentEnemy) state.SkipWithError("the lock-on is not searching");
    for (auto _ : state) s.engine->Step();
    Finish(s);
}
BENCHMARK(BM_FightFrameLockOnSearching)->Unit(benchmark::kMicrosecond);

// (b) 30 dummies, locked onto one 2 m ahead and strafing, the sword's hit box live inside another dummy beside it.
static void BM_FightFrameLockedWithLiveHitBox(benchmark::State& state) {
    FightScene s = Fight(true, false);
    GameObject* target = s.dummies[0];
    GameObject* struck = s.dummies[1];
    target->transform().SetPosition({0, 0, 2});
    struck->transform().SetPosition({0.4f, 0, 0.9f});
    struck->GetComponent<Health>()->isImmortal = true;
    // Without its preferences the struck dummy does not take the lock over from the target.
    s.engine->Destroy(*struck->GetComponent<EnemyPreferences>());
    s.engine->RunFrames(1);
    // The automatic lock-on holds the nearest dummy by now: switch its target.
    auto* lockOn = s.player->GetComponent<LockOn>();
    lockOn->LockAndUpdate({target->GetComponent<Collider>()});
    lockOn->SetTarget(*target);
    auto* sword = WeaponManager::CurrentWeapon->GetComponentInChildren<MeleeWeapon>(true);
    auto* blade = WeaponManager::CurrentWeapon->GetComponentInChildren<HitBox>(true);
    sword->SetActiveDamage(true);
    s.engine->RunFrames(10);
    if (AutoLockOn::currentEnemy.get() != target || !s.player->GetComponent<Motor>()->isStrafing)
        state.SkipWithError("the player is not locked and strafing");
    if (blade->hitCount() == 0) state.SkipWithError("the sword's hit box touches no dummy");
    for (auto _ : state) {
        // The attack window stays open, as in a long swing: the hit box touches the dummy every physics step.
        if (!sword->activeDamage()) sword->SetActiveDamage(true);
        s.engine->Step();
    }
    Finish(s);
}
BENCHMARK(BM_FightFrameLockedWithLiveHitBox)->Unit(benchmark::kMicrosecond);

// (c) as (a), the player carrying elixirs, bullets and items in both slots (their components poll the buttons
// every frame), with a homing bomb that keeps looking for a target and a shuriken in flight, both kept alive.
static void BM_FightFrameWithItemsInFlight(benchmark::State& state) {
    Prefs::Use(std::make_shared<MemoryStore>());
    for (const auto& [key, value] : {std::pair{"ElixirAIndex", 1}, {"ElixirBIndex", 8}, {"LifeElixirQuantity", 3},
                                     {"InvisibleElixirQuantity", 2}, {"AbilityAIndex", 1}, {"AbilityBIndex", 6},
                                     {"GunQuantity", 1}, {"CurrentBullet", 1}, {"CommonBulletQuantity", 4},
                                     {"ShurikenQuantity", 3}})
        Prefs::SetInt(key, value);
    FightScene s = Fight(true, true, false);
    auto* events = s.player->GetComponent<AnimationEvents>();
    // Out of the walled room, away from every dummy: the bomb looks every half second and finds nothing, the
    // shuriken creeps on without speeding up.
    s.player->transform().SetPositionAndRotation({0, 0, 100}, Quaternion::Identity());
    events->ThrowFlyingBomb();
    s.player->GetComponent<Abilities>()->lastUsedAbility = Abilities::AllSpecialAttacks::Shuriken;
    events->ThrowShuriken();
    s.player->transform().SetPositionAndRotation({0, 0, 0}, Quaternion::Identity());
    s.engine->RunFrames(1);
    auto* bomb = s.engine->FindObjectOfType<FlyingBomb>();
    auto* shuriken = s.engine->FindObjectOfType<Shuriken>();
    if (!bomb || !shuriken) state.SkipWithError("the thrown items are missing");
    else {
        bomb->CancelInvoke("RemoveUntouched");
        bomb->flight.forwardSpeed = 0.01f;
        shuriken->CancelInvoke("DestroyShuriken");
        shuriken->Speed = 0.001f;
    }
    for (auto _ : state) s.engine->Step();
    Finish(s);
}
BENCHMARK(BM_FightFrameWithItemsInFlight)->Unit(benchmark::kMicrosecond);

// The automatic lock-on's frame alone: its sphere search over 30 candidates, ten of them in range.
static void BM_LockOnSearch30Candidates(benchmark::State& state) {
    FightScene s = Fight(true, true);
    auto* lockOn = s.player->GetComponent<AutoLockOn>();
    for (auto _ : state) lockOn->Update();
    Finish(s);
}
BENCHMARK(BM_LockOnSearch30Candidates)->Unit(benchmark::kMicrosecond);
