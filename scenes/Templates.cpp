#include "scenes/Templates.h"

#include "app/BackgroundMusicSystem.h"
#include "app/FadeInOutImageComponent.h"
#include "app/NotificationCentre.h"
#include "platform/audio/Audio.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/effects/Camera.h"
#include "platform/effects/Effects.h"
#include "scenes/CombatTemplates.h"
#include "scenes/DestroyWhenSoundEnds.h"
#include "scenes/UiBuild.h"

using engine::Color;

namespace templates {

namespace {

engine::Template Empty(const char* name) {
    return {name, [](engine::GameObject&) {}};
}

// A canvas on the template's root: the clone's root becomes a top canvas of its own.
void MakeCanvas(engine::GameObject& root, int sortingOrder) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
}

}  // namespace

engine::Template NotificationCanvas() {
    return {"NotificationCanvas", [](engine::GameObject& root) {
                MakeCanvas(root, ui_build::kNotificationOrder);
                auto& panel = ui_build::RectObject("Panel", root.transform(), {0, 380}, {1400, 140});
                ui_build::AddImage(panel, Color(0, 0, 0, 0.8f), false);
                auto* message = ui_build::AddText(ui_build::FullScreenObject("Message", panel.transform()), "");
                auto* centre = root.AddComponent<NotificationCentre>();
                centre->Message = message;
                centre->Panel = panel;
                centre->AudioSourcePrefab = AudioSourcePrefab();
                centre->messageCounterSFX = engine::MakeAudioClip("messageCounterSFX", 0.4);
            }};
}

// The nine tracks are known by name and length; nothing is decoded.
engine::Template BackgroundMusicSystem() {
    return {"BackgroundMusicSystem", [](engine::GameObject& root) {
                auto* source = root.AddComponent<engine::AudioSource>();
                source->playOnAwake = false;
                source->loop = true;
                source->SetVolume(0.6f);
                auto* music = root.AddComponent<::BackgroundMusicSystem>();
                music->HuntersFightMusic = engine::MakeAudioClip("HuntersFightMusic", 184);
                music->Clan1IdleMusic = engine::MakeAudioClip("Clan1IdleMusic", 212);
                music->Clan1FightMusic = engine::MakeAudioClip("Clan1FightMusic", 156);
                music->Clan2IdleMusic = engine::MakeAudioClip("Clan2IdleMusic", 198);
                music->Clan2FightMusic = engine::MakeAudioClip("Clan2FightMusic", 161);
                music->Clan3IdleMusic = engine::MakeAudioClip("Clan3IdleMusic", 205);
                music->Clan3FightMusic = engine::MakeAudioClip("Clan3FightMusic", 149);
                music->MinistryTownNightMusic = engine::MakeAudioClip("MinistryTownNightMusic", 230);
                music->MinistersBossFightMusic = engine::MakeAudioClip("MinistersBossFightMusic", 176);
            }};
}

// The post-processing volume: its bloom is switched on the main camera's layer.
engine::Template PostProcess() { return Empty("PostProcess"); }

// The camera rig of the character controller: the main camera with the controller's camera (the player's
// melee input finds it), its post-processing layer and the scene's ears.
engine::Template CameraRig() {
    return {"CameraRig", [](engine::GameObject& root) {
                auto& camera = engine::Engine::Current().CreateGameObject("Main Camera", &root.transform());
                camera.SetTag("MainCamera");
                camera.transform().SetLocalPosition({0, 2, -4});
                camera.AddComponent<engine::Camera>();
                AddCameraStates(*camera.AddComponent<engine::ControllerCamera>());
                camera.AddComponent<engine::PostProcessLayer>();
                camera.AddComponent<engine::AudioListener>();
            }};
}

engine::Template EventSystem() { return Empty("EventSystem"); }
engine::Template Localization() { return Empty("Localization"); }

// The level's opening fade from black; it takes no taps and removes itself when done.
engine::Template FadeInObject() {
    return {"FadeInObject", [](engine::GameObject& root) {
                MakeCanvas(root, ui_build::kFadeOrder);
                auto& image = ui_build::FullScreenObject("FadeImage", root.transform());
                ui_build::AddImage(image, Color::Black(), false);
                auto* fade = image.AddComponent<FadeInOutImageComponent>();
                fade->FadeOut = true;
                fade->FadeTime = 1;
                fade->DestroyAfter = true;
                fade->DestroyRootParent = true;
            }};
}

// Fades to black over the scene being left; it takes taps so that nothing is pressed during the change.
engine::Template FadeInCanvas() {
    return {"FadeInCanvas", [](engine::GameObject& root) {
                MakeCanvas(root, ui_build::kFadeOrder);
                auto& image = ui_build::FullScreenObject("FadeImage", root.transform());
                ui_build::AddImage(image, Color::Black().WithAlpha(0));
                auto* fade = image.AddComponent<FadeInOutImageComponent>();
                fade->FadeOut = false;
                fade->FadeTime = 1;
            }};
}

engine::Template AudioSourcePrefab() {
    return {"AudioSourcePrefab", [](engine::GameObject& root) {
                root.AddComponent<engine::AudioSource>()->playOnAwake = false;
                root.AddComponent<DestroyWhenSoundEnds>();
            }};
}

}  // namespace templates
