// CreekGarden: the common level set-up, the exits to its neighbours, its blocks and its shrine, its gates and
// keepers, the hunters' arena and the smith.
#include "app/SceneNames.h"
#include "scenes/levels/LevelCommon.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/levels/LocationName.h"
#include "scenes/levels/Levels.h"

void BuildCreekGarden(engine::Scene& scene) {
    BuildLevelCommon(scene, scene_names::kBlackEyeFortress, scene_names::kMangleWoods);
    AddLocationName("Creek Garden");
    AddLevelBlocksAndShrines(scene);
    AddGatesAndQuests(scene);
    AddHuntersArena(scene);
    AddCreekGardenSmithy(scene);
}
