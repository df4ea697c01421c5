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
#include "progression/SmithyShop.h"
#include "scenes/BuildList.h"
#include "scenes/progression/ShrineParts.h"
#include "scenes/progression/SmithyParts.h"

using namespace engine;

namespace {

constexpr Vector3 kShrine1{0, 0, 3};

enum class Smith { None, InContact, OutOfContact };

// A level frame with ten shrines: the checkpoint shrine beside the player with its prompt shown and placed on
// screen as the player turns, its glow fading out and starting over, and another shrine's rest page counting
// down; the other eight idle out of range. The baseline is the same level with its shrine removed. With a smith,
// he stands a step ahead of the player: touching him (his prompt shown and placed as the player turns), or out
// of his reach (the prompt's step ends at its first test).
void LevelFrame(benchmark::State& state, bool withShrines, Smith smith = Smith::None) {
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
        if (smith != Smith::None) {
            const Transform& at = PlayerEvents::Player->transform();
            e->Build([&] {
                auto& object = e->CreateGameObject("Smithy");
                object.transform().SetPosition(at.position() + (kShrine1 - at.position()).Normalized() * 1.5f);
                auto* shop = object.AddComponent<SmithyShop>();
                smithy_parts::AddSmithyBody(object, *shop);
                smithy_parts::AddSmithyShopMenu(object, *shop);
            });
        }
    } else {
        Destroy(first);
    }
    e->RunSeconds(1.5);
    if (withShrines) shrines[1]->RestPanel->SetActive(true);

    GameObject* player = PlayerEvents::Player.get();
    GameObject* smithObject = smith == Smith::None ? nullptr : e->Find("Smithy");
    SmithyShop* shop = smithObject ? smithObject->GetComponent<SmithyShop>() : nullptr;
    int frame = 0;
    for (auto _ : state) {
        // The contact is held as the physics would hold it for a player leaning on the smith.
        if (shop) shop->PlayerIsInRange = smith == Smith::InContact;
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

static void BM_LevelFrameWithTenShrinesAndTheSmithInContact(benchmark::State& state) {
    LevelFrame(state, true, Smith::InContact);
}
BENCHMARK(BM_LevelFrameWithTenShrinesAndTheSmithInContact)->Unit(benchmark::kMicrosecond);

static void BM_LevelFrameWithTenShrinesAndTheSmithOutOfContact(benchmark::State& state) {
    LevelFrame(state, true, Smith::OutOfContact);
}
BENCHMARK(BM_LevelFrameWithTenShrinesAndTheSmithOutOfContact)->Unit(benchmark::kMicrosecond);
