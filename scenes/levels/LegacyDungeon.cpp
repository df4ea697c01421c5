// LegacyDungeon: the common level set-up, the exits to its neighbours, its title card, its blocks and shrine, the
// interactables' examples and the friend-only arena with the Werewolf and its bell tree.
#include "app/SceneNames.h"
#include "scenes/levels/LevelCommon.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/levels/LocationName.h"
#include "scenes/levels/Levels.h"

void BuildLegacyDungeon(engine::Scene& scene) {
    BuildLevelCommon(scene, scene_names::kMinistryTownNight, std::string_view());
    AddLocationName("Legacy Dungeon");
    AddLevelBlocksAndShrines(scene);
    AddGatesAndQuests(scene);
    AddWerewolfArena(scene);
}
