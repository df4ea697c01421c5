/*
 * Walks through the first launch: the terms, then the difficulty, then the change to a level by
 * way of the loading scene. The stored flags decide which panel comes up, so the tests write them
 * before loading the start scene. They then tap buttons by name and compare the active panels, the
 * stored keys and LoadingScreenScript::SceneToLoad.
 */
#include <gtest/gtest.h>

#include "app/GameFixture.h"
#include "app/PrivacyPanel.h"
#include "app/SceneEssentials.h"
#include "platform/device/Device.h"

using engine::Prefs;
using game_testing::GameTest;

namespace {
// Loads no scene itself, because each test has to put its flags in the store before the start
// scene reads them.
struct FirstRun : GameTest {};
}  // namespace

TEST_F(FirstRun, FreshInstallAcceptThenEasyGoesToTheFirstLevel) {
    Load("EmptyStartScene");
    EXPECT_TRUE(Active("ConsentPanel"));
    EXPECT_FALSE(Active("DifficultyPanel"));
    Frames(2);  // offline the consent road ends at once
    // The end of the consent road isn't enough by itself: the object stays off until the terms are
    // accepted too.
    EXPECT_FALSE(Active("AdsScript"));
    ASSERT_TRUE(Tap("consentAcceptButton"));
    EXPECT_TRUE(Active("AdsScript"));  // consent done and terms accepted: the ads object is switched on
    EXPECT_EQ(Key(PrivacyPanel::kPrivacyPanelShown), 1);
    EXPECT_FALSE(Active("ConsentPanel"));
    EXPECT_TRUE(Active("DifficultyPanel"));
    ASSERT_TRUE(Tap("EasyGameButton"));
    // Easy is stored as 0, so the fallback of -1 is needed to tell it from a missing key.
    EXPECT_EQ(Key(GameDifficulty::kDifficultyMode, -1), 0);
    EXPECT_EQ(GameDifficulty::currentDifficultyMode, GameDifficulty::DifficultyMode::Easy);
    EXPECT_EQ(Key(PrivacyPanel::kDifficultyPanelShown), 1);
    EXPECT_FALSE(Active("DifficultyPanel"));
    EXPECT_EQ(LoadingScreenScript::SceneToLoad, "BlackEyeFortress");
    EXPECT_TRUE(RunUntilScene("LoadingScreenScene", 3));
}

TEST_F(FirstRun, StatesDecidedFromTheStoredFlags) {
    // One row of stored flags with the expected outcome. The target is null where a panel waits
    // for the player, and it isn't read then.
    struct Case {
        int privacyShown, difficultyShown, tutorialDone;  // -1: missing
        bool consent, difficulty, changesAtOnce;
        const char* target;
    };
    const Case cases[] = {
        {-1, -1, -1, true, false, false, nullptr},
        {1, -1, -1, false, true, false, nullptr},  // accepted earlier, no difficulty chosen
        {1, 0, -1, false, true, false, nullptr},
        {1, -1, 1, false, false, true, "MainMenu"},  // the tutorial is done: no difficulty asked
        {1, 1, -1, false, false, true, "BlackEyeFortress"},
        {-1, 1, 1, true, false, false, nullptr},  // the terms still come first
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        // A count of 3 shows that the start scene resets it: the check below wants a stored 0, and
        // a key merely missing would read as -1.
        Prefs::SetInt(PrivacyPanel::kAdReviveCount, 3);
        if (c.privacyShown >= 0) Prefs::SetInt(PrivacyPanel::kPrivacyPanelShown, c.privacyShown);
        if (c.difficultyShown >= 0) Prefs::SetInt(PrivacyPanel::kDifficultyPanelShown, c.difficultyShown);
        if (c.tutorialDone >= 0) Prefs::SetInt(SceneEssentials::kTutorialDone, c.tutorialDone);
        // SceneToLoad is static and keeps its value from row to row, so a marker is needed to see
        // that no change was asked for.
        LoadingScreenScript::SceneToLoad = "none";
        Load("EmptyStartScene");
        Frames(1);
        const int line = int(&c - cases);
        EXPECT_EQ(Key(PrivacyPanel::kAdReviveCount, -1), 0) << line;
        EXPECT_EQ(Active("ConsentPanel"), c.consent) << line;
        EXPECT_EQ(Active("DifficultyPanel"), c.difficulty) << line;
        EXPECT_EQ(Active("PrivacyPanel"), !c.changesAtOnce) << line;
        EXPECT_EQ(LoadingScreenScript::SceneToLoad, c.changesAtOnce ? c.target : "none") << line;
        if (c.tutorialDone == 1) {
            // A finished tutorial marks the difficulty panel as shown as well. The row {1, -1, 1}
            // proves it, as its key was missing before the load.
            EXPECT_EQ(Key(PrivacyPanel::kDifficultyPanelShown), 1) << line;
        }
    }
}

TEST_F(FirstRun, TermsAndPrivacyPagesOpenWithoutAccepting) {
    Load("EmptyStartScene");
    Frames(1);
    ASSERT_TRUE(Tap("termsOfServicesButton"));
    ASSERT_TRUE(Tap("privacyPolicyButton"));
    ASSERT_EQ(engine::Device::openedUrls().size(), 2u);
    EXPECT_NE(engine::Device::openedUrls()[0].find("terms"), std::string::npos);
    EXPECT_NE(engine::Device::openedUrls()[1].find("privacy"), std::string::npos);
    // Reading the pages must leave the key missing, or the next launch would skip the terms.
    EXPECT_FALSE(Prefs::HasKey(PrivacyPanel::kPrivacyPanelShown));
    EXPECT_TRUE(Active("ConsentPanel"));
}

TEST_F(FirstRun, NormalStoresNormal) {
    // With the terms already accepted the scene opens on the difficulty panel, so its button can
    // be tapped directly.
    Prefs::SetInt(PrivacyPanel::kPrivacyPanelShown, 1);
    Load("EmptyStartScene");
    Frames(1);
    ASSERT_TRUE(Tap("NormalGameButton"));
    EXPECT_EQ(Key(GameDifficulty::kDifficultyMode, -1), 1);
    EXPECT_EQ(Key(PrivacyPanel::kDifficultyPanelShown), 1);
}
