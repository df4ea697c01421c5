/*
 * Holds the tracks a scene can use, the pair chosen from them and the state of the switch between
 * them. Start fills in the source, its full volume and the pair; the other methods work from
 * those. The setting and the instance reference are static, so an options page can use them
 * without holding the component.
 */
#pragma once

#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/controller/MeleeInput.h"
#include "platform/core/Engine.h"

// The music player of a gameplay scene: the scene's idle track, switched to its fight track while an enemy
// sees the player, with fades in between; the options page turns it on and off.
class BackgroundMusicSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(BackgroundMusicSystem, engine::Component)

public:
    static constexpr std::string_view kMusic = "Music";
    // The test is strict: a device that reports exactly 1536 keeps its stored setting.
    static constexpr int kMusicOffBelowMemoryMB = 1536;
    static constexpr float kToFightFade = 0.5f;
    static constexpr float kToIdleFade = 2.0f;
    // An absolute volume, not a share of defaultVolume.
    static constexpr float kPausedVolume = 0.1f;
    static constexpr double kDelayedStart = 0.5;

    engine::AudioClipRef HuntersFightMusic;
    engine::AudioClipRef Clan1IdleMusic;
    engine::AudioClipRef Clan1FightMusic;
    engine::AudioClipRef Clan2IdleMusic;
    engine::AudioClipRef Clan2FightMusic;
    engine::AudioClipRef Clan3IdleMusic;
    engine::AudioClipRef Clan3FightMusic;
    engine::AudioClipRef MinistryTownNightMusic;
    engine::AudioClipRef MinistersBossFightMusic;

    engine::Ref<engine::AudioSource> audioSource;
    // The source's volume as found in Start; the level restored after fades and after the pause
    // menu closes.
    float defaultVolume = 1;
    engine::AudioClipRef currentIdleMusic;
    engine::AudioClipRef CurrentFightMusic;
    bool UpdateFlag = false;  // a fight track was asked for
    engine::Ref<engine::MeleeInput> tpInput;

    // Replaced by each Start and empty before the first, so the static functions test it before
    // use.
    static inline engine::Ref<BackgroundMusicSystem> instance;
    // Start overwrites this from the store, so a change must be written to both.
    static inline bool EnableMusic = true;

    void Start() override;
    void Update() override;

    void DelayedStart();
    void PlayMusic(engine::AudioClipRef audioClip, float PreviousMusicFadeOutTime);
    void StartFightMusic();
    void FinishFightMusic();
    void OnPauseMenuOpen();
    void OnPauseMenuClose();

    static void TurnOnMusic();
    static void TurnOffMusic();
    static void SwitchToHuntersFightMusic();
    static void SwitchToMinistersFightMusic();
    static void SwitchToDefaultFightMusic();

private:
    // Takes the clip by value, because the routine goes on after its caller has returned.
    engine::Routine FadeOutThenPlay(engine::AudioClipRef audioClip, float fadeTime);
    void ChooseTracks(std::string_view scene);
    void SetVolume(float volume);
    // The fade in progress, kept so that PlayMusic can stop it.
    engine::Routine m_fade;
};

KIRUE_ENTRIES(BackgroundMusicSystem, KIRUE_ENTRY(BackgroundMusicSystem, DelayedStart),
              KIRUE_ENTRY(BackgroundMusicSystem, StartFightMusic), KIRUE_ENTRY(BackgroundMusicSystem, FinishFightMusic),
              KIRUE_ENTRY(BackgroundMusicSystem, OnPauseMenuOpen), KIRUE_ENTRY(BackgroundMusicSystem, OnPauseMenuClose))
