// The loot of "BlackEyeFortress". The player starts at the origin facing +z: a preset chest stands right
// ahead with its loot button up at the start. To the left (-x) a jar to push and, 3 units beyond it, a strong
// crate, with a healing crystal beside that path; the other chests, the reward trees and the Ki crystal stand
// off it. The way ahead stays clear.
#include "platform/core/Engine.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/world/LootScenes.h"
#include "world/HealingCrystal.h"
#include "world/LootSystem.h"

namespace {

using loot::LootItems;

engine::GameObject& Place(const char* name, engine::Vector3 position) {
    auto& object = engine::Engine::Current().CreateGameObject(name);
    object.transform().SetPosition(position);
    return object;
}

LootSystem& Chest(const char* name, engine::Vector3 position) {
    auto& object = Place(name, position);
    loot_scenes::BuildLootChest(object);
    return *object.GetComponent<LootSystem>();
}

void Preset(LootSystem& chest, std::array<LootItems, 3> items, std::array<int, 3> quantities) {
    chest.Item1 = items[0];
    chest.Item2 = items[1];
    chest.Item3 = items[2];
    chest.ItemsQuantity = quantities;
    chest.DestroyAfterMinute = false;
}

}  // namespace

void AddBlackEyeFortressLoot(engine::Scene&) {
    Preset(Chest("PresetLootChest", {0, 0, 1.5f}), {LootItems::Chings, LootItems::Shuriken, LootItems::Sword1Lvl1},
           {30, 3, 1});
    Preset(Chest("CrateLootChest", {-3, 0, 6}), {LootItems::SpecialRewardCrate, LootItems::Gun, LootItems::DivineChings},
           {2, 5, 1});
    Chest("RolledLootChest", {6, 0, 4});

    loot_scenes::BuildBreakable(Place("BreakableJar", {-5.5f, 0, 0}), false);
    loot_scenes::BuildBreakable(Place("StrongBreakableCrate", {-8.5f, 0, 0}), true);
    auto& healing = Place("HealingCrystal", {-7, 0, 2});
    loot_scenes::BuildHealingCrystal(healing);
    healing.GetComponent<HealingCrystal>()->WatchAd = true;

    loot_scenes::BuildElixirTree(Place("ElixirTree", {-6, 0, -6}));
    loot_scenes::BuildTreeTreasureBox(Place("TreeTreasureBox", {6, 0, -6}));
    loot_scenes::BuildKiCrystal(Place("KiCrystal", {4, 0, -9}));
}
