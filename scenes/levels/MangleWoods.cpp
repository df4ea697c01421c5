// MangleWoods: the common level set-up, the exits to its neighbours, its blocks and shrine, gate 2 with its keeper,
// Gundan Gidh and the target of his quest (chosen here: the pause menu's map marks his quest in this level), and
// the second hunters' arena.
#include "app/SceneNames.h"
#include "scenes/levels/LevelCommon.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/levels/LocationName.h"
#include "scenes/levels/Levels.h"

void BuildMangleWoods(engine::Scene& scene) {
    BuildLevelCommon(scene, scene_names::kCreekGarden, scene_names::kDesertedCastle);
    AddLocationName("Mangle Woods");
    AddLevelBlocksAndShrines(scene);
    AddGatesAndQuests(scene);
    AddQuestGivers(scene);
    AddHuntersArena(scene);
}
