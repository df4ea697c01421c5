/*
 * Drives the main menu's daily attendance calendar through button taps and clock changes, then
 * checks the panel, the saved keys, the reminder and the rewards. Two saved values carry the
 * state: how many days are claimed and the absolute instant the next one falls due. A plain claim
 * changes the buttons at once and pays half a second later; a double claim goes through an ad
 * first. A test prepares the save before EnterMenu, because the panel's opening state follows from
 * it.
 */
#include <gtest/gtest.h>

#include "platform/ui/Selectable.h"
#include "player/SwordStorageSystem.h"
#include "tests/world/MenuRewardsFixture.h"

namespace {

using menu_rewards_testing::MenuRewardsTest;
using menu_rewards_testing::Prefs;

constexpr double kDay = 24 * 3600.0;

class Attendance : public MenuRewardsTest {
protected:
    // `claimed` days behind, the next due `dueIn` seconds from now (0: due now).
    void Store(int claimed, double dueIn) {
        Prefs::SetInt("CurrentAttendanceForRewards", claimed);
        stored_end_time::Write("AttendanceRewardsEndTime", In(dueIn));
        // The first start sets this flag itself, so writing it here makes the save look like one
        // from a menu that has already been started.
        Prefs::SetInt("IsDailyAttendanceFirstTimeSet", 1);
    }
    bool PanelOpen() { return Shown("AttendancePanel"); }
    std::string Label() { return TextOf("timerText"); }
    // Empty when no attendance reminder is scheduled. Comparing ids before and after a claim shows
    // whether the reminder was replaced.
    std::optional<int> ReminderId() const {
        auto reminder = Reminder("attendance_reward");
        return reminder ? std::optional<int>(reminder->id) : std::nullopt;
    }
    int Swords() const { return int(SwordStorageSystem::instance->InventorySwords.size()); }
    // Gives the ad a few frames to finish. That is shorter than the half second before the grant,
    // so a test can still look at the state in between.
    void AdDone() { Frames(6); }
};

// The first start makes day 1 due at once: the panel opens on it and holds the menu until it is claimed.
TEST_F(Attendance, TheFirstStartOpensDayOneAndHoldsTheMenu) {
    EnterMenu();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Key("CurrentAttendanceForRewards", -1), 0);
    EXPECT_NEAR(StoredSecondsAhead("AttendanceRewardsEndTime"), 0, 1e-3);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(Shown("AttendanceSelectedGlow0"));
    EXPECT_FALSE(Shown("AttendanceSelectedGlow1"));
    EXPECT_EQ(Label(), "CLAIM");
    EXPECT_TRUE(Usable("ClaimButton"));
    EXPECT_TRUE(Usable("DoubleRewardButton"));
    // While a day is due, the cross, the background and the menu button behind the panel must all
    // refuse the tap, which leaves claiming as the way out.
    EXPECT_FALSE(Tap("CrossButton"));
    EXPECT_FALSE(TapBesideThePanels());
    EXPECT_FALSE(Tap("ContinueButton"));
    EXPECT_TRUE(PanelOpen());
    ASSERT_EQ(services->Notifications().Schedule().size(), 1u) << "the free rewards wait for the tutorial";
    const auto reminder = Reminder("attendance_reward");
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->notification.text, "Your Daily Attendance REWARD is available to claim!");
    EXPECT_EQ(Key("IsDailyAttendanceFirstTimeSet"), 1);
    // The second start schedules no second reminder.
    EnterMenu();
    EXPECT_EQ(services->Notifications().Schedule().size(), 1u);
}

// The buttons change at once; the count, the next due instant, the reminder and the grant land together 0.5 s
// later, in one transaction.
TEST_F(Attendance, AClaimPaysAfterHalfASecond) {
    EnterMenu();
    const std::optional<int> firstReminder = ReminderId();
    auto& store = Record();
    ASSERT_TRUE(Tap("ClaimButton"));
    // Taken after the tap, so writes made by the tap itself stay out of the transaction check and
    // only those of the later grant count.
    const std::size_t from = store.writes.size();
    // From the claim's frame on the label counts down: 24 hours, the days dropped.
    EXPECT_EQ(Label(), "00:00:00");
    EXPECT_FALSE(Usable("ClaimButton"));
    EXPECT_FALSE(Usable("DoubleRewardButton"));
    EXPECT_TRUE(Usable("CrossButton"));
    EXPECT_TRUE(Shown("AttendanceDayVFX0"));
    EXPECT_FALSE(Shown("AttendanceSelectedGlow0"));
    EXPECT_TRUE(Shown("AttendanceTick0"));
    // The two waits stand on either side of the half second: at 0.45 s nothing may be stored yet,
    // at 0.55 s everything must be.
    RunSeconds(0.45);
    EXPECT_EQ(Key("CurrentAttendanceForRewards"), 0);
    EXPECT_FALSE(Prefs::HasKey("ShurikenStorage"));
    RunSeconds(0.1);
    OneTransaction(from);
    EXPECT_EQ(Key("CurrentAttendanceForRewards"), 1);
    EXPECT_EQ(Key("ShurikenStorage"), 15) << "no satchel capacity stored: all to storage";
    EXPECT_TRUE(Toasted("15 Shuriken Recieved"));
    // The wait counts from the tap and not from the grant: 86400 - 0.55 leaves 86399.45 s, which
    // the label shows as 23:59:59.
    EXPECT_NEAR(StoredSecondsAhead("AttendanceRewardsEndTime"), kDay - 0.55, 0.02);
    EXPECT_NE(ReminderId(), firstReminder) << "the reminder moves to 24 hours after the claim";
    EXPECT_EQ(Label(), "23:59:59");
    EXPECT_TRUE(PanelOpen());
    ASSERT_TRUE(Tap("CrossButton"));
    EXPECT_FALSE(PanelOpen());
}

// Leaving within the half second leaves the day due: nothing of the claim is stored.
TEST_F(Attendance, LeavingBeforeTheGrantLeavesTheDayDue) {
    EnterMenu();
    ASSERT_TRUE(Tap("ClaimButton"));
    // 0.3 s is short of the grant. After the menu is entered again, a full second passes to show
    // that the abandoned claim does not pay late.
    RunSeconds(0.3);
    EnterMenu();
    RunSeconds(1);
    EXPECT_EQ(Key("CurrentAttendanceForRewards"), 0);
    EXPECT_FALSE(Prefs::HasKey("ShurikenStorage"));
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(Label(), "CLAIM");
}

// The next day falls due 24 hours after the claim, in the background or with the menu open.
TEST_F(Attendance, TheNextDayIsDueTwentyFourHoursLater) {
    EnterMenu();
    ASSERT_TRUE(Tap("ClaimButton"));
    RunSeconds(0.6);
    ASSERT_TRUE(Tap("CrossButton"));
    // About 0.6 s of the wait has already run, so a pause of 86398 s leaves some 1.4 s, shown as
    // 00:00:01. The 1.5 s run further down then crosses the due instant with the menu open.
    engine->PauseApplication(kDay - 2);
    Frames(2);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Label(), "00:00:01");
    RunSeconds(1.5);
    EXPECT_TRUE(PanelOpen()) << "due while the menu is open: the panel comes up by itself";
    EXPECT_TRUE(Shown("AttendanceSelectedGlow1"));
    EXPECT_EQ(Label(), "CLAIM");
    ASSERT_TRUE(Tap("ClaimButton"));
    RunSeconds(0.6);
    EXPECT_EQ(Key("CurrentAttendanceForRewards"), 2);
    EXPECT_EQ(Key("LifeStone"), 10);
}

// The due instant is absolute: a clock set back makes the wait longer, one set forward makes the day due.
TEST_F(Attendance, AClockSetBackOrForwardMovesTheWait) {
    for (double days : {-2.0, 2.0}) {
        SCOPED_TRACE(days);
        // Each round starts from an empty save, so the first clock change leaves nothing behind in
        // the second.
        Prefs::DeleteAll();
        Store(4, 3600);
        EnterMenu();
        const std::string due = Prefs::GetString("AttendanceRewardsEndTime");
        // One hour is left before the move. Two days back make it 49 hours, and with whole days
        // dropped the label still starts from one hour; two days forward leave the day 47 hours
        // overdue.
        MoveClock(days * kDay);
        EnterMenu();
        EXPECT_EQ(Prefs::GetString("AttendanceRewardsEndTime"), due);
        EXPECT_EQ(PanelOpen(), days > 0);
        if (days < 0) {
            Frames(1);
            EXPECT_EQ(Label(), "00:59:59") << "the countdown drops the two days";
        }
    }
}

TEST_F(Attendance, ADoubleClaimGrantsTheDayTwiceAndClosesThePanel) {
    struct Case {
        int claimed;
        const char* what;
    };
    // The first number is the count of days already claimed, so 2 means that day 3 is being paid.
    // One row pays a sword and the other a crate, because the two land in different places.
    for (const Case& c : {Case{2, "day 3: two swords"}, Case{3, "day 4: two special crates"}}) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        Store(c.claimed, 0);
        EnterMenu();
        const int swords = Swords();
        ASSERT_TRUE(PanelOpen());
        auto& store = Record();
        ASSERT_TRUE(Tap("DoubleRewardButton"));
        AdDone();
        EXPECT_FALSE(PanelOpen());
        // The panel has closed by now but the grant is still to come, so the range checked below
        // holds the writes of the grant.
        const std::size_t from = store.writes.size();
        RunSeconds(0.5);
        OneTransaction(from);
        EXPECT_EQ(Key("CurrentAttendanceForRewards"), c.claimed + 1);
        if (c.claimed == 2) {
            EXPECT_EQ(Swords(), swords + 2);
            EXPECT_EQ(SwordStorageSystem::instance->InventorySwords.back(), WeaponManager::AllWeaponNames::Sword1Lvl2);
        } else {
            EXPECT_EQ(crates->RewardCratesList, (std::vector<std::string>{"SpecialRewardCrate", "SpecialRewardCrate"}));
        }
        EXPECT_FALSE(ReminderId()) << "a double claim reschedules nothing";
        Prefs::Use(nullptr);
    }
}

TEST_F(Attendance, AFailedAdLeavesTheClaimDue) {
    // The services have to be set up before the menu is entered; with this setting the double
    // claim ends in the "Ad not available" message.
    StartServices(false);
    Store(5, 0);
    EnterMenu();
    ASSERT_TRUE(Tap("DoubleRewardButton"));
    AdDone();
    EXPECT_TRUE(Toasted("Ad not available"));
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(Usable("ClaimButton"));
    EXPECT_TRUE(Usable("DoubleRewardButton"));
    // A full second is twice the grant delay, so a grant started in spite of the failed ad would
    // show in the count.
    RunSeconds(1);
    EXPECT_EQ(Key("CurrentAttendanceForRewards"), 5);
}

// After the fifteenth claim the claim button only closes the panel, centred, and the panel no longer opens
// by itself.
TEST_F(Attendance, AfterTheFifteenthDayTheButtonCloses) {
    // With 14 days claimed and the next one due now, the tap below is the fifteenth and last
    // claim.
    Store(14, 0);
    EnterMenu();
    const int swords = Swords();
    ASSERT_TRUE(Tap("ClaimButton"));
    // The button changes to CLOSE at the tap, before the grant; the count reaches 15 only after
    // the wait below.
    EXPECT_EQ(Label(), "CLOSE");
    EXPECT_TRUE(Usable("ClaimButton"));
    EXPECT_FLOAT_EQ(attendance->ClaimButton->transform().localPosition().x, 0);
    EXPECT_FALSE(Shown("DoubleRewardButton"));
    RunSeconds(0.6);
    EXPECT_EQ(Key("CurrentAttendanceForRewards"), 15);
    EXPECT_EQ(Swords(), swords + 1) << "one sword whatever the quantity";
    // The same button now only closes the panel. The count checked at the end is still 15, so no
    // tap on it claims a sixteenth day.
    ASSERT_TRUE(Tap("ClaimButton"));
    EXPECT_FALSE(PanelOpen());

    // Three days on, the stored due instant has certainly passed, so only the finished calendar
    // can be keeping the panel shut.
    MoveClock(3 * kDay);
    EnterMenu();
    RunSeconds(1);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Label(), "CLOSE");
    EXPECT_FLOAT_EQ(attendance->ClaimButton->transform().localPosition().x, 0);
    ASSERT_TRUE(Tap("AttendanceMenuButton"));
    EXPECT_TRUE(PanelOpen());
    ASSERT_TRUE(Tap("ClaimButton"));
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Key("CurrentAttendanceForRewards"), 15);
}

// While the next day is not due the background and the cross close the panel.
TEST_F(Attendance, TheBackgroundAndTheCrossCloseOnlyWhenNothingIsDue) {
    Store(6, 3600);
    EnterMenu();
    EXPECT_FALSE(PanelOpen());
    for (bool cross : {true, false}) {
        SCOPED_TRACE(cross ? "the cross" : "the background");
        ASSERT_TRUE(Tap("AttendanceMenuButton"));
        EXPECT_TRUE(PanelOpen());
        EXPECT_FALSE(Usable("ClaimButton"));
        // A button that is not usable refuses the tap, so opening the panel early cannot bring the
        // next claim forward.
        EXPECT_FALSE(Tap("ClaimButton"));
        ASSERT_TRUE(cross ? Tap("CrossButton") : TapBesideThePanels());
        EXPECT_FALSE(PanelOpen());
    }
}

TEST_F(Attendance, TheSlidersAndTicksShowTheDaysClaimed) {
    struct Case {
        int claimed;
        float first, second;
    };
    // The first slider shows claimed - 1, held between 0 and 6; the second shows claimed - 8, but
    // not below 0. With 12 days claimed that gives 6 and 4, with 15 it gives 6 and 7.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 2, 0}, Case{7, 6, 0}, Case{8, 6, 0}, Case{12, 6, 4}, Case{15, 6, 7}}) {
        SCOPED_TRACE(c.claimed);
        Prefs::DeleteAll();
        Store(c.claimed, 3600);
        EnterMenu();
        EXPECT_FLOAT_EQ(attendance->Sliders[0]->value(), c.first);
        EXPECT_FLOAT_EQ(attendance->Sliders[1]->value(), c.second);
        // Ticks count from 0, so 3 claimed days light ticks 0, 1 and 2 and leave the other twelve
        // dark.
        for (int day = 0; day < 15; ++day)
            EXPECT_EQ(attendance->TicksImage[std::size_t(day)]->activeSelf(), day < c.claimed) << day;
    }
}

// A count without a readable due instant makes the day due; a count beyond the calendar reads as finished.
TEST_F(Attendance, BadStoredValuesWarnAndNeverLoseADay) {
    struct Case {
        const char* what;
        int claimed;
        const char* due;  // nullptr: missing
        bool open;
        const char* logged;
    };
    // The first two rows spoil the end time and keep a valid count; the last two spoil the count
    // and share one end time, at which the panel stays closed.
    for (const Case& c : {Case{"missing", 4, nullptr, true, "No saved end time under AttendanceRewardsEndTime"},
                          Case{"not a number", 4, "soon", true, "Invalid DateTime format for AttendanceRewardsEndTime"},
                          Case{"beyond the calendar", 22, "5250714674427387904", false, "read as 15"},
                          Case{"below 0", -3, "5250714674427387904", false, "read as 0"}}) {
        SCOPED_TRACE(c.what);
        Prefs::DeleteAll();
        // The keys are written directly because Store would also write a readable end time, which
        // the first two rows must not have.
        Prefs::SetInt("CurrentAttendanceForRewards", c.claimed);
        if (c.due) Prefs::SetString("AttendanceRewardsEndTime", c.due);
        engine::LogCapture log;
        EnterMenu();
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(PanelOpen(), c.open);
        // The corrected count is used only for reading: 22 is treated as 15, yet 22 is still what
        // the save holds.
        EXPECT_EQ(Key("CurrentAttendanceForRewards"), c.claimed) << "the save is left as it was";
    }
}

}  // namespace
