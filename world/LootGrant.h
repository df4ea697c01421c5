#pragma once

#include "platform/core/Engine.h"
#include "world/LootItems.h"

// The grant of one loot kind with a quantity to the player in a level, by the kind's family: the wallet, the
// satchel of elixirs, bullets or special-attack items, the sword inventory, a stored counter or flag, or the
// crate lists. A part missing on the player is logged and its grant skipped.
namespace loot {

// True when a crate was added (the chest then tells the player where it went).
bool GrantToPlayer(LootItems kind, int quantity, engine::GameObject& player);

}  // namespace loot
