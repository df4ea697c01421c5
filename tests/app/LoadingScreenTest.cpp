/*
 * Follows the loading screen from its own scene into the target and checks what holds the game
 * still and what releases it. Tests set the static target and, where the load should begin at
 * once, add a persistent object with the app-open flag before loading the scene. The screen then
 * survives into the target and keeps time and sound at 0 until its one-second fade ends. A level
 * needs a tap to start that fade and the main menu does not. Waits use real time, as the scaled
 * clock stands still.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameFixture.h"
#include "app/SDKInitialization.h"
#include "app/SceneEssentials.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/device/Analytics.h"
#include "platform/localization/Localization.h"
#include "scenes/LoadingScreenScene.h"

using engine::Prefs;
using game_testing::GameTest;

namespace {

struct LoadingScreen : GameTest {
    // The app-open manager has started, so the load begins at once.
    void AppOpenStarted() {
        auto& ads = engine->CreateGameObject("Ads");
        ads.AddComponent<SDKInitialization>()->AppOpenIsActive = true;
        // The flag is read by a screen that exists only after the next scene load, so its object
        // has to survive that load.
        engine->DontDestroyOnLoad(ads);
    }
    // Null once the screen is destroyed, which is how the tests see that the fade has ended.
    LoadingScreenScript* Screen() {
        engine::GameObject* o = engine->Find("LoadingScreen");
        return o ? o->GetComponent<LoadingScreenScript>() : nullptr;
    }
    void RunReal(double seconds) { RunUntilRealtime(engine->clocks().realtime + seconds); }
    static std::string Phrase(std::string_view key) { return engine::Localization::GetPhrase(key); }
};

}  // namespace

TEST_F(LoadingScreen, TheLevelWaitsFrozenBehindTheTapThenTheFadeRunsInRealTime) {
    AppOpenStarted();
    LoadingScreenScript::SceneToLoad = "CreekGarden";
    Load("LoadingScreenScene");
    ASSERT_TRUE(RunUntilScene("CreekGarden", 2));
    // The scene is active at this point, and one more frame lets its start code run behind the
    // screen.
    Frames(1);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(Key(LoadLevel::kCurrentLevel), 4);  // the level's set-up has run behind the screen
    ASSERT_FALSE(engine::Analytics::Events().empty());
    EXPECT_EQ(engine::Analytics::Events().front().name, "CreekGarden");
    EXPECT_EQ(Screen()->LoadingText->text, Phrase(LoadingScreenScript::kTapToContinuePhrase));
    EXPECT_FLOAT_EQ(Screen()->LoadingBar->value(), 1);
    const double frozenAt = engine->clocks().time;
    RunReal(5);
    EXPECT_DOUBLE_EQ(engine->clocks().time, frozenAt);  // stands still until the tap

    ASSERT_TRUE(Tap("FullScreenPanel"));
    EXPECT_FALSE(Tap("FullScreenPanel"));  // one tap only
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 0);
    // 0.9 s and 1.1 s after the tap lie on either side of the one-second fade. Time scale and
    // sound come back with its end, not with the tap.
    RunReal(0.9);
    EXPECT_NE(Screen(), nullptr);
    RunReal(0.2);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_GT(engine->clocks().time, frozenAt);
}

// The options page's sound switch holds across scenes.
TEST_F(LoadingScreen, TheStoredSoundSwitchSetsTheVolumeWhenTheScreenGoes) {
    for (const int sound : {0, 1}) {
        engine::Prefs::SetInt("Sound", sound);
        AppOpenStarted();
        LoadingScreenScript::SceneToLoad = "MainMenu";
        Load("LoadingScreenScene");
        ASSERT_TRUE(RunUntilScene("MainMenu", 2));
        // The menu needs no tap, so 1.5 s covers the whole fade and the volume read afterwards is
        // the one set at the screen's end.
        RunReal(1.5);
        ASSERT_EQ(Screen(), nullptr);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), float(sound)) << sound;
    }
}

TEST_F(LoadingScreen, TheMainMenuIsEnteredWithoutTheTap) {
    AppOpenStarted();
    LoadingScreenScript::SceneToLoad = "MainMenu";
    Load("LoadingScreenScene");
    ASSERT_TRUE(RunUntilScene("MainMenu", 2));
    Frames(1);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->FadeInCanvas->activeSelf());  // the fade began as soon as the load was done
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 0);
    RunReal(1.1);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
}

TEST_F(LoadingScreen, WithoutTheAppOpenFlagTheLoadStartsAfterTenRealSeconds) {
    LoadingScreenScript::SceneToLoad = "CreekGarden";
    Load("LoadingScreenScene");
    engine::LogCapture log;
    Frames(1);
    // The two waits end at 9.9 s and 10.1 s, just before and just after the ten-second limit.
    RunReal(9.9);
    EXPECT_FALSE(Screen()->loadingOperation);
    RunReal(0.2);
    EXPECT_TRUE(Screen()->loadingOperation);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "app-open"));
}

TEST_F(LoadingScreen, AFlagThatComesLateStartsTheLoadAtOnce) {
    LoadingScreenScript::SceneToLoad = "CreekGarden";
    auto& ads = engine->CreateGameObject("Ads");
    auto* sdk = ads.AddComponent<SDKInitialization>();
    engine->DontDestroyOnLoad(ads);
    Load("LoadingScreenScene");
    // 3 s is far from the ten-second limit, so a load that begins one frame after the flag comes
    // from the flag.
    RunReal(3);
    EXPECT_FALSE(Screen()->loadingOperation);
    sdk->AppOpenIsActive = true;
    Frames(1);
    EXPECT_TRUE(Screen()->loadingOperation);
}

TEST_F(LoadingScreen, InALoaderSceneItShowsATipButStaysAndLoadsNothing) {
    engine::Scene& loader = engine->CreateScene("Loader");
    engine->Build([&] { BuildLoadingScreenScene(loader); });
    AppOpenStarted();
    // Past the ten-second limit and with the flag set, so neither of the two triggers starts a
    // load in a scene of another name.
    RunReal(12);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Screen()->TipTitle->text.empty());
    EXPECT_FALSE(Screen()->loadingOperation);
    EXPECT_FALSE(Screen()->gameObject().scene()->isPersistent());
}

TEST_F(LoadingScreen, TipByDrawnNumberLevelUpgradeThreeTimesInSixteen) {
    struct Case {
        float value;  // the scripted draw: r = floor(value * 16)
        const char* heading;
        const char* description;
    };
    // The draw is multiplied by 16 and rounded down: 1.5/16 gives 1, 2.5/16 gives 2 and 11.5/16
    // gives 11. The halves keep the product away from a rounding edge. A draw of exactly 1.0 gives
    // 16, one past the range 0 to 15, and must still show a tip.
    const Case cases[] = {
        {0.0f, "LoadingScreen/Level Upgrade Heading", "LoadingScreen/Level Upgrade Description"},
        {1.5f / 16, "LoadingScreen/Level Upgrade Heading", "LoadingScreen/Level Upgrade Description"},
        {2.5f / 16, "LoadingScreen/Stealth Heading", "LoadingScreen/Stealth Description"},
        {11.5f / 16, "LoadingScreen/Uninterrupted Attacks Heading", "LoadingScreen/Uninterrupted Attacks 2 Description"},
        {14.5f / 16, "LoadingScreen/Sword Special Attacks Heading", "LoadingScreen/Sword Special Attacks 2 Description"},
        {1.0f, "LoadingScreen/Level Upgrade Heading", "LoadingScreen/Level Upgrade Description"},
    };
    for (const Case& c : cases) {
        // Without this the lookup by name could return the previous case's screen. The frame lets
        // the destruction take effect before the next load.
        if (Screen()) {  // the last one outlives the scene load
            engine->Destroy(Screen()->gameObject());
            Frames(1);
        }
        // Scripted before the load, since the tip is drawn while the screen starts.
        engine::Random::Default().Script({c.value});
        Load("LoadingScreenScene");
        Frames(1);
        EXPECT_EQ(Screen()->TipTitle->text, Phrase(c.heading)) << c.value;
        EXPECT_EQ(Screen()->TipDescription->text, Phrase(c.description)) << c.value;
        EXPECT_EQ(Screen()->LoadingText->text, Phrase(LoadingScreenScript::kLoadingPhrase));
    }
    int levelUpgrade = 0;
    for (const auto& tip : LoadingScreenScript::kTips) levelUpgrade += tip.first == "LoadingScreen/Level Upgrade Heading";
    EXPECT_EQ(levelUpgrade, 3);
}

TEST_F(LoadingScreen, TheFirstLevelAfterTheStartRunsAtFullSpeedWhileLoading) {
    Prefs::SetInt(SceneEssentials::kLevelOneFirstTime, 1);
    LoadingScreenScript::previousSceneIsMainMenu = false;
    LoadingScreenScript::SceneToLoad = "CreekGarden";
    // Stopped beforehand, so that a scale of 1 afterwards proves it was changed during the load.
    engine->SetTimeScale(0);
    Load("LoadingScreenScene");
    Frames(1);
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
}

TEST_F(LoadingScreen, EveryKeyHasAnEnglishPhrase) {
    // A missing phrase shows itself by the key coming back unchanged.
    auto has = [](std::string_view key) { return engine::Localization::GetPhrase(key) != key; };
    EXPECT_TRUE(has(LoadingScreenScript::kLoadingPhrase));
    EXPECT_TRUE(has(LoadingScreenScript::kTapToContinuePhrase));
    for (const auto& [heading, description] : LoadingScreenScript::kTips) {
        EXPECT_TRUE(has(heading)) << heading;
        EXPECT_TRUE(has(description)) << description;
    }
}
