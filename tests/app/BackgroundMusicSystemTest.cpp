/*
 * Drives the background music through scene loads, enemy detection, the stored switch and the
 * boss-track calls, and checks which clip plays and how loud. Tests enter a scene, which puts the
 * time scale back to 1, and then advance the scaled clock that the track changes run on. Detection
 * goes in through a static flag that the fixture resets between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/BackgroundMusicSystem.h"
#include "app/GameFixture.h"
#include "platform/device/Device.h"

using engine::Prefs;
using game_testing::GameTest;

namespace {

struct Music : GameTest {
    BackgroundMusicSystem* Player() { return BackgroundMusicSystem::instance.get(); }
    std::string Playing() {
        // Needs a live player. A missing source, a missing clip or a stopped source reads as
        // "(silence)", so a failed comparison prints something useful.
        auto* source = Player()->audioSource.get();
        return source && source->clip && source->isPlaying() ? source->clip->name : std::string("(silence)");
    }
    float Volume() { return Player()->audioSource->volume(); }
    void Enter(const char* level) {
        Load(level);
        // The frame comes before the time scale is set, so a scale left by the scene's start
        // cannot stall the scaled waits that follow.
        Frames(1);
        engine->SetTimeScale(1);
    }
    void RunScaled(double seconds) { RunUntilTime(engine->clocks().time + seconds); }
};

}  // namespace

TEST_F(Music, TracksByScene) {
    struct Case {
        const char* scene;
        const char* idle;
        const char* fight;
    };
    const Case cases[] = {
        {"BlackEyeFortress", "Clan1IdleMusic", "Clan1FightMusic"},
        {"CreekGarden", "Clan1IdleMusic", "Clan1FightMusic"},
        {"MangleWoods", "Clan2IdleMusic", "Clan2FightMusic"},
        {"DesertedCastle", "Clan2IdleMusic", "Clan2FightMusic"},
        {"MinistryTown", "Clan3IdleMusic", "Clan3FightMusic"},
        {"MinistryTownNight", "MinistryTownNightMusic", "Clan3FightMusic"},
        {"LegacyDungeon", "Clan1IdleMusic", "Clan1FightMusic"},
    };
    for (const Case& c : cases) {
        Enter(c.scene);
        EXPECT_EQ(Player()->currentIdleMusic->name, c.idle) << c.scene;
        EXPECT_EQ(Player()->CurrentFightMusic->name, c.fight) << c.scene;
        RunScaled(0.55);
        EXPECT_EQ(Playing(), c.idle) << c.scene;
    }
}

TEST_F(Music, DetectionFadesToTheFightTrackAndBack) {
    Enter("MangleWoods");
    RunScaled(0.55);
    const float full = Player()->defaultVolume;
    PlayerDetectSystem::isDetected = true;
    // At 0.45 s the idle clip still plays below a fifth of its volume, and by 0.55 s the fight
    // clip has replaced it, so the change falls at about half a second.
    RunScaled(0.45);
    EXPECT_EQ(Playing(), "Clan2IdleMusic");
    EXPECT_LT(Volume(), full * 0.2f);
    RunScaled(0.1);
    EXPECT_EQ(Playing(), "Clan2FightMusic");
    EXPECT_FLOAT_EQ(Volume(), full);  // no fade-in

    PlayerDetectSystem::isDetected = false;
    engine->SetTimeScale(0);  // the fade stands still while paused
    Frames(240);
    EXPECT_EQ(Playing(), "Clan2FightMusic");
    engine->SetTimeScale(1);
    // The way back is slower: the fight clip still plays after 1.9 scaled seconds and is gone
    // after 2.1. The 240 paused frames add nothing to that count.
    RunScaled(1.9);
    EXPECT_EQ(Playing(), "Clan2FightMusic");
    RunScaled(0.2);
    EXPECT_EQ(Playing(), "Clan2IdleMusic");
}

TEST_F(Music, MusicOffStillChangesTracksAtVolumeZero) {
    Prefs::SetInt(BackgroundMusicSystem::kMusic, 0);
    Enter("CreekGarden");
    EXPECT_FALSE(BackgroundMusicSystem::EnableMusic);
    RunScaled(0.55);
    PlayerDetectSystem::isDetected = true;
    RunScaled(0.1);
    EXPECT_EQ(Playing(), "Clan1FightMusic");
    EXPECT_FLOAT_EQ(Volume(), 0);
}

TEST_F(Music, LittleMemoryTurnsMusicOffAtEveryStart) {
    // 1536 itself counts as enough: 1500 stores 0 over the player's 1, while 1536 leaves the 1.
    for (int memory : {1500, 1536}) {
        Prefs::SetInt(BackgroundMusicSystem::kMusic, 1);  // the player turned it on
        engine::Device::SetSystemMemorySize(memory);
        Enter("CreekGarden");
        EXPECT_EQ(Key(BackgroundMusicSystem::kMusic), memory < 1536 ? 0 : 1) << memory;
        EXPECT_EQ(BackgroundMusicSystem::EnableMusic, memory >= 1536) << memory;
    }
}

TEST_F(Music, OptionsSwitchesAndBossTracks) {
    Enter("MinistryTown");
    RunScaled(0.55);
    BackgroundMusicSystem::TurnOffMusic();
    EXPECT_EQ(Key(BackgroundMusicSystem::kMusic, -1), 0);
    EXPECT_FLOAT_EQ(Volume(), 0);
    BackgroundMusicSystem::TurnOnMusic();
    EXPECT_EQ(Key(BackgroundMusicSystem::kMusic), 1);
    EXPECT_FLOAT_EQ(Volume(), BackgroundMusicSystem::kPausedVolume);  // the options page is in the pause menu

    BackgroundMusicSystem::SwitchToMinistersFightMusic();
    EXPECT_EQ(Player()->CurrentFightMusic->name, "MinistersBossFightMusic");
    BackgroundMusicSystem::SwitchToHuntersFightMusic();
    EXPECT_EQ(Player()->CurrentFightMusic->name, "HuntersFightMusic");
    BackgroundMusicSystem::SwitchToDefaultFightMusic();
    EXPECT_EQ(Player()->CurrentFightMusic->name, "Clan3FightMusic");

    Enter("LegacyDungeon");  // not one of the six scenes: the default switch changes nothing
    // The hunters' track goes in first so that a default switch that did act would show, as this
    // scene's own track is Clan1FightMusic.
    BackgroundMusicSystem::SwitchToHuntersFightMusic();
    BackgroundMusicSystem::SwitchToDefaultFightMusic();
    EXPECT_EQ(Player()->CurrentFightMusic->name, "HuntersFightMusic");
}
