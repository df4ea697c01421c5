// What the world gives the player: the carried items' systems that loot fills, the crate lists of a level, and
// the push's effect that breaks the breakables.
#include "player/Abilities.h"
#include "player/AnimationEvents.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "scenes/player/PlayerParts.h"
#include "scenes/world/LootScenes.h"
#include "world/RewardCrates.h"

namespace player_parts {

void AddLootParts(engine::GameObject& root) {
    root.AddComponent<Elixirs>();
    root.AddComponent<Bullets>();
    root.AddComponent<Abilities>();
    root.AddComponent<RewardCrates>();
    if (auto* events = root.GetComponent<AnimationEvents>()) events->AlmightyPushEffects = templates::AlmightyPushEffects();
}

}  // namespace player_parts
