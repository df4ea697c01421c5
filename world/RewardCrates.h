#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

// The reward crates on the player in a level: both stored crate lists, loaded when the player is made and saved
// on every change. Level loot adds a crate here; the main menu alone counts the extra crates down.
class RewardCrates : public engine::Component {
    KIRUE_ENTRY_POINTS(RewardCrates, engine::Component)
public:
    std::vector<std::string> RewardCratesList;
    std::vector<std::string> ExtraRewardCratesList;

    // Into the main list while it holds fewer than three, else into the extra list with its discard instant
    // 30 minutes ahead; both lists are saved, all in one store batch.
    void AddCrate(const std::string& crateName);
    // Removes that main entry and saves both lists.
    void RemoveCrate(int crateIndex);
    void UpdatePlayerPrefs();

    void Awake() override;
};

KIRUE_ENTRIES(RewardCrates, KIRUE_ENTRY(RewardCrates, AddCrate), KIRUE_ENTRY(RewardCrates, RemoveCrate),
              KIRUE_ENTRY(RewardCrates, UpdatePlayerPrefs))
