/*
 * Lists the game's scenes by name with the function that builds each: start, menu and loading
 * screen, then the levels, then two enemy scenes per level that share one builder.
 */
#include "scenes/BuildList.h"

#include <iterator>
#include <string>

#include "app/SceneNames.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/StartScene.h"
#include "scenes/levels/Levels.h"

engine::BuildList GameBuildList() {
    using scene_names::kLevels;
    engine::BuildList list;
    list.Add(std::string(scene_names::kEmptyStartScene), BuildEmptyStartScene);
    list.Add(std::string(scene_names::kMainMenu), BuildMainMenuScene);
    list.Add(std::string(scene_names::kLoadingScreenScene), BuildLoadingScreenScene);
    // The levels in the order of scene_names::kLevels.
    void (*const levelBuilders[])(engine::Scene&) = {
        BuildBlackEyeFortress, BuildCreekGarden,       BuildMangleWoods,   BuildDesertedCastle,
        BuildMinistryTown,     BuildMinistryTownNight, BuildLegacyDungeon,
    };
    // Catches a missing or extra builder but not a swapped pair, which would give a level another
    // one's scene.
    static_assert(std::size(levelBuilders) == kLevels.size());
    for (std::size_t i = 0; i < kLevels.size(); ++i) list.Add(std::string(kLevels[i]), levelBuilders[i]);
    // Seven levels fill indices 3 to 9, so these pairs start at 10.
    for (std::string_view level : kLevels) {
        list.Add(std::string(level) + std::string(scene_names::kEnemiesSuffix), BuildEnemiesScene);
        list.Add(std::string(level) + std::string(scene_names::kEnemiesHardModeSuffix), BuildEnemiesScene);
    }
    return list;
}
