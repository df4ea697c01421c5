/*
 * Picks an idle and a fight track by scene name, then compares the loaded clip each frame with the
 * one the shared detection flag calls for. Track changes go through PlayMusic, which keeps one
 * fade routine alive: it lowers the volume to 0, swaps the clip and restores the volume. The
 * on/off setting is static and mirrored in the store, and the static functions reach the running
 * player through instance. The pause menu handlers set the volume of the same source that the fade
 * works on.
 */
#include "app/BackgroundMusicSystem.h"

#include <utility>

#include "app/SceneNames.h"
#include "platform/device/Device.h"
#include "platform/store/Prefs.h"
#include "player/HUDController.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"

namespace names = scene_names;

using engine::Prefs;

void BackgroundMusicSystem::Start() {
    // Forced to 0 at each start below 1536 MB, even after the player turned music on; the default
    // of 1 therefore applies only to devices at or above the limit.
    if (engine::Device::systemMemorySize() < kMusicOffBelowMemoryMB) Prefs::SetInt(kMusic, 0);
    if (!Prefs::HasKey(kMusic)) Prefs::SetInt(kMusic, 1);
    EnableMusic = Prefs::GetInt(kMusic) == 1;
    instance = this;

    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::Warning("BackgroundMusicSystem: AudioSource is missing on ", name(), ".");
        return;
    }
    // Read before any fade touches the source, since fades start from this level and return to it.
    defaultVolume = audioSource->volume();
    ChooseTracks(engine::SceneManager::GetActiveScene().name());

    PlayMusic(currentIdleMusic, kToFightFade);
    Invoke("DelayedStart", kDelayedStart);
    // Volume 0 ends the fade loop at its next check. The track still plays, silently, so turning
    // music on only has to raise the volume.
    if (!EnableMusic) SetVolume(0);
}

void BackgroundMusicSystem::ChooseTracks(std::string_view scene) {
    if (scene == names::kMangleWoods || scene == names::kDesertedCastle) {
        currentIdleMusic = Clan2IdleMusic;
        CurrentFightMusic = Clan2FightMusic;
    } else if (scene == names::kMinistryTown) {
        currentIdleMusic = Clan3IdleMusic;
        CurrentFightMusic = Clan3FightMusic;
    } else if (scene == names::kMinistryTownNight) {
        currentIdleMusic = MinistryTownNightMusic;
        CurrentFightMusic = Clan3FightMusic;
    } else {  // the first two levels and any other scene
        currentIdleMusic = Clan1IdleMusic;
        CurrentFightMusic = Clan1FightMusic;
    }
}

// The HUD exists one step after the player: the music ducks while its pause menu is open.
void BackgroundMusicSystem::DelayedStart() {
    engine::GameObject* player = PlayerEvents::Player.get();
    tpInput = player ? player->GetComponent<engine::MeleeInput>() : nullptr;
    HUDController* hud = HUDController::OfPlayerInput(
        tpInput.get(), {"HUDController is missing.", "HUDController is missing.", "HUDController is missing.",
                        engine::LogLevel::Info});
    // Without a HUD the tracks still play and switch; only the ducking is lost.
    if (!hud) return;
    hud->OnPauseMenuOpen.Add(this, &BackgroundMusicSystem::OnPauseMenuOpen);
    hud->OnPauseMenuClose.Add(this, &BackgroundMusicSystem::OnPauseMenuClose);
}

void BackgroundMusicSystem::SetVolume(float volume) {
    if (audioSource) audioSource->SetVolume(volume);
}

// During a fade the old clip is still loaded, so the clip test alone would restart the fade each
// frame; UpdateFlag limits each change of detection to one request. If detection ends in mid-fade,
// the idle clip still matches, and the switch back waits until the fight clip is in place.
void BackgroundMusicSystem::Update() {
    if (!audioSource || !audioSource->clip) return;
    const auto& playing = audioSource->clip;
    if (PlayerDetectSystem::isDetected) {
        if (playing != CurrentFightMusic && !UpdateFlag) {
            PlayMusic(CurrentFightMusic, kToFightFade);
            UpdateFlag = true;
        }
    } else if (playing != currentIdleMusic && UpdateFlag) {
        PlayMusic(currentIdleMusic, kToIdleFade);
        UpdateFlag = false;
    }
}

// Stopping the old fade first keeps two routines from changing the volume and the clip against
// each other. Returning to full volume gives a fade that replaces an unfinished one its whole
// length.
void BackgroundMusicSystem::PlayMusic(engine::AudioClipRef audioClip, float PreviousMusicFadeOutTime) {
    StopRoutine(m_fade);
    if (EnableMusic) SetVolume(defaultVolume);
    m_fade = StartRoutine(FadeOutThenPlay(std::move(audioClip), PreviousMusicFadeOutTime));
}

engine::Routine BackgroundMusicSystem::FadeOutThenPlay(engine::AudioClipRef audioClip, float fadeTime) {
    // Scaled time: the fade stands still while the game is paused.
    while (audioSource && audioSource->volume() > 0) {
        // With defaultVolume 0.8, a fade of 2 s and a frame of 0.05 s the step is 0.02, so silence
        // comes after about 40 frames. A fade time of 0 or less takes it all in one step.
        const float step = fadeTime > 0 ? defaultVolume * engine::Time::deltaTime() / fadeTime : defaultVolume;
        SetVolume(audioSource->volume() - step);
        // Leaves before the wait, so the clip is swapped in the same frame that reaches silence.
        if (audioSource->volume() <= 0) break;
        co_await engine::NextFrame();
    }
    if (!audioSource) co_return;
    audioSource->Stop();
    // The new track starts at full volume, without a fade-in.
    if (EnableMusic) SetVolume(defaultVolume);
    audioSource->clip = std::move(audioClip);
    audioSource->Play();
}

// Neither call changes UpdateFlag. While it is unset, Update does not go back to idle, so a fight
// track started here plays on until FinishFightMusic.
void BackgroundMusicSystem::StartFightMusic() { PlayMusic(CurrentFightMusic, kToFightFade); }
void BackgroundMusicSystem::FinishFightMusic() { PlayMusic(currentIdleMusic, kToIdleFade); }

void BackgroundMusicSystem::OnPauseMenuOpen() {
    if (EnableMusic) SetVolume(kPausedVolume);
}

void BackgroundMusicSystem::OnPauseMenuClose() {
    // A fade halted by the pause goes on from defaultVolume, not from where it stood.
    if (EnableMusic) SetVolume(defaultVolume);
}

void BackgroundMusicSystem::TurnOnMusic() {
    EnableMusic = true;
    Prefs::SetInt(kMusic, 1);
    // The options page sits in the open pause menu, where the music is ducked.
    if (instance) instance->SetVolume(kPausedVolume);
}

void BackgroundMusicSystem::TurnOffMusic() {
    EnableMusic = false;
    Prefs::SetInt(kMusic, 0);
    if (instance) instance->SetVolume(0);
}

void BackgroundMusicSystem::SwitchToHuntersFightMusic() {
    // Changes only the choice: a fight track already playing goes on until StartFightMusic or a
    // new detection after the return to idle.
    if (instance) instance->CurrentFightMusic = instance->HuntersFightMusic;
}

void BackgroundMusicSystem::SwitchToMinistersFightMusic() {
    if (instance) instance->CurrentFightMusic = instance->MinistersBossFightMusic;
}

void BackgroundMusicSystem::SwitchToDefaultFightMusic() {
    if (!instance) return;
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    // A scene that none of these tests names keeps its current fight track.
    if (scene == names::kBlackEyeFortress || scene == names::kCreekGarden) instance->CurrentFightMusic = instance->Clan1FightMusic;
    else if (scene == names::kMangleWoods || scene == names::kDesertedCastle) instance->CurrentFightMusic = instance->Clan2FightMusic;
    else if (scene == names::kMinistryTown || scene == names::kMinistryTownNight) instance->CurrentFightMusic = instance->Clan3FightMusic;
}
