#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/effects/Effects.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "scenes/BuildList.h"
#include "scenes/world/QuestScenes.h"
#include "world/GateOpenQuest.h"
#include "world/GateOpenSystem.h"
#include "world/GoForward.h"
#include "world/NPC.h"
#include "world/OnRendererEnableDisable.h"
#include "world/RotateAround.h"
#include "world/ScaleUpDown.h"
#include "world/StoryScrolll.h"
#include "world/SystemTimeBasedInteraction.h"

using namespace engine;

namespace {

// "LegacyDungeon" with its player standing and its HUD up, bare of its scroll and time-gated examples; `add`
// builds the objects of a case as the level would, and they run past their delayed starts (a keeper takes the
// HUD after 1 s). The baseline adds nothing.
std::unique_ptr<Engine> Level(const std::function<void(Engine&)>& add) {
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt("TutorialShowed", 1);
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("LegacyDungeon"));
    for (const char* example : {"StoryScroll1", "HeavyStone1", "StrongDoor1"})
        if (GameObject* object = e->Find(example)) Destroy(object);
    e->Build([&] { add(*e); });
    e->RunSeconds(1.5);
    return e;
}

void RunFrames(benchmark::State& state, std::unique_ptr<Engine>& e, const std::function<void()>& beforeEach = {}) {
    for (auto _ : state) {
        if (beforeEach) beforeEach();
        e->Step();
    }
    e.reset();
    Prefs::Use(nullptr);
}

GateOpenSystem& OpenableGate(const std::string& name, Vector3 at) {
    quest_scenes::GateLayout layout;
    layout.name = name;
    layout.position = at;
    layout.locked = false;
    layout.remembered = false;
    layout.interstitialAd = false;
    GameObject* block = Engine::Current().Find("Block1");
    layout.block = block ? &block->transform() : nullptr;
    return quest_scenes::BuildGate(layout);
}

GateOpenQuest& Keeper(GateOpenSystem& gate, Vector3 at) {
    quest_scenes::KeeperLayout layout;
    layout.position = at;
    layout.lines = {"The gophers took the valley.", "Kill them and the gate is yours."};
    layout.objective = "Kill the gophers first.";
    layout.completed = "The way is open.";
    return quest_scenes::BuildKeeper(gate, layout);
}

NPC& Villager(const std::string& name, Vector3 at) {
    GameObject& root = Engine::Current().CreateGameObject(name);
    root.transform().SetPosition(at);
    NPC& npc = quest_scenes::BuildNPC(root);
    npc.NPCDialogues = {"Have you seen my ox?", ""};
    npc.KuroWashiDialogues = {"", "I will look for it."};
    return npc;
}

void BM_LevelFrameAlone(benchmark::State& state) {
    auto e = Level([](Engine&) {});
    RunFrames(state, e);
}
BENCHMARK(BM_LevelFrameAlone)->Unit(benchmark::kMicrosecond);

// Eight each of gates (unlocked), their keepers, quest NPCs, scrolls and time-gated objects with their timers
// running, 40 m and more from the player; `steps` gathers their frame steps.
std::unique_ptr<Engine> FortyOutOfRange(std::vector<Component*>& steps) {
    std::vector<SystemTimeBasedInteraction*> timed;
    auto e = Level([&](Engine&) {
        for (int i = 0; i < 8; ++i) {
            const std::string n = std::to_string(i);
            const float x = 40.0f + 6.0f * float(i);
            GateOpenSystem& gate = OpenableGate("BenchGate" + n, {x, 0, 40});
            steps.push_back(&gate);
            steps.push_back(&Keeper(gate, {x, 0, 45}));
            steps.push_back(&Villager("BenchVillager" + n, {x, 0, 50}));
            steps.push_back(&quest_scenes::BuildStoryScroll("BenchScroll" + n, {x, 0, 55}));
            timed.push_back(&quest_scenes::BuildTimeGatedObject("BenchStone" + n, {x, 0, 60}, i % 2 == 1));
            steps.push_back(timed.back());
        }
    });
    for (SystemTimeBasedInteraction* object : timed) object->OnInteractButtonClick();
    e->Step();
    return e;
}

void BM_LevelFrameWith40InteractablesOutOfRange(benchmark::State& state) {
    std::vector<Component*> steps;
    auto e = FortyOutOfRange(steps);
    RunFrames(state, e);
}
BENCHMARK(BM_LevelFrameWith40InteractablesOutOfRange)->Unit(benchmark::kMicrosecond);

// The same forty's own frame steps alone, called as the frame would: the part of the frame above that is theirs
// rather than their bodies', models' and animators' in the engine's passes.
void BM_40InteractablesOwnStepsOutOfRange(benchmark::State& state) {
    std::vector<Component*> steps;
    auto e = FortyOutOfRange(steps);
    for (auto _ : state)
        for (Component* c : steps) c->Update();
    state.SetItemsProcessed(state.iterations() * std::int64_t(steps.size()));
    e.reset();
    Prefs::Use(nullptr);
}
BENCHMARK(BM_40InteractablesOwnStepsOutOfRange)->Unit(benchmark::kMicrosecond);

// One each of a gate, a keeper, a quest NPC, a scroll and a time-gated object ahead of the player, in range and
// faced, their prompts shown; their anchors move every frame as a moving camera would move them on screen, so
// each button is placed again.
void BM_LevelFrameWith5PromptsInRangeMoving(benchmark::State& state) {
    GateOpenSystem* gate = nullptr;
    GateOpenQuest* keeper = nullptr;
    NPC* villager = nullptr;
    StoryScrolll* scroll = nullptr;
    SystemTimeBasedInteraction* stone = nullptr;
    auto e = Level([&](Engine&) {
        gate = &OpenableGate("BenchGate", {0, 0, 5});
        keeper = &Keeper(OpenableGate("BenchKeeperGate", {0, 0, 40}), {-1.5f, 0, 2.5f});
        villager = &Villager("BenchVillager", {1.5f, 0, 2.5f});
        scroll = &quest_scenes::BuildStoryScroll("BenchScroll", {-0.8f, 0, 3.5f});
        stone = &quest_scenes::BuildTimeGatedObject("BenchStone", {0.8f, 0, 1.5f}, false);
    });
    gate->playerIsInRange = true;
    keeper->PlayerIsInRange = true;
    villager->PlayerIsInRange = true;
    scroll->PlayerIsInRange = true;
    e->RunFrames(3);
    int shown = 0;
    for (GameObject* canvas : {gate->Canvas.get(), keeper->Canvas.get(), villager->Canvas.get(), scroll->Canvas.get(),
                               stone->Canvas.get()})
        shown += canvas && canvas->activeSelf();
    if (shown != 5) {
        state.SkipWithError("not every prompt is shown");
        return;
    }
    float drift = 0;
    RunFrames(state, e, [&] {
        const float step = (drift += 0.001f) > 0.5f ? (drift = 0) : 0.001f;
        gate->PositionOfButton.y += step;
        keeper->PositionOfInteractButton.y += step;
        villager->PositionOfInteractButton.y += step;
        scroll->PositionOfInteractButton.y += step;
        stone->PositionOfInteractButton.y += step;
    });
}
BENCHMARK(BM_LevelFrameWith5PromptsInRangeMoving)->Unit(benchmark::kMicrosecond);

// 25 each of objects moving forward, pulsing in scale, watching their renderer and circling a pivot.
void BM_LevelFrameWith100UtilityBehaviours(benchmark::State& state) {
    auto e = Level([](Engine& engine) {
        GameObject& pivot = engine.CreateGameObject("BenchPivot");
        pivot.transform().SetPosition({0, 0, 30});
        for (int i = 0; i < 25; ++i) {
            const float x = -12.0f + float(i);
            engine.CreateGameObject("BenchMover").AddComponent<GoForward>()->speed = 0.01f;
            GameObject& pulse = engine.CreateGameObject("BenchPulse");
            pulse.transform().SetPosition({x, 1, 20});
            pulse.AddComponent<ScaleUpDown>()->OnStart = true;
            GameObject& watched = engine.CreateGameObject("BenchWatched");
            watched.AddComponent<Renderer>();
            watched.AddComponent<OnRendererEnableDisable>();
            GameObject& orbit = engine.CreateGameObject("BenchOrbit");
            orbit.transform().SetPosition({x, 2, 35});
            orbit.AddComponent<RotateAround>()->TargetObject = pivot;
        }
    });
    RunFrames(state, e);
}
BENCHMARK(BM_LevelFrameWith100UtilityBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
