#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "scenes/BuildList.h"
#include "world/AttendanceRewards.h"
#include "world/CrateLists.h"
#include "world/DailyRewardsScript.h"
#include "world/ExtraRewardCrates.h"
#include "world/FreeRewardsScript.h"
#include "world/RewardCratesManager.h"
#include "world/StoredEndTime.h"

using namespace engine;

namespace {

// A main-menu frame with every reward counting down: three crates unlocking (one of them in the open
// information panel), ten extra crates waiting to be discarded, the calendar's next day, the free rewards'
// period and the daily reward's timer, all far enough ahead that nothing ends during the run. Beside it the
// same menu with the five reward components switched off: the difference is their own work.
void MenuRewardsFrame(benchmark::State& state, bool rewardsOn) {
    Prefs::Use(std::make_shared<MemoryStore>());
    auto e = std::make_unique<Engine>();
    const DateTime now = e->clock().UtcNow();
    const auto ahead = [&](double hours) { return *now.AddSeconds(hours * 3600); };
    Prefs::SetInt("TutorialDone", 1);
    Prefs::SetInt("TutorialShowed", 1);
    Prefs::SetInt("CurrentAttendanceForRewards", 3);
    stored_end_time::Write("AttendanceRewardsEndTime", ahead(20));
    crate_lists::Save(crate_lists::kMainList, {"CommonRewardCrate", "SpecialRewardCrate", "PremiumRewardCrate"});
    for (int slot = 0; slot < 3; ++slot) {
        Prefs::SetInt(RewardCratesManager::ListIndexKey(slot), slot);
        Prefs::SetInt(RewardCratesManager::StartedKey(slot), 1);
        stored_end_time::Write(RewardCratesManager::EndTimeKey(slot), ahead(2 + slot));
    }
    crate_lists::Save(crate_lists::kExtraList, std::vector<std::string>(10, "CommonRewardCrate"));
    for (int i = 0; i < 10; ++i) stored_end_time::Write(crate_lists::EndTimeKey(i), ahead(20));
    Prefs::SetInt("FreeRewardsTimeStarted", 1);
    stored_end_time::Write("FreeRewardsEndTime", ahead(20));
    Prefs::SetInt("DailyRewardTimeStarted", 1);
    stored_end_time::Write("DailyRewardEndTime", ahead(20));

    e->SetBuildList(GameBuildList());
    e->LoadSceneNow(e->buildList().IndexOf("MainMenu"));
    e->RunSeconds(0.5);
    GameObject* rewards = e->Find("MainMenuRewards");
    auto* crates = rewards->GetComponent<RewardCratesManager>();
    crates->OpenRewardInfoPanel(0);
    Component* parts[] = {crates, rewards->GetComponent<ExtraRewardCrates>(), rewards->GetComponent<AttendanceRewards>(),
                          rewards->GetComponent<FreeRewardsScript>(), rewards->GetComponent<DailyRewardsScript>()};
    if (!rewardsOn)
        for (Component* part : parts) part->SetEnabled(false);
    for (auto _ : state) e->Step();
    if (crates->StateOf(2) != RewardCratesManager::SlotState::Unlocking) state.SkipWithError("a crate stopped unlocking");
    e.reset();
    Prefs::Use(nullptr);
}

}  // namespace

static void BM_MenuRewardsFrameRewardsOff(benchmark::State& state) { MenuRewardsFrame(state, false); }
BENCHMARK(BM_MenuRewardsFrameRewardsOff)->Unit(benchmark::kMicrosecond);

static void BM_MenuRewardsFrameEveryCountdownRunning(benchmark::State& state) { MenuRewardsFrame(state, true); }
BENCHMARK(BM_MenuRewardsFrameEveryCountdownRunning)->Unit(benchmark::kMicrosecond);
