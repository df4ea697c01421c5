#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "player/PlayerEvents.h"
#include "scenes/BuildList.h"
#include "scenes/world/LootScenes.h"
#include "world/ElixirTree.h"
#include "world/GiveLootOnBroken.h"
#include "world/HealingCrystal.h"
#include "world/LootSystem.h"

using namespace engine;

namespace {

// A level without loot of its own, built with its player standing and its HUD up, past the delayed starts.
std::unique_ptr<Engine> StandingInALevel() {
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("LegacyDungeon"));
    e->RunSeconds(0.5);
    return e;
}

GameObject& Placed(Engine& e, const char* name, Vector3 at, void (*build)(GameObject&)) {
    GameObject& object = e.CreateGameObject(name);
    object.transform().SetPosition(at);
    build(object);
    return object;
}

void BuildChest(GameObject& object) { loot_scenes::BuildLootChest(object); }
void BuildJar(GameObject& object) { loot_scenes::BuildBreakable(object, false); }

// The per-frame work of the loot objects themselves, once they have started: each one's frame step, called as
// the frame would. The level goes afterwards.
void RunFrameSteps(benchmark::State& state, std::unique_ptr<Engine>& e, const std::vector<Component*>& steps) {
    e->RunFrames(3);
    for (auto _ : state)
        for (Component* c : steps) c->Update();
    state.SetItemsProcessed(state.iterations() * std::int64_t(steps.size()));
    e.reset();
    Prefs::Use(nullptr);
}

// Ten each of chests, breakables, reward trees and crystals, 40 units or more from the player.
void BM_LootObjectsOutOfRange(benchmark::State& state) {
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt("TutorialShowed", 1);
    auto e = StandingInALevel();
    std::vector<Component*> steps;
    for (int i = 0; i < 10; ++i) {
        const float x = 40.0f + 3.0f * float(i);
        steps.push_back(Placed(*e, "Chest", {x, 0, 40}, BuildChest).GetComponent<LootSystem>());
        steps.push_back(Placed(*e, "Jar", {x, 0, 50}, BuildJar).GetComponent<GiveLootOnBroken>());
        steps.push_back(Placed(*e, "Tree", {x, 0, 60}, loot_scenes::BuildElixirTree).GetComponent<ElixirTree>());
        steps.push_back(Placed(*e, "Crystal", {x, 0, 70}, loot_scenes::BuildHealingCrystal).GetComponent<HealingCrystal>());
    }
    RunFrameSteps(state, e, steps);
}
BENCHMARK(BM_LootObjectsOutOfRange)->Unit(benchmark::kMicrosecond);

// Five breakables within reach and in sight, each casting its ray at the player every frame. Their neighbour
// search is off, so that none of them gives way to another and every one casts.
void BM_BreakablesInRangeCastingSightRays(benchmark::State& state) {
    Prefs::Use(std::make_shared<MemoryStore>());
    auto e = StandingInALevel();
    std::vector<Component*> steps;
    for (int i = 0; i < 5; ++i) {
        const float x = -1.2f + 0.6f * float(i);
        auto* jar = Placed(*e, "Jar", {x, 0, 1.5f}, BuildJar).GetComponent<GiveLootOnBroken>();
        jar->layerMask = 0;
        steps.push_back(jar);
    }
    RunFrameSteps(state, e, steps);
}
BENCHMARK(BM_BreakablesInRangeCastingSightRays)->Unit(benchmark::kMicrosecond);

// One opening of a chest with three preset slots (Chings, an elixir, a crate) on the game's SQLite store: the
// grant, the panels and the one transaction that writes them.
void BM_ThreeSlotOpeningOnSqlite(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirue-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    Prefs::Use(std::make_shared<SqliteStore>(pattern + "/save.db"));
    auto e = StandingInALevel();
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& object = Placed(*e, "Chest", {0, 0, 1.5f}, BuildChest);
        auto* chest = object.GetComponent<LootSystem>();
        chest->Item1 = loot::LootItems::Chings;
        chest->Item2 = loot::LootItems::LifeElixir;
        chest->Item3 = loot::LootItems::CommonRewardCrate;
        chest->ItemsQuantity = {20, 2, 1};
        e->Step();
        state.ResumeTiming();
        chest->OnInteractButtonClick();
        state.PauseTiming();
        chest->DestroyMe();
        e->Step();
        state.ResumeTiming();
    }
    e.reset();
    Prefs::Use(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_ThreeSlotOpeningOnSqlite)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
