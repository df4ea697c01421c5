#include <benchmark/benchmark.h>

#include <memory>

#include "bosses/SurdoiMi.h"
#include "menus/TutorialScript.h"
#include "platform/controller/Health.h"
#include "platform/controller/Motor.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "player/PlayerEvents.h"
#include "scenes/BuildList.h"

using namespace engine;

namespace {

// The first level on a fresh save (its course running) or on one whose tutorial is over (the course skipped),
// past the director's delayed start.
std::unique_ptr<Engine> BlackEyeFortress(bool course) {
    Prefs::Use(std::make_shared<MemoryStore>());
    Prefs::SetInt("BlackEyeFortressStoryCutscenes1", 0);
    if (!course) Prefs::SetInt("TutorialShowed", 1);
    auto e = std::make_unique<Engine>();
    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("BlackEyeFortress"));
    e->RunSeconds(2.5);
    return e;
}

// One per-frame step of the director at its busiest: the sprint lesson running (its release and its finish
// tested), the gun lesson armed (the distance to its gopher) and the stealth gate measured. The baseline is the
// step of a director before its delayed start, which returns at once.
void DirectorStep(benchmark::State& state, bool busy) {
    auto e = BlackEyeFortress(true);
    TutorialScript& director = *TutorialScript::instance;
    if (busy) {
        director.sprintTutorialStarted = true;
        director.WeaponEquipTutorialDone = true;
        TutorialScript::finisherMoveTutorialDone = true;
        director.StealthGopherTutorialStarted = false;
    } else {
        director.tpInput = nullptr;
    }
    for (auto _ : state) director.Update();
    e.reset();
    Prefs::Use(nullptr);
    TutorialScript::ResetStaticVariables(false);
}

// A frame of the first level with the player in the course's boss fight (Surdoi Mi), both topped up every second;
// the baseline is the same level with the course skipped.
void BossFightFrame(benchmark::State& state, bool fight) {
    auto e = BlackEyeFortress(fight);
    GameObject* player = PlayerEvents::Player.get();
    player->GetComponent<Motor>()->isImmortal = true;
    Health* boss = nullptr;
    if (fight) {
        boss = TutorialScript::instance->SurdoiMiHealthController.get();
        player->transform().SetPosition(boss->transform().position() - Vector3{0, 0, 2});
        e->RunSeconds(1);
    }
    int frame = 0;
    for (auto _ : state) {
        if (boss && frame++ % 60 == 0) boss->ResetHealth();
        e->Step();
    }
    e.reset();
    Prefs::Use(nullptr);
    TutorialScript::ResetStaticVariables(false);
}

}  // namespace

static void BM_TutorialDirectorStepBeforeItsStart(benchmark::State& state) { DirectorStep(state, false); }
BENCHMARK(BM_TutorialDirectorStepBeforeItsStart)->Unit(benchmark::kNanosecond);

static void BM_TutorialDirectorStepAtItsBusiest(benchmark::State& state) { DirectorStep(state, true); }
BENCHMARK(BM_TutorialDirectorStepAtItsBusiest)->Unit(benchmark::kNanosecond);

static void BM_BlackEyeFortressFrameCourseSkipped(benchmark::State& state) { BossFightFrame(state, false); }
BENCHMARK(BM_BlackEyeFortressFrameCourseSkipped)->Unit(benchmark::kMicrosecond);

static void BM_BlackEyeFortressFrameInTheCoursesBossFight(benchmark::State& state) { BossFightFrame(state, true); }
BENCHMARK(BM_BlackEyeFortressFrameInTheCoursesBossFight)->Unit(benchmark::kMicrosecond);
