#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameFixture.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/KiBar.h"
#include "player/KiRemainingFillCount.h"
#include "runner/Runner.h"
#include "runner/RunnerTestSupport.h"

using engine::DateTime;
using engine::Prefs;
using game_testing::GameTest;

namespace {

DateTime At(int year, int month, int day, int hour, int minute) {
    return DateTime::FromParts(year, month, day, hour, minute, 0, engine::DateKind::Utc).value();
}

void StoreStart(int year, int month, int day, int minutes) {
    Prefs::SetInt(KiBar::kGameStartYear, year);
    Prefs::SetInt(KiBar::kGameStartMonth, month);
    Prefs::SetInt(KiBar::kGameStartDay, day);
    Prefs::SetInt(KiBar::kGameStartMinutes, minutes);
}

// A Ki bar as the HUD holds it, made at a chosen moment of the local clock.
struct KiBarTest : GameTest {
    KiBar* bar = nullptr;
    engine::Slider* slider = nullptr;

    void StartClockAt(DateTime now) { engine->SetClock(std::make_unique<engine::SimulatedClock>(now)); }

    KiBar& MakeBar(int interval = 10) {
        engine->Build([&] {
            auto& object = Object("KiBar");
            slider = object.AddComponent<engine::Slider>();
            bar = object.AddComponent<KiBar>();
            bar->KiIncrementRateInMinutes = interval;
            bar->CurrentKiText = Object("CurrentKiText", &object.transform()).AddComponent<engine::Text>();
            bar->KiGainedText = Object("KiGainedText", &object.transform()).AddComponent<engine::Text>();
            bar->CountDownTimerText = Object("CountDownTimerText", &object.transform()).AddComponent<engine::Text>();
        });
        return *bar;
    }
    std::string KiText() const { return bar->CurrentKiText->text; }
    std::string GainText() const { return bar->KiGainedText->text; }
    bool GainShown() const { return bar->KiGainedText->gameObject().activeSelf(); }
    static int Ki() { return Key(KiBar::kKi, -1); }
};

// Interval, stored start and the moment the bar is made: what it grants at once and on the next frame.
struct CatchUpCase {
    const char* name;
    int interval;
    int storedKi;
    int startYear, startMonth, startDay, startMinutes;
    DateTime now;
    int kiAtCreation;
    int kiNextFrame;
    int startMinutesAfter;  // the stored start once the bar is made
};

class KiCatchUp : public KiBarTest, public testing::WithParamInterface<CatchUpCase> {};

TEST_P(KiCatchUp, GrantsTheWholeIntervalsSinceTheStoredStart) {
    const CatchUpCase& c = GetParam();
    Prefs::SetInt(KiBar::kKi, c.storedKi);
    StoreStart(c.startYear, c.startMonth, c.startDay, c.startMinutes);
    StartClockAt(c.now);
    MakeBar(c.interval);
    EXPECT_EQ(Ki(), c.kiAtCreation);
    EXPECT_EQ(Key(KiBar::kGameStartMinutes), c.startMinutesAfter);
    Frames(1);
    EXPECT_EQ(Ki(), c.kiNextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KiCatchUp,
    testing::Values(
        // 25 minutes at 10: two intervals at once, the catch-up refill on the next frame, 5 minutes lost.
        CatchUpCase{"TwentyFiveMinutes", 10, 0, 2026, 1, 1, 0, At(2026, 1, 1, 0, 25), 40, 60, 25},
        CatchUpCase{"NineMinutesGrantNothing", 10, 0, 2026, 1, 1, 0, At(2026, 1, 1, 0, 9), 0, 0, 0},
        CatchUpCase{"TenMinutesGrantOneAndTheCatchUp", 10, 0, 2026, 1, 1, 0, At(2026, 1, 1, 0, 10), 20, 40, 10},
        // Across a month's end: 23:50 on 31 January to 00:05 on 1 February is 15 minutes, not a full bar.
        CatchUpCase{"AcrossTheMonthsEnd", 10, 0, 2026, 1, 31, 23 * 60 + 50, At(2026, 2, 1, 0, 5), 20, 40, 5},
        CatchUpCase{"AcrossTheYearsEnd", 10, 0, 2025, 12, 31, 23 * 60 + 55, At(2026, 1, 1, 0, 4), 0, 0,
                    23 * 60 + 55},
        // A day and an hour is more than a day: full, not one hour's worth.
        CatchUpCase{"TwentyFiveHours", 60, 0, 2026, 1, 1, 0, At(2026, 1, 2, 1, 0), 100, 100, 60},
        CatchUpCase{"ExactlyOneDayIsNotMore", 600, 0, 2026, 1, 1, 0, At(2026, 1, 2, 0, 0), 40, 60, 0},
        // A clock set back grants nothing and starts counting from now.
        CatchUpCase{"StartInTheFuture", 10, 30, 2026, 1, 1, 12 * 60, At(2026, 1, 1, 8, 0), 30, 30, 8 * 60},
        // A refill on a full bar adds nothing but still moves the start.
        CatchUpCase{"FullBar", 10, 100, 2026, 1, 1, 0, At(2026, 1, 1, 0, 30), 100, 100, 30}),
    [](const testing::TestParamInfo<CatchUpCase>& param) { return std::string(param.param.name); });

TEST_F(KiBarTest, FreshSaveStartsWithOneIncrementAndNow) {
    StartClockAt(At(2026, 3, 14, 9, 26));
    MakeBar();
    EXPECT_EQ(Ki(), 20);
    EXPECT_EQ(Key(KiBar::kGameStartMinutes), 9 * 60 + 26);
    EXPECT_EQ(Key(KiBar::kGameStartDay), 14);
    EXPECT_EQ(Key(KiBar::kGameStartMonth), 3);
    EXPECT_EQ(Key(KiBar::kGameStartYear), 2026);
    EXPECT_EQ(KiText(), "20/100");
    EXPECT_FALSE(GainShown());
    EXPECT_EQ(slider->maxValue(), 100);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_NE(engine->Find(KiRemainingFillCount::kObjectName), nullptr);
}

TEST_F(KiBarTest, CountdownTextAndRefillOnRealTimeAlsoWhilePaused) {
    MakeBar();
    Frames(1);
    RunUntilRealtime(1.0);
    EXPECT_EQ(bar->CountDownTimerText->text, "00:09:59");
    engine->SetTimeScale(0);
    // The refill comes after 600 s of real time, also at time scale 0.
    RunUntilRealtime(599.9);
    EXPECT_EQ(Ki(), 20);
    RunUntilRealtime(600.1);
    EXPECT_EQ(Ki(), 40);
    EXPECT_EQ(Key(KiBar::kGameStartMinutes), 10);
    EXPECT_EQ(GainText(), "+20");
    RunUntilRealtime(603);
    EXPECT_EQ(bar->CountDownTimerText->text, "00:09:57");
    // The gain counted up over its 2 s of real time.
    EXPECT_EQ(KiText(), "40/100");
    EXPECT_EQ(slider->value(), 40);
}

TEST_F(KiBarTest, GainsSumInTheTextAndClampAtTheMaximum) {
    Prefs::SetInt(KiBar::kKi, 50);
    MakeBar();
    Frames(1);
    bar->IncreaseKi(20, true);
    RunUntilRealtime(1.0);
    bar->IncreaseKi(20, true);
    EXPECT_EQ(GainText(), "+40");
    const double second = engine->clocks().realtime;
    RunUntilRealtime(second + 1.98);
    EXPECT_TRUE(GainShown());
    RunUntilRealtime(second + 2.02);
    EXPECT_FALSE(GainShown());
    EXPECT_EQ(Ki(), 90);
    EXPECT_EQ(KiText(), "90/100");

    // 90 plus 20 stores 100 and shows a gain of 10.
    bar->IncreaseKi(20, true);
    EXPECT_EQ(Ki(), 100);
    EXPECT_EQ(GainText(), "+10");
    RunUntilRealtime(engine->clocks().realtime + 2.1);
    // The bar is full: nothing more is stored or shown.
    bar->IncreaseKi(20, true);
    EXPECT_FALSE(GainShown());
    EXPECT_EQ(Ki(), 100);
}

TEST_F(KiBarTest, PlainGainStoresTheComputedValueWhileAnAnimatedOneCountsUp) {
    Prefs::SetInt(KiBar::kKi, 20);
    MakeBar();
    Frames(1);
    bar->IncreaseKi(20, true);
    Frames(30);  // the slider is part of the way to 40
    ASSERT_LT(slider->value(), 40);
    bar->IncreaseKi(10, false);
    EXPECT_EQ(Ki(), 50);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(KiText(), "50/100");
    Frames(150);
    EXPECT_EQ(slider->value(), 50);
}

TEST_F(KiBarTest, ElixirGainsSixtyAnimatedAndACostNeverGoesBelowZero) {
    Prefs::SetInt(KiBar::kKi, 20);
    MakeBar();
    Frames(1);
    engine::Arg none;
    bar->entryTable().Find("IncreaseKi")->call(*bar, none);
    EXPECT_EQ(Ki(), 80);
    EXPECT_EQ(GainText(), "+60");

    KiBar::DecreaseKi(100);
    EXPECT_EQ(Ki(), 0);
    EXPECT_EQ(KiText(), "0/100");
    EXPECT_EQ(slider->value(), 0);
    Frames(200);
    EXPECT_EQ(KiText(), "0/100") << "the gain under way does not count back up";
}

TEST_F(KiBarTest, DecreaseOfThirtyOnTwentyShowsZero) {
    MakeBar();
    Frames(1);
    KiBar::DecreaseKi(30);
    EXPECT_EQ(Ki(), 0);
    EXPECT_EQ(KiText(), "0/100");
}

TEST_F(KiBarTest, TheReturnFromTheBackgroundCountsAsForAClosedApp) {
    Prefs::SetInt(KiBar::kKi, 0);
    MakeBar();
    Frames(1);
    engine->PauseApplication(25 * 60);
    EXPECT_EQ(Ki(), 40);
    Frames(1);
    EXPECT_EQ(Ki(), 60);
    EXPECT_EQ(Key(KiBar::kGameStartMinutes), 25);
}

TEST_F(KiBarTest, BadStoredValuesWarnAndFallBackWithoutDeletingAnything) {
    engine::LogCapture log;
    Prefs::SetString(KiBar::kKi, "lots");
    StoreStart(2026, 2, 31, 0);  // no such day
    MakeBar();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Ki\" lots is not a whole number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a time; now is used"));
    EXPECT_EQ(KiText(), "20/100");
    EXPECT_EQ(Key(KiBar::kGameStartMonth), 1) << "the start is now";
    EXPECT_TRUE(Prefs::HasKey(KiBar::kKi));

    Prefs::SetInt(KiBar::kKi, 250);
    bar->OnEnable();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Ki\" 250 is outside 0..100"));
    EXPECT_EQ(KiText(), "100/100");
}

TEST(KiBarFormat, CountdownDropsFractionsAndDays) {
    EXPECT_EQ(KiBar::FormatCountdown(600), "00:10:00");
    EXPECT_EQ(KiBar::FormatCountdown(599.99f), "00:09:59");
    EXPECT_EQ(KiBar::FormatCountdown(3 * 3600 + 61), "03:01:01");
    EXPECT_EQ(KiBar::FormatCountdown(0.4f), "00:00:00");
}

// Two launches on one save: the second, 25 minutes later by its clock, gains what the closed app missed.
TEST(KiBarRunner, ASecondRunOfTheSaveWithALaterClockGainsTheMissedIntervals) {
    runnertest::TempDir dir;
    runner::RunnerOptions options;
    options.quiet = true;
    options.savePath = (dir.path / "save.db").string();
    const std::string first = R"(set PrivacyPanelShown int 1
set DifficultyPanelShown int 1
set TutorialShowed int 1
until scene BlackEyeFortress 20
frames 2
expect key Ki 20
expect key GameStartMinutes 0
)";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runner::RunScript(options, first, out, err), runner::kExitOk) << out.str() << err.str();
    options.clockStart = At(2026, 1, 1, 0, 25);
    // The level is entered 2 s after launch: 25 whole minutes, two intervals and the catch-up refill.
    const std::string second = R"(until scene BlackEyeFortress 20
frames 2
expect key Ki 80
expect key GameStartMinutes 25
)";
    ASSERT_EQ(runner::RunScript(options, second, out, err), runner::kExitOk) << out.str() << err.str();
}

}  // namespace
