// The parts of combat the player core calls before combat itself is built: each is the least of its class, in
// its own folder, to be filled in place by its own issue.
#include "player/AnimationEvents.h"
#include "player/SwordSpecialAttacks.h"
#include "player/WeaponSocketSystem.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

void AddCombatStandIns(engine::GameObject& root) {
    root.AddComponent<AnimationEvents>();
    root.AddComponent<WeaponSocketSystem>();
    root.AddComponent<SwordSpecialAttacks>();
}

}  // namespace player_parts
