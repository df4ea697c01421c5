#include "scenes/BuildList.h"

#include <string>

#include "scenes/LevelScenes.h"
#include "scenes/LoadingScreenScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SceneNames.h"
#include "scenes/StartScene.h"

engine::BuildList GameBuildList() {
    using scene_names::kLevels;
    engine::BuildList list;
    list.Add(std::string(scene_names::kEmptyStartScene), BuildEmptyStartScene);
    list.Add(std::string(scene_names::kMainMenu), BuildMainMenuScene);
    list.Add(std::string(scene_names::kLoadingScreenScene), BuildLoadingScreenScene);
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        std::string_view previous = i > 0 ? kLevels[i - 1] : std::string_view();
        std::string_view next = i + 1 < kLevels.size() ? kLevels[i + 1] : std::string_view();
        list.Add(std::string(kLevels[i]),
                 [previous, next](engine::Scene& scene) { BuildLevelScene(scene, previous, next); });
    }
    for (std::string_view level : kLevels) {
        list.Add(std::string(level) + std::string(scene_names::kEnemiesSuffix), BuildEnemiesScene);
        list.Add(std::string(level) + std::string(scene_names::kEnemiesHardModeSuffix), BuildEnemiesScene);
    }
    return list;
}
