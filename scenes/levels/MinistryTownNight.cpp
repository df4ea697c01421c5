// MinistryTownNight: the common level set-up, the exits to its neighbours, its title card, its blocks and shrine,
// the mentor's second dialogue with the barrier "BlockedPathForMinistryTownNight", the fifth hunters' arena, and
// the three ministers "Minister1" to "Minister3" (chosen here, all three in one level: the night is the main
// quest's step before them).
#include "app/SceneNames.h"
#include "scenes/levels/LevelCommon.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/levels/LocationName.h"
#include "scenes/levels/Levels.h"

void BuildMinistryTownNight(engine::Scene& scene) {
    BuildLevelCommon(scene, scene_names::kMinistryTown, scene_names::kLegacyDungeon);
    AddLocationName("Ministry Town at Night");
    AddLevelBlocksAndShrines(scene);
    AddGatesAndQuests(scene);
    AddHuntersArena(scene);
    AddMinisters(scene);
}
