#include <benchmark/benchmark.h>

#include <memory>

#include "bosses/BattleGround.h"
#include "bosses/HunterBar.h"
#include "platform/controller/Health.h"
#include "platform/controller/Motor.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/PlayerEvents.h"
#include "scenes/BuildList.h"
#include "world/StoredEndTime.h"

using namespace engine;

namespace {

// "CreekGarden" after the tutorial with a hunter of the stored order waiting in its arena.
std::unique_ptr<Engine> CreekGarden(bool hunterComes) {
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt("TutorialShowed", 1);
    Prefs::SetInt("TutorialDone", hunterComes ? 1 : 0);
    Prefs::SetInt("randomizedTotalLevel1BossesListCount", 2);
    Prefs::SetInt(BattleGround::OrderKey(0), 2);
    Prefs::SetInt(BattleGround::OrderKey(1), 1);
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("CreekGarden"));
    e->RunSeconds(0.5);
    return e;
}

// A CreekGarden frame with the arena, its bell tree and the hunter bar, and the player in a fight with the
// hunter (Kuro Hadan) and a called friend (Kotaro Oyaji) fighting it, their health topped up every second; or,
// for the baseline, the same level with no hunter come.
void ArenaFrame(benchmark::State& state, bool fight) {
    auto e = CreekGarden(fight);
    GameObject* player = PlayerEvents::Player.get();
    player->GetComponent<Motor>()->isImmortal = true;
    std::vector<Health*> fighters;
    if (fight) {
        player->transform().SetPosition({0, 0, 20});
        e->RunSeconds(2);
        BattleGround& arena = *BattleGround::instance;
        Random::Default().Script({0.1f});
        arena.SpawnFriendBoss();
        e->RunSeconds(1);
        fighters = {arena.InstantiatedHunter->GetComponent<Health>(), arena.companionHunter->GetComponent<Health>()};
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0)
            for (Health* h : fighters) h->ResetHealth();
        e->Step();
    }
    state.counters["fighters"] = double(fighters.size());
    e.reset();
    Prefs::Use(nullptr);
}

// One step of the hunter bar while its timer runs.
void HunterBarStep(benchmark::State& state) {
    Prefs::Use(std::make_shared<MemoryStore>());
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    Prefs::SetInt("SpawnHunter", 0);
    stored_end_time::Write("HunterBarEndTime", *e->clock().UtcNow().AddSeconds(3 * 3600));
    e->LoadSceneNow(e->buildList().IndexOf("CreekGarden"));
    e->RunSeconds(0.5);
    HunterBar& bar = *HunterBar::instance;
    for (auto _ : state) bar.UpdateTimerUI();
    e.reset();
    Prefs::Use(nullptr);
}

}  // namespace

static void BM_CreekGardenFrameWithoutHunter(benchmark::State& state) { ArenaFrame(state, false); }
BENCHMARK(BM_CreekGardenFrameWithoutHunter)->Unit(benchmark::kMicrosecond);

static void BM_CreekGardenFrameWithHunterAndFriendFighting(benchmark::State& state) { ArenaFrame(state, true); }
BENCHMARK(BM_CreekGardenFrameWithHunterAndFriendFighting)->Unit(benchmark::kMicrosecond);

static void BM_HunterBarStep(benchmark::State& state) { HunterBarStep(state); }
BENCHMARK(BM_HunterBarStep)->Unit(benchmark::kNanosecond);
