#include <benchmark/benchmark.h>

#include <memory>

#include "menus/PauseMenu.h"
#include "menus/RelocateUIButtons.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "player/HUDController.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

constexpr int kSwords = 40;

// The second level after the tutorial, with its player and HUD up; the inventory holds 40 katanas.
std::unique_ptr<Engine> InTheLevel(bool manySwords = false) {
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt("TutorialShowed", 1);
    Prefs::SetInt("PlayerLevel", 15);
    if (manySwords) {
        Prefs::SetInt("InventorySwordsCount", kSwords + 1);
        Prefs::SetInt("WeaponsDurabilityCount", kSwords + 1);
        for (int i = 0; i <= kSwords; ++i) {
            Prefs::SetInt(Str("InventorySwords_", i), i == 0 ? 0 : 2 + i % 10);
            Prefs::SetInt(Str("WeaponsDurability_", i), 45);
        }
    }
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("CreekGarden"));
    e->RunSeconds(0.5);
    return e;
}

PauseMenu& Menu() { return *HUDController::instance->PauseMenuPanel->GetComponent<PauseMenu>(); }

void Done(std::unique_ptr<Engine>& e) {
    e.reset();
    Prefs::Use(nullptr);
}

// The HUD opens the menu on the equipment tab (the overview filled from the store) and closes it again.
void BM_PauseMenuOpenOnEquipmentAndClose(benchmark::State& state) {
    auto e = InTheLevel();
    HUDController& hud = *HUDController::instance;
    for (auto _ : state) {
        hud.PauseMenu(true);
        hud.PauseMenu(false);
    }
    Done(e);
}
BENCHMARK(BM_PauseMenuOpenOnEquipmentAndClose)->Unit(benchmark::kMicrosecond);

// One opening of a list: the old rows out, the new ones built and the equipped one selected. The frame that
// destroys the old rows is not counted.
void OpenList(benchmark::State& state, int list, bool manySwords) {
    auto e = InTheLevel(manySwords);
    HUDController::instance->PauseMenu(true);
    PauseMenu& menu = Menu();
    for (auto _ : state) {
        menu.OnEquipmentPanelOpen(false);
        menu.OnEquipmentItemsPanelOpen(list);
        state.PauseTiming();
        e->Step();
        state.ResumeTiming();
    }
    Done(e);
}

void BM_PauseMenuSwordListOf40(benchmark::State& state) { OpenList(state, PauseMenu::KatanaList, true); }
BENCHMARK(BM_PauseMenuSwordListOf40)->Unit(benchmark::kMicrosecond);

void BM_PauseMenuSpecialAttackGrid(benchmark::State& state) { OpenList(state, PauseMenu::KatanaAbilitiesGrid, false); }
BENCHMARK(BM_PauseMenuSpecialAttackGrid)->Unit(benchmark::kMicrosecond);

// A level frame with the pause menu closed, beside the same level without the menu's panel and relocation layer.
void LevelFrame(benchmark::State& state, bool withMenu) {
    auto e = InTheLevel();
    if (!withMenu) {
        HUDController& hud = *HUDController::instance;
        Destroy(hud.PauseMenuPanel.get());
        Destroy(hud.MobileControlsForRelocating.get());
        e->Step();
    }
    for (auto _ : state) e->Step();
    Done(e);
}

void BM_LevelFrameWithoutPauseMenu(benchmark::State& state) { LevelFrame(state, false); }
BENCHMARK(BM_LevelFrameWithoutPauseMenu)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithClosedPauseMenu(benchmark::State& state) { LevelFrame(state, true); }
BENCHMARK(BM_LevelFrameWithClosedPauseMenu)->Unit(benchmark::kMicrosecond);

// A paused frame on the special-attack grid while its level bar grows, beside one after it has grown: the
// difference is the bar's step.
void GridFrame(benchmark::State& state, bool growing) {
    auto e = InTheLevel();
    HUDController::instance->PauseMenu(true);
    PauseMenu& menu = Menu();
    menu.OnEquipmentItemsPanelOpen(PauseMenu::KatanaAbilitiesGrid);
    e->RunFrames(120);
    int frame = 0;
    for (auto _ : state) {
        // The bar grows for 1.58 s: start it again before it ends.
        if (growing && frame++ % 60 == 0) {
            state.PauseTiming();
            menu.OnEquipmentPanelOpen(false);
            menu.OnEquipmentItemsPanelOpen(PauseMenu::KatanaAbilitiesGrid);
            e->Step();
            state.ResumeTiming();
        }
        e->Step();
    }
    Done(e);
}

void BM_PausedGridFrameBarGrown(benchmark::State& state) { GridFrame(state, false); }
BENCHMARK(BM_PausedGridFrameBarGrown)->Unit(benchmark::kMicrosecond);

void BM_PausedGridFrameBarGrowing(benchmark::State& state) { GridFrame(state, true); }
BENCHMARK(BM_PausedGridFrameBarGrowing)->Unit(benchmark::kMicrosecond);

// One frame step of a movable copy under a moving finger.
void BM_RelocateCopyDragStep(benchmark::State& state) {
    auto e = InTheLevel();
    HUDController& hud = *HUDController::instance;
    hud.RelocateButtons();
    e->Step();
    auto* copy = hud.MobileControlsForRelocating->transform().Find("RelocateAttackButton")->gameObject().GetComponent<RelocateUIButtons>();
    const Vector2 at = RectOnScreen(copy->gameObject())->center();
    const int finger = Input::BeginTouch(at);
    e->Step();
    Input::MoveTouch(finger, {at.x + 10, at.y});
    e->Step();
    for (auto _ : state) copy->Update();
    Done(e);
}
BENCHMARK(BM_RelocateCopyDragStep)->Unit(benchmark::kNanosecond);

}  // namespace
