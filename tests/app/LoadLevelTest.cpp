/*
 * Checks how a level exit or a menu button leaves a scene: which target it picks, how long the
 * change takes on which clock, and when the rate-us offer holds it up. Tests store progress keys,
 * load a scene and call the loader, then read the loading screen's static target or time the
 * arrival of the loading scene. The target is fixed when the call returns, so tests of it run no
 * frames. Keys go in before the load because scenes read and write progress while they are set up.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameFixture.h"
#include "app/RateUsManager.h"
#include "app/RemoteConfigInitial.h"
#include "app/SceneEssentials.h"
#include "scenes/Templates.h"

using engine::Prefs;
using game_testing::GameTest;

namespace {

struct SceneChange : GameTest {
    LoadLevel* Exit(const char* name = "NextLevelExit") {
        engine::GameObject* o = engine->Find(name);
        return o ? o->GetComponent<LoadLevel>() : nullptr;
    }
    // A later launch: the start scene changes scene at its creation.
    void LaterLaunch() {
        // Both keys must be stored before the start scene is loaded, as its change begins during
        // that load.
        Prefs::SetInt("PrivacyPanelShown", 1);
        Prefs::SetInt("DifficultyPanelShown", 1);
    }
    void AddRateUsManager() { engine->CreateGameObject("RateUsManager").AddComponent<RateUsManager>(); }
};

}  // namespace

TEST_F(SceneChange, ShortestChangeOutOfALevelIsTwoScaledThenTwoRealSeconds) {
    struct Case {
        const char* from;
        float timeScaleAfterCall;
        double earliest, latest;
    };
    // The first row is 2 s of scaled and 2 s of real time, so 4 s. In the second the scaled part
    // takes 2 / 0.5 = 4 s, which makes 6 s. The windows allow about one frame early and three
    // late.
    const Case cases[] = {
        {"CreekGarden", 1.0f, 3.98, 4.05},
        {"CreekGarden", 0.5f, 5.98, 6.05},  // 2 s of scaled time at half speed, then 2 s of real time
    };
    for (const Case& c : cases) {
        Load(c.from);
        Exit()->LoadScene();
        // Set after the call, because the call itself puts the time scale to 1.
        engine->SetTimeScale(c.timeScaleAfterCall);
        double took = SecondsUntilLoadingScene(10);
        EXPECT_GT(took, c.earliest) << c.from << " at " << c.timeScaleAfterCall;
        EXPECT_LT(took, c.latest) << c.from << " at " << c.timeScaleAfterCall;
        engine->SetTimeScale(1);
    }
}

TEST_F(SceneChange, OutOfTheStartSceneOnlyTheScaledWait) {
    LaterLaunch();
    Load("EmptyStartScene");  // the change starts at the panel's creation
    double took = SecondsUntilLoadingScene(10);
    EXPECT_GT(took, 1.98);
    EXPECT_LT(took, 2.05);
}

TEST_F(SceneChange, NothingMovesAtTimeScaleZeroUntilTheChangeSetsItToOne) {
    Load("CreekGarden");
    engine->SetTimeScale(0);
    Exit()->LoadScene();
    EXPECT_FLOAT_EQ(engine->clocks().timeScale, 1);
}

TEST_F(SceneChange, TargetResolution) {
    struct Case {
        const char* scene;
        const char* sceneToLoad;
        int tutorialDone, currentLevel, highest;  // -1: missing
        const char* target;
        bool warns;
    };
    // From the start scene the tutorial flag decides and the named scene is ignored. From the menu
    // a named scene wins, then the current level, then the highest unlocked, then the first level.
    // So 12 with 6 gives DesertedCastle with a warning, while 12 beside a named LegacyDungeon
    // gives none, as the stored level is not needed.
    const Case cases[] = {
        {"EmptyStartScene", "CreekGarden", 1, -1, -1, "MainMenu", false},
        {"EmptyStartScene", "CreekGarden", 0, -1, -1, "BlackEyeFortress", false},
        {"EmptyStartScene", "MainMenu", -1, -1, -1, "BlackEyeFortress", false},
        {"MainMenu", "", -1, 5, -1, "MangleWoods", false},
        {"MainMenu", "", -1, -1, 6, "DesertedCastle", false},
        {"MainMenu", "", -1, -1, -1, "BlackEyeFortress", false},  // the set-up step creates the highest level as 3
        // A stored level that is not a level's build index falls back instead of naming no scene.
        {"MainMenu", "", -1, 12, 6, "DesertedCastle", true},
        {"MainMenu", "", -1, 0, -1, "BlackEyeFortress", true},
        {"MainMenu", "", -1, 2, 99, "BlackEyeFortress", true},
        {"MainMenu", "", -1, -1, 10, "BlackEyeFortress", true},
        {"MainMenu", "LegacyDungeon", -1, 12, -1, "LegacyDungeon", false},
    };
    for (const Case& c : cases) {
        // Keys from the previous row must go, since -1 stands for a missing key.
        Prefs::DeleteAll();
        if (c.tutorialDone >= 0) Prefs::SetInt(SceneEssentials::kTutorialDone, c.tutorialDone);
        if (c.currentLevel >= 0) Prefs::SetInt(LoadLevel::kCurrentLevel, c.currentLevel);
        if (c.highest >= 0) Prefs::SetInt(LoadLevel::kHighestLevelUnlocked, c.highest);
        Load(c.scene);
        // A bare component, so the scene's own panel and button stay out of it.
        auto* loadLevel = engine->CreateGameObject("Probe").AddComponent<LoadLevel>();
        loadLevel->SceneToLoad = c.sceneToLoad;
        loadLevel->FadeInCanvas = templates::FadeInCanvas();
        // Capturing starts after the scene load, so only warnings from the call itself count.
        engine::LogCapture log;
        loadLevel->LoadScene();
        EXPECT_EQ(LoadingScreenScript::SceneToLoad, c.target) << c.scene << " " << c.sceneToLoad << " " << c.currentLevel;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warns) << c.currentLevel << " " << c.highest;
    }
}

TEST_F(SceneChange, StoredLevelOfAnotherTypeFallsBackWithAWarning) {
    // Text where a number is expected: the highest level, 4, then gives CreekGarden and not
    // MangleWoods, which a numeric 5 would name.
    Prefs::SetString(LoadLevel::kCurrentLevel, "5");
    Prefs::SetInt(LoadLevel::kHighestLevelUnlocked, 4);
    Load("MainMenu");
    engine::LogCapture log;
    engine->Find("ContinueButton")->GetComponent<LoadLevel>()->LoadScene();
    EXPECT_EQ(LoadingScreenScript::SceneToLoad, "CreekGarden");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CurrentLevel"));
}

TEST_F(SceneChange, DirectionAndMenuFlagGoToTheStatics) {
    Load("MangleWoods");
    Exit("PreviousLevelExit")->LoadScene();
    EXPECT_EQ(LoadLevel::loadLevelType, LoadLevel::LoadLevelType::PreviousLevel);
    EXPECT_FALSE(LoadingScreenScript::previousSceneIsMainMenu);
    EXPECT_EQ(LoadingScreenScript::SceneToLoad, "CreekGarden");

    Load("MainMenu");
    // This test stores no level itself, so the target below comes from what loading MangleWoods
    // stored.
    engine->Find("ContinueButton")->GetComponent<LoadLevel>()->LoadScene();
    EXPECT_EQ(LoadLevel::loadLevelType, LoadLevel::LoadLevelType::None);
    EXPECT_TRUE(LoadingScreenScript::previousSceneIsMainMenu);
    EXPECT_EQ(LoadingScreenScript::SceneToLoad, "MangleWoods");  // the level entered last
}

TEST_F(SceneChange, RateUsOfferOncePerTargetScene) {
    Load("CreekGarden");
    AddRateUsManager();
    Exit()->LoadScene();  // to MangleWoods
    EXPECT_EQ(Key("RateUsPopupSceneMangleWoods"), 1);
    // The offer delays the fade by a second of scaled time.
    EXPECT_EQ(engine->Find("FadeInCanvas(Clone)"), nullptr);
    // 0.95 s and 1.05 s lie on either side of the one-second delay.
    RunSeconds(0.95);
    EXPECT_EQ(engine->Find("FadeInCanvas(Clone)"), nullptr);
    RunSeconds(0.1);
    EXPECT_NE(engine->Find("FadeInCanvas(Clone)"), nullptr);
    EXPECT_GT(SecondsUntilLoadingScene(10), 0);  // the pop-up stayed closed: no wait

    Load("CreekGarden");
    AddRateUsManager();
    Exit()->LoadScene();  // to MangleWoods again: no offer, the fade at once
    EXPECT_NE(engine->Find("FadeInCanvas(Clone)"), nullptr);
}

TEST_F(SceneChange, RateUsOfferExclusions) {
    struct Case {
        const char* from;
        const char* exit;
        const char* key;
    };
    const Case cases[] = {
        {"CreekGarden", "PreviousLevelExit", "RateUsPopupSceneBlackEyeFortress"},  // into the first level
        {"MainMenu", "ContinueButton", "RateUsPopupSceneCreekGarden"},             // out of build index 1
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        // Level 4 is CreekGarden, which makes the continue button's target match the key in the
        // second row.
        Prefs::SetInt(LoadLevel::kCurrentLevel, 4);
        Load(c.from);
        AddRateUsManager();
        Exit(c.exit)->LoadScene();
        EXPECT_FALSE(Prefs::HasKey(c.key)) << c.from;
        // The fade exists straight after the call, which shows that no offer delay was applied.
        EXPECT_NE(engine->Find("FadeInCanvas(Clone)"), nullptr) << c.from;
    }
    // Out of build index 0 (a later launch changes scene at once).
    Prefs::DeleteAll();
    Prefs::SetInt("PrivacyPanelShown", 1);
    Prefs::SetInt("DifficultyPanelShown", 1);
    Prefs::SetInt(SceneEssentials::kTutorialDone, 1);
    engine->CreateGameObject("RateUsManager").AddComponent<RateUsManager>();
    // The manager has to be there before the start scene loads and survive that load, because the
    // change happens during the scene's creation.
    engine::DontDestroyOnLoad(engine->Find("RateUsManager"));
    Load("EmptyStartScene");
    EXPECT_FALSE(Prefs::HasKey("RateUsPopupSceneMainMenu"));
}

TEST_F(SceneChange, AnOpenRateUsPopupHoldsTheChangeUntilItCloses) {
    Prefs::SetInt("RateUsPopupSceneMangleWoods", 1);  // no new offer: only the open pop-up holds the change
    Load("CreekGarden");
    AddRateUsManager();
    RateUsManager::Instance->closeLastPanel = false;
    Exit()->LoadScene();
    // 8 s is twice what a change out of a level takes, so -1 means that the pop-up held it.
    EXPECT_EQ(SecondsUntilLoadingScene(8), -1);
    RateUsManager::Instance->closeLastPanel = true;
    // The ordinary waits have run out behind the pop-up, so only a few frames may pass once it
    // closes.
    double took = SecondsUntilLoadingScene(1);
    EXPECT_GE(took, 0);
    EXPECT_LT(took, 0.05);
}
