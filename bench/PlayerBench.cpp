#include <benchmark/benchmark.h>

#include <memory>

#include "app/ChingsAndDivineChings.h"
#include "app/UramiAndShinju.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/CharacterAndCostumes.h"
#include "player/PlayerEvents.h"
#include "player/SetPlayerStates.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

// The first level built with its player standing and its HUD up, past the delayed starts.
std::unique_ptr<Engine> StandingInTheFirstLevel() {
    Prefs::Use(std::make_shared<MemoryStore>());
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("BlackEyeFortress"));
    e->RunSeconds(0.5);
    return e;
}

// A level frame with the player's game components on, a wallet count always running (a credit whenever the
// last count has ended, every 2 s) and the weapon button polled by the weapon manager; or, for the baseline, the
// same level with those components switched off.
void LevelFrame(benchmark::State& state, bool withPlayerCore) {
    auto e = StandingInTheFirstLevel();
    GameObject* player = PlayerEvents::Player.get();
    auto* wallet = player->GetComponent<ChingsAndDivineChings>();
    if (!withPlayerCore) {
        for (Component* c : std::initializer_list<Component*>{
                 player->GetComponent<PlayerEvents>(), player->GetComponent<WeaponManager>(), wallet,
                 player->GetComponent<UramiAndShinju>(), player->GetComponent<SetPlayerStates>(),
                 player->GetComponent<CharacterAndCostumes>(), player->GetComponent<SwordStorageSystem>()})
            c->SetEnabled(false);
    }
    int frame = 0;
    for (auto _ : state) {
        if (withPlayerCore && frame++ % 120 == 0) wallet->IncreaseChings(1000);
        e->Step();
    }
    e.reset();
    Prefs::Use(nullptr);
}

}  // namespace

static void BM_LevelFrameWithoutPlayerCore(benchmark::State& state) { LevelFrame(state, false); }
BENCHMARK(BM_LevelFrameWithoutPlayerCore)->Unit(benchmark::kMicrosecond);

static void BM_LevelFrameWithPlayerCore(benchmark::State& state) { LevelFrame(state, true); }
BENCHMARK(BM_LevelFrameWithPlayerCore)->Unit(benchmark::kMicrosecond);
