// The player's template, "PlayerCharacter" (its clone "PlayerCharacter(Clone)"). Each subsystem that gives the
// player a part adds it through its own builder here, in the order the parts depend on each other: the
// controller first (the game's components find it at their creation), then the detection and the player core,
// whose inventory must exist before the weapon manager starts.
#include "platform/physics/Layers.h"
#include "player/PlayerDetectSystem.h"
#include "scenes/Templates.h"
#include "scenes/player/PlayerParts.h"

namespace templates {

engine::Template PlayerCharacter() {
    return {"PlayerCharacter", [](engine::GameObject& root) {
                root.SetTag("Player");
                root.SetLayer(engine::Layers::Player);
                player_parts::AddControllerParts(root);
                root.AddComponent<PlayerDetectSystem>();
                player_parts::AddPlayerCore(root);
                player_parts::AddWeaponModels(root);
                player_parts::AddCombatParts(root);
                player_parts::AddDeathPenalty(root);
                player_parts::AddLootParts(root);
                player_parts::AddEnemyStreaming(root);
                player_parts::AddItemParts(root);
            }};
}

}  // namespace templates
