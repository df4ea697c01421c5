#pragma once

#include <string_view>

#include "platform/core/Engine.h"

// The first game code of every level: at its creation, before any component of the scene has a first frame,
// it repairs the save flags that depend on the level entered, records the level, and creates the scene's
// shared objects, the player among them at this object's position and rotation.
class SceneEssentials : public engine::Component {
public:
    static constexpr std::string_view kLevelOneFirstTime = "LevelOneFirstTime";
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    static constexpr std::string_view kTutorialDone = "TutorialDone";
    static constexpr std::string_view kShrineTutorial = "ShrineTutorial";
    static constexpr std::string_view kSmithyTutorial = "SmithyTutorial";
    static constexpr std::string_view kMainQuestIndex = "MainQuestIndex";
    // The first hunter boss's defeat record: its object name followed by "One".
    static constexpr std::string_view kFirstHunterDefeated = "Surdoi Mi Lv. 1One";
    static constexpr std::string_view kNumberOfHuntersDefeated = "NumberOfHuntersDefeated";

    // Levels from this build index on count the tutorial as done.
    static constexpr int kTutorialOverAboveBuildIndex = 4;

    // Created in this order.
    engine::Template NotificationCanvas;
    engine::Template BackgroundMusicSystem;
    engine::Template PostProcess;
    engine::Template CameraRig;
    engine::Template PlayerCharacter;
    engine::Template PlayerHud;
    engine::Template EventSystem;
    engine::Template Localization;
    engine::Template FadeInObject;

    void Awake() override;

private:
    void FixSaveFlags(std::string_view sceneName, int buildIndex);
    void CreateSharedObjects();
};
