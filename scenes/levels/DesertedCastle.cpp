// DesertedCastle: the common level set-up, the exits to its neighbours, its blocks and shrine, gate 1 with its
// keeper, the key gate "Renraku" with the chest of its key (chosen here: no other level holds a key gate), the
// third hunters' arena, and its walled courtyard with the low wall across the way before its first enemies.
#include "app/SceneNames.h"
#include "scenes/levels/LevelCommon.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/levels/LocationName.h"
#include "scenes/levels/Levels.h"

void BuildDesertedCastle(engine::Scene& scene) {
    BuildLevelCommon(scene, scene_names::kMangleWoods, scene_names::kMinistryTown);
    AddLocationName("Deserted Castle");
    AddLevelBlocksAndShrines(scene);
    AddGatesAndQuests(scene);
    AddQuestGivers(scene);
    AddHuntersArena(scene);
    AddCastleCourtyard(scene);
}
