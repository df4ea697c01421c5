// The player streams its level's enemies: those within 30 m are active.
#include "enemies/EnableEnemiesNearPlayer.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

void AddEnemyStreaming(engine::GameObject& root) { root.AddComponent<EnableEnemiesNearPlayer>()->Radius = 30; }

}  // namespace player_parts
