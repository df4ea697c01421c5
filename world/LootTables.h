#pragma once

#include <array>
#include <string_view>

#include "world/LootItems.h"

// What an opening chest gives in the slots its creator left empty. Preset slots are always kept. Before the
// first level's tutorial is over every empty slot becomes Chings; after it each level scene has its own table
// of chained rolls, with a rare roll on the first slot, a crate row, and Chings as the fallback that merges into
// an earlier Chings slot. Every roll is a fresh draw of the engine's random source, in the tables' order.
namespace loot_tables {

struct Slots {
    std::array<loot::LootItems, 3> item{};
    std::array<int, 3> quantity{};
};

// How many slots the chest gives: the highest preset slot, or when none is preset 1, 2 or 3 by the stored
// "CommonTreasureChances" (the higher, the more often a single item).
int Count(const Slots& slots);
// Fills the empty slots among the first `count` for the scene, and returns `count`.
int Fill(Slots& slots, int count, std::string_view scene, bool tutorialShowed);
// Count, then Fill.
int Decide(Slots& slots, std::string_view scene, bool tutorialShowed);

// Whether the scene has a table of its own.
bool HasTable(std::string_view scene);

}  // namespace loot_tables
