#include "scenes/levels/LevelCommon.h"

#include <string>

#include "app/DestroyIfNotHardMode.h"
#include "app/DisableOnLowEndDevices.h"
#include "app/GameDifficulty.h"
#include "app/LoadLevel.h"
#include "app/SceneEssentials.h"
#include "app/SyncGraphicSettings.h"
#include "platform/core/Engine.h"
#include "scenes/DeveloperAids.h"
#include "scenes/LaunchServices.h"
#include "scenes/Templates.h"

namespace {

engine::GameObject& Exit(std::string_view name, std::string_view target, LoadLevel::LoadLevelType goingTo) {
    auto& exit = engine::Engine::Current().CreateGameObject(std::string(name));
    auto* loadLevel = exit.AddComponent<LoadLevel>();
    loadLevel->SceneToLoad = std::string(target);
    loadLevel->GoingTo = goingTo;
    loadLevel->FadeInCanvas = templates::FadeInCanvas();
    return exit;
}

}  // namespace

void BuildLevelCommon(engine::Scene&, std::string_view previousLevel, std::string_view nextLevel) {
    engine::Engine& e = engine::Engine::Current();

    // The device tier and the difficulty are decided first, so that the player and the HUD made by the set-up
    // read this device's tier and the stored mode at their creation, not the defaults of a launch's first level.
    e.CreateGameObject("DisableOnLowEndDevices").AddComponent<DisableOnLowEndDevices>();
    e.CreateGameObject("GameDifficulty").AddComponent<GameDifficulty>();

    // Then the set-up: every other component of the level finds its flags and the player made.
    auto& essentials = e.CreateGameObject("SceneEssentials");
    auto* setUp = essentials.AddComponent<SceneEssentials>();
    setUp->NotificationCanvas = templates::NotificationCanvas();
    setUp->BackgroundMusicSystem = templates::BackgroundMusicSystem();
    setUp->PostProcess = templates::PostProcess();
    setUp->CameraRig = templates::CameraRig();
    setUp->PlayerCharacter = templates::PlayerCharacter();
    setUp->PlayerHud = templates::PlayerHud();
    setUp->EventSystem = templates::EventSystem();
    setUp->Localization = templates::Localization();
    setUp->FadeInObject = templates::FadeInObject();

    e.CreateGameObject("DestroyIfNotHardMode").AddComponent<DestroyIfNotHardMode>();

    auto& lights = e.CreateGameObject("Lights");
    auto* graphics = e.CreateGameObject("SyncGraphicSettings").AddComponent<SyncGraphicSettings>();
    graphics->Lights.push_back(lights);

    if (!nextLevel.empty()) AddInterstitialTrigger(Exit("NextLevelExit", nextLevel, LoadLevel::LoadLevelType::NextLevel));
    if (!previousLevel.empty()) Exit("PreviousLevelExit", previousLevel, LoadLevel::LoadLevelType::PreviousLevel);
    AddLevelDeveloperAids();
}

