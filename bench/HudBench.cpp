#include <benchmark/benchmark.h>

#include <memory>

#include "enemies/EnemyPreferences.h"
#include "platform/controller/Health.h"
#include "platform/controller/Motor.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/AutoLockOn.h"
#include "player/HUDController.h"
#include "player/KiBar.h"
#include "player/KiRemainingFillCount.h"
#include "player/LostUramiAndChings.h"
#include "player/PlayerEvents.h"
#include "player/ShowCurrentEnemyHealthOnPlayerCanvas.h"
#include "player/SubhealthForPlayer.h"
#include "scenes/BuildList.h"
#include "scenes/Templates.h"

using namespace engine;

namespace {

// A level frame with the HUD's per-frame work: the Ki countdown, the player's sub-health bar draining after a
// hit every second, the current-enemy bar following a locked enemy that is hit as often, and a lost-items marker
// within 2 m of the player (standing still, or with its point on screen moving every frame); or, for the
// baseline, the same level with those parts switched off and no marker.
void LevelFrame(benchmark::State& state, bool withHud, bool markerMoves = false) {
    Prefs::Use(std::make_shared<MemoryStore>());
    KiRemainingFillCount::KiRemainingFillCountObjectExists = false;
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("BlackEyeFortress"));
    e->RunSeconds(0.5);

    GameObject* player = PlayerEvents::Player.get();
    auto* body = player->GetComponent<Motor>();
    HUDController* hud = HUDController::instance.get();
    auto& enemy = e->CreateGameObject("Dummy");
    auto* enemyHealth = enemy.AddComponent<Health>();
    enemy.AddComponent<EnemyPreferences>()->ShowHealthBar = false;
    AutoLockOn::currentEnemy = &enemy;
    GameObject* marker = nullptr;
    if (withHud) {
        marker = Instantiate(templates::LostUramiAndChingsVFX(), player->transform().position() + Vector3(1, 0, 0),
                             Quaternion::Identity());
    } else {
        AutoLockOn::currentEnemy.reset();
        for (Component* c : std::initializer_list<Component*>{
                 hud, hud->GetComponent<SubhealthForPlayer>(), hud->KiBar->GetComponent<KiBar>(),
                 FindObjectOfType<KiRemainingFillCount>(), hud->EnemyHealthManager.get()})
            c->SetEnabled(false);
    }
    int frame = 0;
    for (auto _ : state) {
        if (withHud && frame++ % 60 == 0) {
            body->ResetHealth();
            body->TakeDamage(DamageRecord(5));
            enemyHealth->ResetHealth();
            enemyHealth->TakeDamage(DamageRecord(5));
        }
        // A moving camera moves the marker's point on screen: its button is placed again every frame.
        if (markerMoves) marker->GetComponent<LostUramiAndChings>()->PositionOfRetrieveButton.y += 0.01f;
        e->Step();
    }
    AutoLockOn::currentEnemy.reset();
    e.reset();
    Prefs::Use(nullptr);
}

}  // namespace

static void BM_LevelFrameWithoutHudWork(benchmark::State& state) { LevelFrame(state, false); }
BENCHMARK(BM_LevelFrameWithoutHudWork)->Unit(benchmark::kMicrosecond);

static void BM_LevelFrameWithHudWork(benchmark::State& state) { LevelFrame(state, true); }
BENCHMARK(BM_LevelFrameWithHudWork)->Unit(benchmark::kMicrosecond);

static void BM_LevelFrameWithHudWorkAndAMovingMarker(benchmark::State& state) { LevelFrame(state, true, true); }
BENCHMARK(BM_LevelFrameWithHudWorkAndAMovingMarker)->Unit(benchmark::kMicrosecond);
