/*
 * Checks the timer that keeps hunters away and the bar that shows it. The plain tests call the
 * slider's value and colour functions directly; the others load a scene and read the bar's
 * widgets. A timer lives in the preferences as an end time plus "SpawnHunter", which is 0 while it
 * runs and 1 once hunters may come, so tests of a running timer store both before the scene loads.
 * Long waits are made by pausing the application, which moves the clock on without running frames.
 */
#include <gtest/gtest.h>

#include "app/GameDifficulty.h"
#include "bosses/BossFixture.h"
#include "platform/ui/Graphic.h"
#include "world/StoredEndTime.h"

namespace boss_testing {
namespace {

class HunterTimer : public BossFight {
protected:
    HunterBar& Bar() { return *HunterBar::instance; }
    engine::DateTime Now() { return engine->clock().UtcNow(); }
    // Stores a timer that ends `seconds` from now, as a running one is stored.
    void StoreRunning(double seconds) {
        Prefs::SetInt("SpawnHunter", 0);
        stored_end_time::Write("HunterBarEndTime", *Now().AddSeconds(seconds));
    }
    engine::Color SliderColour() { return Bar().SliderImage->color; }
};

// Whole minutes count and seconds are dropped: 2 h 15 min 30 s gives 2 + 15/60 = 2.25, and 50 min
// gives 0.833. A time already past must not give a value above zero.
TEST(HunterBarSlider, ValueIsTheHoursAndMinutesLeft) {
    EXPECT_FLOAT_EQ(HunterBar::SliderValue(2 * 3600 + 15 * 60 + 30), 2.25f);
    EXPECT_FLOAT_EQ(HunterBar::SliderValue(90 * 60), 1.5f);
    EXPECT_NEAR(HunterBar::SliderValue(50 * 60), 50.0f / 60, 1e-6f);
    EXPECT_LE(HunterBar::SliderValue(-10), 0);
}

// The limits are shares of the maximum, here 3. 2.25 is 75 % and white; 2.1 is exactly 70 % and
// already yellow; 0.91 is just over 30 % and still yellow; 0.9 is exactly 30 % and already red.
TEST(HunterBarSlider, ColourByTheShareLeft) {
    const engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
    struct Case {
        float value;
        engine::Color colour;
    } cases[] = {{3, engine::Color::White()}, {2.25f, engine::Color::White()}, {2.1f, yellow},
                 {1.5f, yellow},              {0.91f, yellow},                {0.9f, engine::Color::Red()},
                 {0.5f, engine::Color::Red()}};
    for (const Case& c : cases) EXPECT_EQ(HunterBar::SliderColour(c.value, 3), c.colour) << c.value;
}

// With no end time stored, the timer counts as finished, so hunters are allowed from the start.
TEST_F(HunterTimer, AFreshSaveMayBeHuntedAndTheFirstFrameEndsTheTimer) {
    Enter();
    EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 1);
    EXPECT_TRUE(Bar().timeFinished);
    EXPECT_EQ(Bar().HunterIcon->color, engine::Color::Red());
    EXPECT_EQ(Bar().DescriptionText->text, "Hunters are looking for you.");
    EXPECT_FALSE(Bar().DescriptionPanel->activeSelf());
    EXPECT_FLOAT_EQ(Bar().Slider->maxValue(), 3);
}

TEST_F(HunterTimer, ARunningTimerShowsItsTimeAndEndsOnBothSidesOfItsEnd) {
    // The extra half second covers the frames that Enter runs, so the bar still reads 2 h 15 min
    // when it is checked.
    StoreRunning(2 * 3600 + 15 * 60 + 0.5);
    Enter();
    EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 0);
    EXPECT_FALSE(Bar().timeFinished);
    EXPECT_NEAR(Bar().Slider->value(), 2.25f, 1e-4f);
    EXPECT_EQ(SliderColour(), engine::Color::White());
    EXPECT_EQ(Bar().RemainingTimeText->text, "02:15:00");
    EXPECT_EQ(Bar().DescriptionText->text, "Ministry Hunters cannot sense you");
    // Closed for a while: the clock runs on.
    engine->PauseApplication(45 * 60);
    Frames(1);
    EXPECT_NEAR(Bar().Slider->value(), 1.5f, 1e-4f);
    EXPECT_EQ(SliderColour(), engine::Color(1, 0.92156863f, 0.015686275f, 1));
    // 50 minutes remain, 0.833 of 3 or about 28 %, which is below the red limit.
    engine->PauseApplication(40 * 60);
    Frames(1);
    EXPECT_EQ(SliderColour(), engine::Color::Red());
    engine->PauseApplication(50 * 60 - 1.5);
    Frames(1);
    const double left = Bar().endTime.SecondsSince(Now());
    // Enough time must remain for a check 0.05 s before the end and another 0.05 s after it.
    ASSERT_GT(left, 0.5);
    RunSeconds(left - 0.05);
    EXPECT_FALSE(Bar().timeFinished);
    RunSeconds(0.1);
    EXPECT_TRUE(Bar().timeFinished);
    EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 1);
    EXPECT_EQ(Bar().HunterIcon->color, engine::Color::Red());
}

TEST_F(HunterTimer, TheTimersTextChangesOncePerShownSecond) {
    // Starts near the top of a shown second: the frames of Enter and the 20 that follow stay above
    // 100 s, so the text has no reason to change.
    StoreRunning(100.99);
    Enter();
    const std::string first = Bar().RemainingTimeText->text;
    // A marker in place of the text: it survives until the bar writes again, which shows when a
    // write happens.
    Bar().RemainingTimeText->text = "drawn";
    Frames(20);
    EXPECT_EQ(Bar().RemainingTimeText->text, "drawn");
    RunSeconds(1);
    EXPECT_NE(Bar().RemainingTimeText->text, "drawn");
    EXPECT_EQ(first, "00:01:40");
}

TEST_F(HunterTimer, ClosedForFourHoursTheNextStartEndsIt) {
    StoreRunning(3 * 3600);
    // The clock passes the stored end before the scene loads, so the bar meets a timer that is
    // already over.
    engine->PauseApplication(4 * 3600);
    Enter();
    EXPECT_TRUE(Bar().timeFinished);
    EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 1);
}

// The second pass begins with the three-hour timer of the first still stored, so the one-hour
// result also shows that a new start replaces a running timer.
TEST_F(HunterTimer, StartingTakesThreeHoursOrOneOnEasy) {
    for (const auto& [mode, hours] :
         {std::pair{GameDifficulty::DifficultyMode::Normal, 3}, std::pair{GameDifficulty::DifficultyMode::Easy, 1}}) {
        Prefs::SetInt("DifficultyMode", int(mode));
        Enter();
        GameDifficulty::currentDifficultyMode = mode;
        HunterBar::StartTheHunterBarTime();
        EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 0);
        EXPECT_FALSE(Bar().timeFinished);
        EXPECT_NEAR(stored_end_time::Read("HunterBarEndTime").SecondsSince(Now()), hours * 3600.0, 1);
        // Ends with a full stop, unlike the text of a timer restored from the store; both strings
        // are matched exactly.
        EXPECT_EQ(Bar().DescriptionText->text, "Ministry Hunters cannot sense you.");
        EXPECT_EQ(Bar().HunterIcon->color, engine::Color::White());
        Frames(1);
        // Easy starts the bar at a third: below 70 %, above 30 %.
        EXPECT_EQ(SliderColour(), hours == 3 ? engine::Color::White() : engine::Color(1, 0.92156863f, 0.015686275f, 1));
    }
}

TEST_F(HunterTimer, MoreThanFiveHuntersDefeatedHideTheBarAndStartNothing) {
    Prefs::SetInt("NumberOfHuntersDefeated", 6);
    Enter();
    EXPECT_FALSE(Bar().HunterBarObject->activeSelf());
    // Set after loading, so the 1 that remains shows that the call left before starting a timer,
    // which would have stored 0.
    Prefs::SetInt("SpawnHunter", 1);
    HunterBar::StartTheHunterBarTime();
    EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 1);
}

TEST_F(HunterTimer, TheDungeonShowsNoBarAndLeavesARunningTimerAlone) {
    StoreRunning(600);
    Prefs::SetInt("MainQuestIndex", 6);
    Enter(false, "LegacyDungeon");
    // Time passes with the timer still far from its end; the 0 must remain although the bar is
    // hidden.
    RunSeconds(1);
    EXPECT_FALSE(Bar().HunterBarObject->activeSelf());
    EXPECT_EQ(Prefs::GetInt("SpawnHunter"), 0);
}

TEST_F(HunterTimer, TheIconShowsItsIntroductionOnceAndTogglesTheDescription) {
    Enter();
    Bar().OnHunterIconClick();
    EXPECT_EQ(Prefs::GetInt("HunterBarIntroPanelShowed"), 1);
    EXPECT_EQ(Count("HunterBarIntroductionPanel(Clone)"), 1);
    EXPECT_TRUE(Bar().DescriptionPanel->activeSelf());
    engine->SetTimeScale(1);
    Bar().OnHunterIconClick();
    // Still the panel of the first click: the second click adds none and just closes the
    // description.
    EXPECT_EQ(Count("HunterBarIntroductionPanel(Clone)"), 1);
    EXPECT_FALSE(Bar().DescriptionPanel->activeSelf());
}

// Switching the text on replays the pop-up if its alpha makes it visible. The animator is first
// put into "Idle", so a replay shows as a change of state.
TEST_F(HunterTimer, ThePopUpReplaysOnlyWhenItsTextIsVisible) {
    Enter();
    engine::Animator& popUp = *Bar().PopUpAnimator;
    engine::GameObject& text = Bar().decreaseValuePopupText->gameObject();
    text.SetActive(false);
    popUp.Play("Idle");
    text.SetActive(true);
    Frames(1);
    EXPECT_EQ(popUp.GetCurrentAnimatorStateInfo(0).name(), "Idle");
    Bar().decreaseValuePopupText->color.a = 1;
    text.SetActive(false);
    text.SetActive(true);
    Frames(1);
    EXPECT_EQ(popUp.GetCurrentAnimatorStateInfo(0).name(), "TextPopAndFadeAway");
}

}  // namespace
}  // namespace boss_testing
