#pragma once

#include <array>

#include "world/LootItems.h"

// What a reward crate holds and what the daily reward offers: one row of this table drawn with equal chance,
// its quantity drawn from the row's inclusive range. Every crate kind draws the same way.
namespace crate_items {

struct Row {
    loot::LootItems kind;
    int min;
    int max;
};

inline constexpr std::array<Row, 13> kRows{{
    {loot::LootItems::CommonBullet, 1, 2},
    {loot::LootItems::SmokeBomb, 1, 3},
    {loot::LootItems::FlyingBomb, 1, 2},
    {loot::LootItems::Shuriken, 2, 4},
    {loot::LootItems::LifeElixir, 3, 6},
    {loot::LootItems::ManaElixir, 3, 5},
    {loot::LootItems::AnaesthesiaElixir, 2, 4},
    {loot::LootItems::BlackPoisonElixir, 2, 5},
    {loot::LootItems::InvisibleElixir, 2, 4},
    {loot::LootItems::CursedPowerElixir, 1, 2},
    {loot::LootItems::Chings, 100, 199},
    {loot::LootItems::GreenMoti, 1, 3},
    {loot::LootItems::BlueMoti, 1, 1},
}};

struct Item {
    loot::LootItems kind = loot::LootItems::None;
    int quantity = 0;
};

// A row, then its quantity, from the engine's random source.
Item Draw();

}  // namespace crate_items
