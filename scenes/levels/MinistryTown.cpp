// MinistryTown: the common level set-up, the exits to its neighbours, its title card, the hunters' arena with the second
// phase and the final boss.
#include "app/SceneNames.h"
#include "scenes/levels/LevelCommon.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/levels/LocationName.h"
#include "scenes/levels/Levels.h"

void BuildMinistryTown(engine::Scene& scene) {
    BuildLevelCommon(scene, scene_names::kDesertedCastle, scene_names::kMinistryTownNight);
    AddLocationName("Ministry Town");
    AddLevelBlocksAndShrines(scene);
    AddGatesAndQuests(scene);
    AddHuntersArena(scene);
    AddFinalBossArena(scene);
}
