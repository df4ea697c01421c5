/*
 * Keeps both crate lists in memory as the working copy and writes them back whole after a change,
 * so Awake has to load them before a crate is added or removed.
 */
#include "world/RewardCrates.h"

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "world/CrateLists.h"
#include "world/StoredEndTime.h"

namespace {
constexpr std::string_view kOwner = "RewardCrates";
}

void RewardCrates::Awake() {
    // A list that does not load leaves its member as it was.
    if (auto main = crate_lists::Load(crate_lists::kMainList, kOwner)) RewardCratesList = std::move(*main);
    if (auto extra = crate_lists::Load(crate_lists::kExtraList, kOwner)) ExtraRewardCratesList = std::move(*extra);
}

void RewardCrates::AddCrate(const std::string& crateName) {
    engine::Prefs::Batch batch;
    if (int(RewardCratesList.size()) < crate_lists::kMainListSlots) {
        RewardCratesList.push_back(crateName);
    } else {
        ExtraRewardCratesList.push_back(crateName);
        const engine::DateTime now = engine::Engine::Current().clock().UtcNow();
        // The push comes first, so the size less one is the new crate's own index: the first extra
        // crate writes the end-time key of index 0.
        stored_end_time::Write(crate_lists::EndTimeKey(int(ExtraRewardCratesList.size()) - 1),
                               now.AddSeconds(crate_lists::kExtraCrateSeconds).value_or(now));
    }
    UpdatePlayerPrefs();
}

void RewardCrates::RemoveCrate(int crateIndex) {
    if (crateIndex < 0 || crateIndex >= int(RewardCratesList.size())) {
        engine::Log::Warning(kOwner, ": no main crate at ", crateIndex);
        return;
    }
    // No extra crate moves up into the gap here.
    RewardCratesList.erase(RewardCratesList.begin() + crateIndex);
    UpdatePlayerPrefs();
}

void RewardCrates::UpdatePlayerPrefs() {
    engine::Prefs::Batch batch;
    crate_lists::Save(crate_lists::kMainList, RewardCratesList);
    crate_lists::Save(crate_lists::kExtraList, ExtraRewardCratesList);
}
