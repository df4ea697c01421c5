#include "app/LoadLevel.h"

#include "app/FadeInOutImageComponent.h"
#include "app/LoadingScreenScript.h"
#include "app/RateUsManager.h"
#include "app/RemoteConfigInitial.h"
#include "app/SceneEssentials.h"
#include "platform/core/Timeline.h"
#include "platform/store/Prefs.h"

using engine::Prefs;
using engine::SceneManager;
using engine::Str;

const char* LoadLevel::TypeName(LoadLevelType type) {
    switch (type) {
        case LoadLevelType::None: return "None";
        case LoadLevelType::PreviousLevel: return "PreviousLevel";
        case LoadLevelType::NextLevel: return "NextLevel";
        case LoadLevelType::InterconnectedLevel: return "InterconnectedLevel";
    }
    return "?";
}

void LoadLevel::Start() {
    if (!StartFunctionExecuted) SetUp();
}

void LoadLevel::SetUp() {
    if (!Prefs::HasKey(kHighestLevelUnlocked)) Prefs::SetInt(kHighestLevelUnlocked, kFirstLevelBuildIndex);
    // The first scene decides the target whatever the scene set: the first level until the tutorial is done.
    if (SceneManager::GetActiveScene().name() == kEmptyStartScene)
        SceneToLoad = std::string(Prefs::GetInt(SceneEssentials::kTutorialDone) == 1 ? kMainMenu : kFirstLevel);
    StartFunctionExecuted = true;
}

void LoadLevel::LoadScene() {
    if (!StartFunctionExecuted) SetUp();
    engine::Scene& leaving = SceneManager::GetActiveScene();
    LoadingScreenScript::previousSceneIsMainMenu = leaving.name() == kMainMenu;
    const std::string target = ResolveTarget();
    LoadingScreenScript::SceneToLoad = target;
    loadLevelType = GoingTo;
    engine::Time::SetTimeScale(1);
    const std::string change =
        Str("LoadLevel ", leaving.name(), " -> ", target, ", LoadLevel.loadLevelType = ", TypeName(loadLevelType));
    engine::Log::Info(change);
    engine::Timeline::Emit("scene", change);

    // The rate-us offer is made once per target scene, never on the way out of the start, menu or loading
    // scenes, nor into the first level or a menu.
    const std::string rateUsKey = Str(kRateUsPopupScene, target);
    const int leavingIndex = leaving.buildIndex();
    engine::Ref<RateUsManager> rateUs = RateUsManager::Instance;
    const bool offer = rateUs && Prefs::GetInt(rateUsKey) == 0 && leavingIndex != 0 && leavingIndex != 1 &&
                       leavingIndex != 2 && target != kFirstLevel && target != kMainMenu &&
                       target != kLoadingScreenScene;
    if (offer) {
        rateUs->ShowPopup(0);
        Prefs::SetInt(rateUsKey, 1);  // whether or not the pop-up was shown
        StartRoutine(FadeInCOroutine());
        StartRoutine(LoadLoadingScreenScene());
        return;
    }
    FadeInScreen();
    StartRoutine(LoadLoadingScreenScene());
}

std::optional<int> LoadLevel::StoredLevel(std::string_view key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    auto stored = Prefs::Get(key);
    const int* index = stored ? std::get_if<int>(&*stored) : nullptr;
    if (!index || *index < kFirstLevelBuildIndex || *index > kLastLevelBuildIndex) {
        engine::Log::Warning("LoadLevel: stored \"", key, "\" ", stored ? engine::ToText(*stored) : std::string("?"),
                             " is not a level's build index");
        return std::nullopt;
    }
    return *index;
}

std::string LoadLevel::ResolveTarget() const {
    if (!SceneToLoad.empty()) return SceneToLoad;
    // A stored index that names no level would load a scene with an empty name: fall back level by level.
    std::optional<int> index = StoredLevel(kCurrentLevel);
    if (!index) index = StoredLevel(kHighestLevelUnlocked);
    if (!index) {
        if (Prefs::HasKey(kCurrentLevel) || Prefs::HasKey(kHighestLevelUnlocked))
            engine::Log::Warning("LoadLevel: no stored level to continue at; build index ", kFirstLevelBuildIndex,
                                 " is used");
        index = kFirstLevelBuildIndex;
    }
    std::string name = SceneManager::GetSceneNameByBuildIndex(*index);
    if (name.empty()) {
        engine::Log::Error("LoadLevel: the build list has no scene at index ", *index, "; ", kFirstLevel,
                           " is used");
        name = std::string(kFirstLevel);
    }
    return name;
}

void LoadLevel::FadeInScreen() {
    if (!FadeInCanvas) {
        engine::Log::Warning("FadeInCanvas is missing.");
        return;
    }
    engine::GameObject* canvas = engine::Instantiate(FadeInCanvas);
    auto* fade = canvas ? canvas->GetComponentInChildren<FadeInOutImageComponent>(true) : nullptr;
    if (!fade) {
        engine::Log::Warning("FadeInOutImageComponent is missing on FadeInCanvas.");
        return;
    }
    // The fade runs in real time and leaves the canvas up until the scene is replaced.
    fade->ScaledTime = false;
    fade->startDelay = float(kFadeStartDelay);
    fade->DestroyAfter = false;
    fade->DestroyRootParent = false;
}

engine::Routine LoadLevel::FadeInCOroutine() {
    co_await engine::Seconds(kDelayedFade);
    FadeInScreen();
}

// The waits on other objects poll once a frame instead of awaiting a condition: GCC 12 releases what a
// condition's lambda captures once too often when a suspended routine is destroyed with its scene.
engine::Routine LoadLevel::LoadLoadingScreenScene() {
    co_await engine::Seconds(kWaitBeforeLoad);
    const engine::Ref<RemoteConfigInitial> remote = RemoteConfigInitial::instance;
    while (remote && !remote->ischecked) co_await engine::NextFrame();
    if (SceneManager::GetActiveScene().buildIndex() != 0) co_await engine::RealSeconds(kRealWaitOutOfLevel);
    const engine::Ref<RateUsManager> rateUs = RateUsManager::Instance;
    while (rateUs && !rateUs->closeLastPanel) co_await engine::NextFrame();
    SceneManager::LoadScene(kLoadingScreenScene);
}
