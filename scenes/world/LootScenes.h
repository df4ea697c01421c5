#pragma once

#include <string>

#include "platform/core/Engine.h"

// The loot objects of the levels and the main menu's extra crates, as the scenes hold them: each builder fills
// an object the caller made (and named: object names are part of the save format), with the field values and
// the parts the game code expects.
namespace loot_scenes {

// The loot chest: its canvas (above the HUD) with the loot button, three item panels and the okay button, the
// okay sound, the idle effect and the item pictures.
void BuildLootChest(engine::GameObject& root);
// A breakable loot object on layer 18 with its push prompt; a strong one is pushed by holding.
void BuildBreakable(engine::GameObject& root, bool strong);
void BuildElixirTree(engine::GameObject& root);
void BuildTreeTreasureBox(engine::GameObject& root);
void BuildHealingCrystal(engine::GameObject& root);
void BuildKiCrystal(engine::GameObject& root);

// The main menu's extra-crates panel and its button, on the main menu's rewards object.
void AddExtraRewardCrates(engine::GameObject& mainMenuRewards);

}  // namespace loot_scenes

namespace templates {

// The chest every creator makes ("Loot Item", its clones "Loot Item(Clone)"); other names make the same chest
// under theirs ("Enemy Loot Item").
engine::Template LootItem(std::string name = "Loot Item");
// The push's effect that the player's push clips make under the player: it breaks the breakables around it.
engine::Template AlmightyPushEffects();
// The strong push's hold effect on the player (breakables, time-gated objects), with the light it leaves behind
// to fade by itself.
engine::Template StrongAlmightPushVFX();

}  // namespace templates
