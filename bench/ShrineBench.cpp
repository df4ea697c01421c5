#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/KiRemainingFillCount.h"
#include "player/PlayerEvents.h"
#include "progression/Shrine.h"
#include "scenes/BuildList.h"
#include "scenes/progression/ShrineParts.h"

using namespace engine;

namespace {

constexpr Vector3 kShrine1{0, 0, 3};

// A level frame with ten shrines: the checkpoint shrine beside the player with its prompt shown and placed on
// screen as the player turns, its glow fading out and starting over, and another shrine's rest page counting
// down; the other eight idle out of range. The baseline is the same level with its shrine removed.
void LevelFrame(benchmark::State& state, bool withShrines) {
    Prefs::Use(std::make_shared<MemoryStore>());
    KiRemainingFillCount::KiRemainingFillCountObjectExists = false;
    for (std::string_view key : {"TutorialShowed", "TutorialDone", "ShrineTutorial", "TutorialDoneCustom"})
        Prefs::SetInt(key, 1);
    Prefs::SetInt("LegacyDungeonCurrentShrineIndex", 1);
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("LegacyDungeon"));

    GameObject* first = e->Find("Shrine1");
    std::vector<Shrine*> shrines{first->GetComponent<Shrine>()};
    if (withShrines) {
        e->Build([&] {
            for (int i = 2; i <= 10; ++i) {
                auto& object = e->CreateGameObject("Shrine" + std::to_string(i));
                object.transform().SetPosition({40.f * float(i), 0, 40});
                auto* shrine = object.AddComponent<Shrine>();
                shrine->ShrineIndex = i;
                shrine_parts::AddShrineBody(object, *shrine);
                shrine_parts::AddShrineMenu(object, *shrine, "ShrineButton");
                shrines.push_back(shrine);
            }
        });
    } else {
        Destroy(first);
    }
    e->RunSeconds(1.5);
    if (withShrines) shrines[1]->RestPanel->SetActive(true);

    GameObject* player = PlayerEvents::Player.get();
    int frame = 0;
    for (auto _ : state) {
        if (withShrines && !shrines[0]->FadeOutShrineEmission) {
            shrines[0]->currentIntensity = 2;
            shrines[0]->FadeOutShrineEmission = true;
        }
        // The player turns a little either way, within the prompt's facing angle: the prompt stays up and moves
        // on the screen.
        const float yaw = (frame++ % 60 < 30) ? 5.f : -5.f;
        const Vector3 toShrine = kShrine1 - player->transform().position();
        player->transform().SetRotation(Quaternion::LookRotation(toShrine) * Quaternion::Euler(0, yaw, 0));
        KiRemainingFillCount::secondsLeft = 600;
        e->Step();
    }
    e.reset();
    Prefs::Use(nullptr);
}

}  // namespace

static void BM_LevelFrameWithoutShrines(benchmark::State& state) { LevelFrame(state, false); }
BENCHMARK(BM_LevelFrameWithoutShrines)->Unit(benchmark::kMicrosecond);

static void BM_LevelFrameWithTenShrines(benchmark::State& state) { LevelFrame(state, true); }
BENCHMARK(BM_LevelFrameWithTenShrines)->Unit(benchmark::kMicrosecond);
