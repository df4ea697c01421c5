#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/PlayerEvents.h"
#include "progression/SmithyShop.h"
#include "progression/SmithyShopTradeMenu.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

// CreekGarden after the first level with its smith set up; the save holds something of every kind to sell.
std::unique_ptr<Engine> CreekGarden() {
    Prefs::Use(std::make_shared<MemoryStore>());
    for (std::string_view key : {"TutorialShowed", "TutorialDone", "ShrineTutorial", "TutorialDoneCustom", "SmithyTutorial"})
        Prefs::SetInt(key, 1);
    Prefs::SetInt("HighestLevelUnlocked", 8);
    for (std::string_view kind : {"LifeElixir", "KiElixir", "DivineElixir", "SmokeBomb", "Shuriken", "CommonBullet",
                                  "SilverBullet"})
        Prefs::SetInt(Str(kind, "Quantity"), 3);
    for (std::string_view key : {"LifeStone", "GreenMoti", "BlueMoti", "WhiteLotus", "Fujiwara"}) Prefs::SetInt(key, 2);
    // Five swords for sale beside the two the player starts with.
    const int swords[] = {0, 1, 2, 5, 12, 15, 22};
    Prefs::SetInt("InventorySwordsCount", 7);
    Prefs::SetInt("WeaponsDurabilityCount", 7);
    for (int i = 0; i < 7; ++i) {
        Prefs::SetInt(Str("InventorySwords_", i), swords[i]);
        Prefs::SetInt(Str("WeaponsDurability_", i), 40);
    }
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("CreekGarden"));
    e->RunSeconds(1.5);
    return e;
}

// The smith's one frame step, on its own: with the player touching and facing him (the prompt tested and placed
// on the screen), and out of his reach (the step ends at its first test).
void PromptStep(benchmark::State& state, bool inContact) {
    auto e = CreekGarden();
    auto* smith = e->Find("Smithy")->GetComponent<SmithyShop>();
    Transform& player = PlayerEvents::Player->transform();
    const Transform& at = smith->transform();
    player.SetPositionAndRotation(at.position() + at.forward() * 0.8f, Quaternion::LookRotation(at.forward() * -1.f));
    e->Step();
    smith->PlayerIsInRange = inContact;
    for (auto _ : state) smith->Update();
    state.counters["prompt shown"] = smith->Canvas->activeSelf() ? 1 : 0;
    e.reset();
    Prefs::Use(nullptr);
}

// A category switch of the open trade page with the two frames after it, in which the Sell category builds its
// rows and shows or hides its sections; the baseline is the same two frames without a switch.
void TradeSwitch(benchmark::State& state, int category) {
    auto e = CreekGarden();
    auto* smith = e->Find("Smithy")->GetComponent<SmithyShop>();
    smith->OnInteractButtonClick();
    e->RunSeconds(0.6);
    smith->OnTradeButtonClicked();
    e->RunSeconds(0.5);
    auto* trade = smith->TradePanel->GetComponent<SmithyShopTradeMenu>();
    for (auto _ : state) {
        if (category == 1) trade->OnBuyCategoryButtonClick();
        if (category == 2) trade->OnSellCategoryButtonClick();
        e->Step();
        e->Step();
    }
    state.counters["katana rows"] = double(trade->TradePanelBuySwordListContent->transform().childCount() - 1);
    e.reset();
    Prefs::Use(nullptr);
}

}  // namespace

static void BM_SmithPromptStepInContact(benchmark::State& state) { PromptStep(state, true); }
BENCHMARK(BM_SmithPromptStepInContact);

static void BM_SmithPromptStepOutOfContact(benchmark::State& state) { PromptStep(state, false); }
BENCHMARK(BM_SmithPromptStepOutOfContact);

static void BM_TradePageTwoFrames(benchmark::State& state) { TradeSwitch(state, 0); }
BENCHMARK(BM_TradePageTwoFrames)->Unit(benchmark::kMicrosecond);

static void BM_TradeBuyCategorySwitch(benchmark::State& state) { TradeSwitch(state, 1); }
BENCHMARK(BM_TradeBuyCategorySwitch)->Unit(benchmark::kMicrosecond);

static void BM_TradeSellCategorySwitch(benchmark::State& state) { TradeSwitch(state, 2); }
BENCHMARK(BM_TradeSellCategorySwitch)->Unit(benchmark::kMicrosecond);
