#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "bosses/BattleGround.h"
#include "bosses/Minister.h"
#include "bosses/TaguchiSensei.h"
#include "platform/controller/Health.h"
#include "platform/controller/Motor.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/PlayerEvents.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

// The story's end on a save past every hunter: the level loaded and half a second run, the player immortal.
std::unique_ptr<Engine> Level(std::string_view scene, bool secondPhaseDead) {
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt("TutorialShowed", 1);
    Prefs::SetInt("TutorialDone", 1);
    Prefs::SetInt("MainQuestIndex", 9);
    Prefs::SetInt("NumberOfHuntersDefeated", 6);
    Prefs::SetInt("randomizedTotalLevel1BossesListCount", 0);
    Prefs::SetInt("NumberOfMinistersDefeated", 3);
    Prefs::SetInt("SurdoiMiLevel2StartDialoguesDone", 1);
    Prefs::SetInt("TaguchiFightStartDialoguesDone", 1);
    if (secondPhaseDead) Prefs::SetInt("SurdoiMiLevel2Dead", 1);
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf(std::string(scene)));
    e->RunSeconds(0.5);
    PlayerEvents::Player->GetComponent<Motor>()->isImmortal = true;
    return e;
}

void PlacePlayer(const Vector3& at) {
    PlayerEvents::Player->transform().SetPosition(at);
    Physics::SyncTransforms();
}

// Frames of a fight, the boss's health topped up every second so that it never ends; `everyFrame` runs before
// each step.
template <class EveryFrame>
void Fight(benchmark::State& state, Engine& e, Health& boss, EveryFrame everyFrame) {
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) boss.ResetHealth();
        everyFrame();
        e.Step();
    }
}

void Done(std::unique_ptr<Engine>& e) {
    e.reset();
    Prefs::Use(nullptr);
}

// MinistryTownNight with the first minister fighting the player 5 m before it (its long attacks in turn).
void MinisterFight(benchmark::State& state) {
    auto e = Level("MinistryTownNight", false);
    GameObject* object = e->Find("Minister1");
    auto& minister = *object->GetComponent<Minister>();
    PlacePlayer(object->transform().position() + object->transform().forward() * 5);
    minister.OnOpponentFound();
    e->RunSeconds(2);
    int attacking = 0;
    Fight(state, *e, *object->GetComponent<Health>(), [&] { attacking += minister.AttackAnimationTriggered; });
    state.counters["attacking"] = benchmark::Counter(double(attacking), benchmark::Counter::kAvgIterations);
    Done(e);
}

// MinistryTown with Surdoi Mi's second phase (its dialogue seen) fighting the player who walked into the arena.
void SecondPhaseFight(benchmark::State& state) {
    auto e = Level("MinistryTown", false);
    PlacePlayer({0, 0, 18});
    e->RunSeconds(3);
    GameObject* phase = BattleGround::instance->InstantiatedHunter.get();
    auto& boss = *phase->GetComponent<BaseBossAI>();
    int fighting = 0;
    Fight(state, *e, *phase->GetComponent<Health>(), [&] { fighting += boss.FightStarted; });
    state.counters["fighting"] = benchmark::Counter(double(fighting), benchmark::Counter::kAvgIterations);
    Done(e);
}

// MinistryTown after the second phase: the final boss fighting the player, a teleport started as soon as the
// last has ended, so that a teleport is under way in most frames.
void FinalBossTeleporting(benchmark::State& state) {
    auto e = Level("MinistryTown", true);
    GameObject* object = BattleGround::instance->TaguchiSensei.get();
    auto& boss = *object->GetComponent<TaguchiSensei>();
    PlacePlayer(object->transform().position() + object->transform().forward() * 3.5f);
    e->RunSeconds(1);
    int teleporting = 0;
    Fight(state, *e, *object->GetComponent<Health>(), [&] {
        if (!boss.isTeleporting) boss.TeleportAvailability();
        teleporting += boss.isTeleporting;
    });
    state.counters["teleporting"] = benchmark::Counter(double(teleporting), benchmark::Counter::kAvgIterations);
    Done(e);
}

}  // namespace

static void BM_MinistryTownNightFrameWithMinisterFighting(benchmark::State& state) { MinisterFight(state); }
BENCHMARK(BM_MinistryTownNightFrameWithMinisterFighting)->Unit(benchmark::kMicrosecond);

static void BM_MinistryTownFrameWithSecondPhaseFighting(benchmark::State& state) { SecondPhaseFight(state); }
BENCHMARK(BM_MinistryTownFrameWithSecondPhaseFighting)->Unit(benchmark::kMicrosecond);

static void BM_MinistryTownFrameWithFinalBossTeleporting(benchmark::State& state) { FinalBossTeleporting(state); }
BENCHMARK(BM_MinistryTownFrameWithFinalBossTeleporting)->Unit(benchmark::kMicrosecond);
