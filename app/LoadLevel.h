#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "app/SceneNames.h"

// The one road of every scene change: the target's name goes to the loading screen, the direction of travel
// to a static the shrines read, the screen fades, and after the waits the loading scene replaces this one.
class LoadLevel : public engine::Component {
    KIRUE_ENTRY_POINTS(LoadLevel, engine::Component)

public:
    enum class LoadLevelType { None = 0, PreviousLevel = 1, NextLevel = 2, InterconnectedLevel = 3 };

    static constexpr std::string_view kHighestLevelUnlocked = "HighestLevelUnlocked";
    static constexpr std::string_view kCurrentLevel = "CurrentLevel";
    static constexpr std::string_view kRateUsPopupScene = "RateUsPopupScene";  // + the target scene's name

    static constexpr std::string_view kEmptyStartScene = scene_names::kEmptyStartScene;
    static constexpr std::string_view kMainMenu = scene_names::kMainMenu;
    static constexpr std::string_view kLoadingScreenScene = scene_names::kLoadingScreenScene;
    static constexpr std::string_view kFirstLevel = scene_names::kBlackEyeFortress;
    // The levels' build indices: the first level comes after the start, menu and loading scenes.
    static constexpr int kFirstLevelBuildIndex = 3;
    static constexpr int kLastLevelBuildIndex = 9;

    static constexpr double kWaitBeforeLoad = 2;      // scaled seconds
    static constexpr double kRealWaitOutOfLevel = 2;  // real seconds, except out of build index 0
    static constexpr double kFadeStartDelay = 0.5;    // real seconds
    static constexpr double kDelayedFade = 1;         // scaled seconds, when the rate-us pop-up is offered

    // The direction of the most recent change; it survives the scene load and is never stored.
    static inline LoadLevelType loadLevelType = LoadLevelType::None;

    // Empty: continue at the stored level.
    std::string SceneToLoad = std::string(kMainMenu);
    LoadLevelType GoingTo = LoadLevelType::None;
    engine::Template FadeInCanvas;
    bool StartFunctionExecuted = false;

    void Start() override;

    void LoadScene();
    void FadeInScreen();
    engine::Routine FadeInCOroutine();
    engine::Routine LoadLoadingScreenScene();

    static const char* TypeName(LoadLevelType type);

private:
    void SetUp();
    std::string ResolveTarget() const;
    static std::optional<int> StoredLevel(std::string_view key);
};

KIRUE_ENTRIES(LoadLevel, KIRUE_ENTRY(LoadLevel, LoadScene), KIRUE_ENTRY(LoadLevel, FadeInScreen))
