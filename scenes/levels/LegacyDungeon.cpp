// LegacyDungeon: the common level set-up and the exits to its neighbours.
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
}
