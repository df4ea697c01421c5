// CreekGarden: the common level set-up, the exits to its neighbours, its blocks and its shrine, its gates 4 and 5
// with their keepers, the Writer (the main quest's first giver, chosen here as the first level past the tutorial),
// the first of the five hunters' arenas and the smith.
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
    AddQuestGivers(scene);
    AddHuntersArena(scene);
    AddCreekGardenSmithy(scene);
}
