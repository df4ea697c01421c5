/*
 * Bridges two scenes: shows a tip, loads the target in the background and keeps the result on hold
 * until the player goes on. Start fills the panel and launches LoadSceneAsync, which waits for the
 * app-open flag and then stores the load operation. Update follows that operation and calls
 * OnSceneLoaded once when it is done. From there DestroyLoadingScreen, reached by a tap or
 * directly for some targets, switches on the fade canvas, and OnDestroy restores time scale and
 * volume. SceneToLoad is static and must be written before this component starts.
 */
#include "app/LoadingScreenScript.h"

#include <algorithm>

#include "app/LoadLevel.h"
#include "app/SDKInitialization.h"
#include "app/SceneEssentials.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "platform/core/Random.h"
#include "platform/core/Timeline.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/device/Analytics.h"
#include "platform/localization/Localization.h"
#include "platform/store/Prefs.h"

using engine::Prefs;
using engine::SceneManager;

namespace {

std::string Phrase(std::string_view key) { return engine::Localization::GetPhrase(key); }

constexpr std::pair<std::string_view, std::string_view> kLevelUpgradeTip{"LoadingScreen/Level Upgrade Heading",
                                                                        "LoadingScreen/Level Upgrade Description"};
}  // namespace

// The declared type fixes the size at 16. A longer list needs that number changed here and in the
// header, while a shorter one would leave pairs of empty keys at its end for the draw to hit.
const std::array<std::pair<std::string_view, std::string_view>, 16> LoadingScreenScript::kTips{{
    kLevelUpgradeTip,
    kLevelUpgradeTip,
    {"LoadingScreen/Stealth Heading", "LoadingScreen/Stealth Description"},
    {"LoadingScreen/Stealth DeathStab Heading", "LoadingScreen/Stealth DeathStab Description"},
    {"LoadingScreen/Mid-Battle Weapon Switch Heading", "LoadingScreen/Mid-Battle Weapon Switch Description"},
    {"LoadingScreen/Running While Locked-On Heading", "LoadingScreen/Running While Locked-On Description"},
    {"LoadingScreen/Acquiring Shinju Heading", "LoadingScreen/Acquiring Shinju Description"},
    {"LoadingScreen/Perfect Dodge Heading", "LoadingScreen/Perfect Dodge Description"},
    {"LoadingScreen/Combat Style Heading", "LoadingScreen/Combat Style Description"},
    {"LoadingScreen/Performing Finisher Move Heading", "LoadingScreen/Performing Finisher Move Description"},
    {"LoadingScreen/Finisher Move Heading", "LoadingScreen/Finisher Move Description"},
    {"LoadingScreen/Uninterrupted Attacks Heading", "LoadingScreen/Uninterrupted Attacks 2 Description"},
    {"LoadingScreen/Counter Uninterrupted Attacks Heading", "LoadingScreen/Counter Uninterrupted Attacks Description"},
    {"LoadingScreen/Fast Travel Heading", "LoadingScreen/Fast Travel Description"},
    {"LoadingScreen/Sword Special Attacks Heading", "LoadingScreen/Sword Special Attacks 2 Description"},
    kLevelUpgradeTip,
}};

void LoadingScreenScript::Start() {
    const bool menuTarget = SceneToLoad == LoadLevel::kMainMenu || SceneToLoad == LoadLevel::kLoadingScreenScene;
    if (Prefs::GetInt(SceneEssentials::kLevelOneFirstTime) == 1 && !previousSceneIsMainMenu && !menuTarget)
        engine::Time::SetTimeScale(1);

    const bool inLoader = SceneManager::GetActiveScene().name() == kLoaderScene;
    // Must happen before the load begins: the target replaces the current scene, and this object
    // has to survive that to show the prompt. In the Loader scene the object is neither kept nor
    // starts a load itself.
    if (!inLoader) engine::DontDestroyOnLoad(&gameObject());

    if (FullScreenPanel) {
        FullScreenPanel->onClick.Add(this, &LoadingScreenScript::DestroyLoadingScreen);
        // Locked until OnSceneLoaded, since a tap during the load would start the fade before the
        // target is there.
        FullScreenPanel->interactable = false;
    } else {
        engine::Log::Warning("FullScreenPanel is missing.");
    }
    if (LoadingText) LoadingText->text = Phrase(kLoadingPhrase);
    ShowTip(engine::Random::Default().Range(0, int(kTips.size())));

    if (!inLoader) StartRoutine(LoadSceneAsync());
    engine::Analytics::CustomEvent(SceneToLoad);
}

// An index outside the table lands on its nearest end: 16 shows entry 15, -3 shows entry 0. The
// timeline entry reports r as it was passed.
void LoadingScreenScript::ShowTip(int r) {
    const auto& [heading, description] = kTips[std::size_t(std::clamp(r, 0, int(kTips.size()) - 1))];
    if (TipTitle) TipTitle->text = Phrase(heading);
    if (TipDescription) TipDescription->text = Phrase(description);
    if (engine::Timeline::HasListeners()) engine::Timeline::Emit("loading", engine::Str("tip ", r, ": ", Phrase(heading)));
}

bool LoadingScreenScript::AppOpenIsActive() {
    return SDKInitialization::Instance && SDKInitialization::Instance->AppOpenIsActive;
}

// With the flag already set the load starts without waiting a frame. Otherwise the flag is polled
// once a frame against real time, so the time scale has no influence: entered at 42 s, the wait
// ends at the first frame at or after 52 s.
engine::Routine LoadingScreenScript::LoadSceneAsync() {
    // An ad SDK that never starts must not hold the game on the loading screen: past the bound the load starts
    // anyway. A missing mediation start counts as the flag not set.
    const double deadline = engine::Time::realtimeSinceStartup() + kAppOpenBoundSeconds;
    while (!AppOpenIsActive() && engine::Time::realtimeSinceStartup() < deadline) co_await engine::NextFrame();
    if (!AppOpenIsActive())
        engine::Log::Warning("LoadingScreenScript: the app-open start flag did not come within ",
                             kAppOpenBoundSeconds, " s; loading ", SceneToLoad, " anyway");
    StartLoadingScene();
}

void LoadingScreenScript::StartLoadingScene() {
    loadingOperation = SceneManager::LoadSceneAsync(SceneToLoad);
    if (!loadingOperation) engine::Log::Error("LoadingScreenScript: ", SceneToLoad, " cannot be loaded");
}

// The bar is written only when the progress differs, so the timeline gets an entry for each change
// instead of one for each frame. isSceneLoaded keeps OnSceneLoaded from running again while isDone
// stays true.
void LoadingScreenScript::Update() {
    if (!loadingOperation) return;
    const float progress = std::clamp(loadingOperation->progress, 0.f, 1.f);
    if (LoadingBar && LoadingBar->value() != progress) {
        LoadingBar->SetValue(progress);
        if (engine::Timeline::HasListeners()) engine::Timeline::Emit("loading", engine::Str("progress ", progress));
    }
    if (!isSceneLoaded && loadingOperation->isDone) OnSceneLoaded();
}

// Volume and time scale go to 0 for every target, even those that skip the tap, because OnDestroy
// brings both back.
void LoadingScreenScript::OnSceneLoaded() {
    engine::AudioListener::SetVolume(0);
    engine::Time::SetTimeScale(0);
    isSceneLoaded = true;
    if (SceneToLoad == LoadLevel::kMainMenu || SceneToLoad == kGraphicTestingScene) {
        DestroyLoadingScreen();
        return;
    }
    if (LoadingText) {
        LoadingText->text = Phrase(kTapToContinuePhrase);
        if (auto* animator = LoadingText->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }
    if (FullScreenPanel) FullScreenPanel->interactable = true;
}

// Only switches the fade canvas on; the object is not removed here, so time and sound stay at 0
// until OnDestroy runs.
void LoadingScreenScript::DestroyLoadingScreen() {
    if (!FadeInCanvas) {
        engine::Log::Warning("FadeInCanvas is missing.");
        return;
    }
    FadeInCanvas->SetActive(true);
    if (FullScreenPanel) FullScreenPanel->interactable = false;  // one tap only
}

// The sound switch of the options page holds across scenes: the stored "Sound" (on when missing) sets the volume.
void LoadingScreenScript::OnDestroy() {
    engine::Time::SetTimeScale(1);
    // Any stored value other than 0 gives full volume.
    engine::AudioListener::SetVolume(engine::Prefs::GetInt(PauseMenuOptionsPanelScript::kSound, 1) == 0 ? 0.f : 1.f);
}
