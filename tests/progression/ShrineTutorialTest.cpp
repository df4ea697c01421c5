#include <gtest/gtest.h>

#include "app/UramiAndShinju.h"
#include "player/KiBar.h"
#include "tests/progression/ShrineFixture.h"

using shrine_testing::Prefs;

namespace {

// A save whose first level's tutorial is over and whose shrine tutorial is not: the player stands beside the
// shrine.
class ShrineTutorial : public shrine_testing::ShrineTest {
protected:
    ShrineTutorial() {
        Prefs::SetInt("TutorialDone", 0);
        Prefs::SetInt("ShrineTutorial", 0);
        Prefs::SetInt("TutorialDoneCustom", 0);
        Prefs::SetInt("Urami", 487);
        Prefs::SetInt("PlayerLevel", 10);
        Prefs::SetInt("Ki", 20);
    }
    bool Finished() {
        return Key("ShrineTutorial") == 1 && Key("TutorialDone") == 1 && Key("TutorialShowed") == 1 &&
               Key("TutorialDoneCustom") == 1 && shrine->ShrineTutorialDone && !Shown("ShrineTutorialHand");
    }
};

}  // namespace

TEST_F(ShrineTutorial, TheHandLeadsFromTheRestToTheExit) {
    Enter();
    ASSERT_FALSE(shrine->ShrineTutorialDone);
    OpenMenu();
    EXPECT_EQ(Analytics("Shrine Rest Tutorial Started"), 1);
    EXPECT_EQ(Key("Ki"), 80);
    EXPECT_TRUE(HandOn("RestButton"));

    OpenTab("RestButton");
    EXPECT_TRUE(HandOn("RestPanelRestButton"));
    ASSERT_TRUE(Tap("RestPanelRestButton"));
    EXPECT_EQ(Analytics("Shrine Rest Tutorial Done"), 1);
    EXPECT_TRUE(HandOn("ConvertUramiButton"));

    OpenTab("ConvertUramiButton");
    EXPECT_FALSE(Shown("ShrineTutorialHand"));
    EXPECT_TRUE(Shown("ConvertUramiSliderTutorial"));
    shrine->ShinjuConversionSlider->SetValue(shrine->ShinjuConversionSlider->maxValue());
    shrine->OnSliderPointerUp();
    EXPECT_EQ(Analytics("Convert Urami Tutorial Done"), 1);
    EXPECT_FALSE(Shown("ConvertUramiSliderTutorial"));
    EXPECT_TRUE(HandOn("LevelUpgradeButton"));

    PlayerLevelUpgradeSystem& page = OpenLevelUpPage();
    EXPECT_FALSE(Shown("ShrineTutorialHand"));
    EXPECT_TRUE(Shown("CoreStatsTutorialImage"));
    ASSERT_TRUE(Tap("BodyUpButton"));
    EXPECT_EQ(page.value(PlayerLevelUpgradeSystem::CurrentShinju), 0);
    EXPECT_FALSE(Shown("CoreStatsTutorialImage"));
    EXPECT_TRUE(HandOn("UpgradeConfirmButton"));

    ASSERT_TRUE(Tap("UpgradeConfirmButton"));
    EXPECT_EQ(Analytics("Upgrade Stats Tutorial Done"), 1);
    EXPECT_TRUE(HandOn("ShrineExitButton"));

    EXPECT_FALSE(Finished());
    ASSERT_TRUE(Tap("ShrineExitButton"));
    EXPECT_TRUE(Finished());
}

// The hand moves on whether or not the rest was paid.
TEST_F(ShrineTutorial, ARefusedRestStillLeadsToTheConversion) {
    Enter();
    OpenMenu();
    OpenTab("RestButton");
    KiBar::DecreaseKi(Key("Ki") - 5);
    ASSERT_TRUE(Tap("RestPanelRestButton"));
    EXPECT_EQ(Key("Ki"), 5);
    EXPECT_FALSE(Prefs::HasKey("CreekGardenCurrentShrineIndex")) << "no checkpoint for too little Ki";
    EXPECT_EQ(Analytics("Shrine Rest Tutorial Done"), 1);
    EXPECT_TRUE(HandOn("ConvertUramiButton"));
}

// A hit as the menu fades in closes it; the fade-in it stopped takes no step over the closed menu.
TEST_F(ShrineTutorial, AHitDuringTheFadeInTakesNoStep) {
    Enter();
    RunSeconds(1.1);
    ASSERT_TRUE(Tap("ShrineButton"));
    RunSeconds(Shrine::kBowSeconds + 0.1);
    ASSERT_TRUE(Shown("ShrineMenu"));
    Hit();
    RunSeconds(1.5);
    EXPECT_FALSE(Shown("ShrineMenu"));
    EXPECT_FALSE(Shown("ShrineTutorialHand"));
    EXPECT_EQ(Analytics("Shrine Rest Tutorial Started"), 0);
    EXPECT_EQ(Key("Ki"), 20);
    EXPECT_FALSE(shrine->ShrineTutorialDone);
}

TEST_F(ShrineTutorial, TheFirstStepAddsKiOnlyBelowSixty) {
    Prefs::SetInt("Ki", 70);
    Enter();
    OpenMenu();
    EXPECT_EQ(Key("Ki"), 70);
}

TEST_F(ShrineTutorial, AnExitAtOnceEndsItAndOpensTheWayOn) {
    Enter("BlackEyeFortress");
    EXPECT_FALSE(Shown("FightPracticeManager"));
    ASSERT_TRUE(Shown("NextLevelBlockedPath"));
    OpenMenu();
    ASSERT_TRUE(Tap("ShrineExitButton"));
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(Shown("FightPracticeManager"));
    RunSeconds(1.5);
    EXPECT_NE(Anywhere("NextLevelBlockedPath"), nullptr) << "the barrier fades first";
    RunSeconds(0.7);
    EXPECT_EQ(Anywhere("NextLevelBlockedPath"), nullptr);
}

TEST_F(ShrineTutorial, AHitClosesTheMenuAndTheNextVisitStartsAgain) {
    Enter();
    OpenMenu();
    OpenTab("RestButton");
    Hit();
    RunSeconds(1.5);
    ASSERT_FALSE(Shown("ShrineMenu"));
    EXPECT_FALSE(shrine->ShrineTutorialDone);
    EXPECT_EQ(Key("ShrineTutorial"), 0);
    RunSeconds(0.5);
    ASSERT_TRUE(Tap("ShrineButton"));
    RunSeconds(Shrine::kBowSeconds + 0.6);
    EXPECT_EQ(Analytics("Shrine Rest Tutorial Started"), 2);
    EXPECT_TRUE(HandOn("RestButton"));
}

TEST_F(ShrineTutorial, TooLittleUramiOffersTheAdAndItsRewardShowsTheSliderHint) {
    Prefs::SetInt("Urami", 100);
    Enter();
    OpenMenu();
    OpenTab("ConvertUramiButton");
    EXPECT_TRUE(Shown("UramiPanelWatchAdButton"));
    EXPECT_FALSE(Shown("ShrineTutorialHand"));
    EXPECT_FALSE(Shown("ConvertUramiSliderTutorial"));
    ASSERT_TRUE(Tap("UramiPanelWatchAdButton"));
    RunSeconds(1);
    EXPECT_TRUE(Shown("ConvertUramiSliderTutorial"));
    EXPECT_EQ(Key("Urami"), 487);
}

TEST_F(ShrineTutorial, TheGateKeepsNoShinjuButANewGamePlusKeepsWhatItCarried) {
    Prefs::SetInt("Shinju", 3);
    Enter();
    EXPECT_EQ(Key("Shinju"), 0);

    Prefs::SetInt("Shinju", 3);
    Prefs::SetInt("GameEnded", 1);
    Enter();
    EXPECT_EQ(Key("Shinju"), 3);
    EXPECT_FALSE(shrine->ShrineTutorialDone) << "the tutorial itself runs again";
    EXPECT_NEAR(PlayerAt().x, 2, 1e-3f) << "beside the shrine";
}
