#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "app/SceneNames.h"

// The loading screen of "LoadingScreenScene": it outlives the load of the target, shows a tip and the progress,
// then holds the freshly loaded scene still and silent behind a tap prompt; the tap fades it out and its removal
// gives time and sound back. The main menu is entered without the tap.
class LoadingScreenScript : public engine::Component {
    KIRUE_ENTRY_POINTS(LoadingScreenScript, engine::Component)

public:
    static constexpr std::string_view kLoadingPhrase = "LoadingScreen/Loading";
    static constexpr std::string_view kTapToContinuePhrase = "LoadingScreen/Tap to Continue";
    static constexpr std::string_view kLoaderScene = "Loader";
    static constexpr std::string_view kGraphicTestingScene = "GraphicTestingScene";
    static constexpr double kAppOpenBoundSeconds = 10;  // real time

    // (heading key, description key) by the drawn number 0..15; the level-upgrade tip comes up 3 times in 16.
    static const std::array<std::pair<std::string_view, std::string_view>, 16> kTips;

    // The scene to load: written by every scene change.
    static inline std::string SceneToLoad = std::string(scene_names::kBlackEyeFortress);
    // Whether the scene change left the main menu.
    static inline bool previousSceneIsMainMenu = true;

    engine::Ref<engine::Button> FullScreenPanel;
    engine::Ref<engine::Text> TipTitle;
    engine::Ref<engine::Text> TipDescription;
    engine::Ref<engine::Slider> LoadingBar;
    engine::Ref<engine::Text> LoadingText;
    engine::Ref<engine::GameObject> FadeInCanvas;
    engine::AsyncOperation loadingOperation;
    bool isSceneLoaded = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine LoadSceneAsync();
    void StartLoadingScene();
    void OnSceneLoaded();
    void DestroyLoadingScreen();

private:
    static bool AppOpenIsActive();
    void ShowTip(int r);
};

KIRUE_ENTRIES(LoadingScreenScript, KIRUE_ENTRY(LoadingScreenScript, DestroyLoadingScreen))
