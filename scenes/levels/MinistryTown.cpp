// MinistryTown: the common level set-up, the exits to its neighbours, its title card, its blocks and shrine, the
// mentor and his gate "MinistryTownGate1", the fourth hunters' arena, which holds Surdoi Mi's second phase, the
// hidden final boss "Taguchi Sensei" and the set "SurdoiMiCutsceneStuff" of the second phase's ending.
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
