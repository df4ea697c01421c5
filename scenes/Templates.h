#pragma once

#include "platform/core/Engine.h"

// The templates the scenes share: what every level's set-up creates, and the fade canvas of the scene change.
namespace templates {

engine::Template NotificationCanvas();
engine::Template BackgroundMusicSystem();
engine::Template PostProcess();
engine::Template CameraRig();
engine::Template PlayerCharacter();
engine::Template PlayerHud();
engine::Template EventSystem();
engine::Template Localization();
engine::Template FadeInObject();

// The full-screen fade the scene change puts up on its way out.
engine::Template FadeInCanvas();
// An object with an audio source that removes itself once its sound has played.
engine::Template AudioSourcePrefab();
// The title card that fades a title in and out.
engine::Template TitleCanvas();
// The marker where a complete death left half the Urami and Chings.
engine::Template LostUramiAndChingsVFX();

}  // namespace templates
