// BlackEyeFortress: the common level set-up, the exits to its neighbours, its story, its loot, the practice station
// (the melee enemies' practice fight, beside the first shrine), its blocks and the tutorial course. No hunters'
// arena: the tutorial's own fight brings the first hunter, and the main quest's hunters begin in the next level.
#include "app/SceneNames.h"
#include "scenes/levels/LevelCommon.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/levels/Levels.h"
#include "scenes/levels/LocationName.h"
#include "scenes/levels/OpeningStory.h"

void BuildBlackEyeFortress(engine::Scene& scene) {
    BuildLevelCommon(scene, std::string_view(), scene_names::kCreekGarden);
    AddLocationName("Black Eye Fortress");
    AddBlackEyeFortressStory();
    AddBlackEyeFortressLoot(scene);
    AddPracticeStation(scene);
    AddLevelBlocksAndShrines(scene);
    AddTutorialCourse(scene);
}
