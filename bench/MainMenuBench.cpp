#include <benchmark/benchmark.h>

#include <memory>

#include "app/MainMenuScript.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

// A main-menu frame with both counters always counting (a credit of each currency whenever the last count has
// ended, every 2 s), beside the same menu with its script switched off.
void MainMenuFrame(benchmark::State& state, bool counting) {
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt("CurrentAttendanceForRewards", 15);
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("MainMenu"));
    e->RunSeconds(0.5);
    auto* menu = e->FindObjectOfType<MainMenuScript>();
    if (!counting) menu->SetEnabled(false);
    int frame = 0;
    for (auto _ : state) {
        if (counting && frame++ % 121 == 0) {
            menu->IncreaseChings(1000);
            menu->IncreaseDivineChings(10);
        }
        e->Step();
    }
    e.reset();
    Prefs::Use(nullptr);
}

}  // namespace

static void BM_MainMenuFrameIdle(benchmark::State& state) { MainMenuFrame(state, false); }
BENCHMARK(BM_MainMenuFrameIdle)->Unit(benchmark::kMicrosecond);

static void BM_MainMenuFrameBothCountersCounting(benchmark::State& state) { MainMenuFrame(state, true); }
BENCHMARK(BM_MainMenuFrameBothCountersCounting)->Unit(benchmark::kMicrosecond);
