/*
 * Checks the daily reminders, the stored login time, the permission request and the panel opened
 * by a tapped reminder. The bool given to ScheduleNotification and CancelNotification picks the
 * reminder: true is "daily_reward" with its id under "DailyReward", false is "attendance_reward"
 * with its id under "DailyAttendance". Those stored ids link a later cancel to the earlier
 * schedule. A test that needs its own clock, SDK level or opening reminder restarts the engine and
 * sets it before the services start.
 */
#include <gtest/gtest.h>

#include "app/services/NotificationPermissionRequester.h"
#include "app/services/NotificationResponseHandler.h"
#include "app/services/NotificationsManager.h"
#include "platform/core/Log.h"
#include "platform/device/Analytics.h"
#include "tests/app/services/LaunchFixture.h"
#include "world/AttendanceRewards.h"
#include "world/FreeRewardsScript.h"

namespace {

using engine::Prefs;
using launch_testing::LaunchTest;

class NotificationsTest : public LaunchTest {
protected:
    // The services must exist before the component is added, and the one frame lets the manager do
    // its first-frame work before a test schedules anything.
    NotificationsManager* StartManager() {
        StartServices();
        auto* manager = Object("NotificationsManager").AddComponent<NotificationsManager>();
        Frames(1);
        return manager;
    }
    // Gives a copy of the first reminder with this intent, or nothing. A duplicate would stay
    // hidden here, which is why the replacement check also counts the schedule.
    std::optional<engine::ScheduledNotification> Scheduled(std::string_view intent) const {
        for (const auto& s : services->Notifications().Schedule())
            if (s.notification.intentData == intent) return s;
        return std::nullopt;
    }
};

TEST_F(NotificationsTest, TheTwoDailyRemindersFireTwentyFourHoursAheadAndRepeatDaily) {
    // A claim at 20:00 local time (UTC+1).
    RestartEngine(engine::DateTime::FromParts(2026, 3, 1, 19, 0, 0, engine::DateKind::Utc).value(), 60);
    auto* manager = StartManager();
    // Stops the test on a wrong count, because front() on an empty list is undefined.
    ASSERT_EQ(services->Notifications().Channels().size(), 1u);
    const auto& channel = services->Notifications().Channels().front();
    EXPECT_EQ(channel.id, "default_channel");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 4);

    const std::string title(NotificationsManager::kGameTitle);
    manager->ScheduleNotification(title, std::string(NotificationsManager::kFreeRewardsText), true);
    manager->ScheduleNotification(title, std::string(NotificationsManager::kAttendanceText), false);
    struct Expected {
        const char* intent;
        const char* key;
        std::string_view text;
    };
    for (const Expected& e : {Expected{"daily_reward", "DailyReward", NotificationsManager::kFreeRewardsText},
                              Expected{"attendance_reward", "DailyAttendance", NotificationsManager::kAttendanceText}}) {
        SCOPED_TRACE(e.intent);
        const auto s = Scheduled(e.intent);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->channelId, "default_channel");
        EXPECT_EQ(s->notification.title, "Kirue: Tale of the Silent Blade");
        EXPECT_EQ(s->notification.text, e.text);
        // The clock reads 19:00 UTC with an offset of 60 minutes, so local time is 20:00 on 1
        // March. Twenty-four hours later is 20:00 on 2 March, written month first.
        EXPECT_EQ(s->notification.fireTime.ToDateText(), "03/02/2026 20:00:00");
        EXPECT_EQ(s->notification.repeatIntervalSeconds, 24 * 3600.0);
        EXPECT_EQ(s->notification.smallIcon, "icon_0");
        EXPECT_EQ(s->notification.largeIcon, "icon_1");
        // The fallback of -1 tells a missing key from id 0, which is a valid id.
        EXPECT_EQ(Prefs::GetInt(e.key, -1), s->id);
    }

    // A claim replaces its own reminder and leaves the other alone.
    const int attendanceId = Scheduled("attendance_reward")->id;
    manager->CancelNotification(true);
    manager->ScheduleNotification(title, std::string(NotificationsManager::kFreeRewardsText), true);
    // Two entries, not three: the cancel removed the old free rewards reminder before the new one
    // was added.
    EXPECT_EQ(services->Notifications().Schedule().size(), 2u);
    EXPECT_EQ(Scheduled("attendance_reward")->id, attendanceId);
    EXPECT_EQ(Prefs::GetInt("DailyReward"), Scheduled("daily_reward")->id);
}

TEST_F(NotificationsTest, CancellingIsDecidedByTheStoredKey) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // under "DailyReward"
        bool cancelsId0;
    };
    // Since 0 is a valid id, the presence of the key has to decide and not its value. If a missing
    // key were read as 0, the second case would remove the attendance reminder.
    const Case cases[] = {
        {"a stored id 0 cancels that reminder", 0, true},
        {"a missing key cancels nothing", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        auto* manager = StartManager();
        // The attendance reminder holds id 0, the package's first.
        manager->ScheduleNotification("t", "x", false);
        // Both cases depend on the attendance reminder holding id 0, so the test stops here if it
        // does not.
        ASSERT_EQ(Prefs::GetInt("DailyAttendance", -1), 0);
        if (c.stored) Prefs::SetInt("DailyReward", *c.stored);
        manager->CancelNotification(true);
        // The attendance reminder is the only one scheduled, so an empty schedule means the cancel
        // reached id 0.
        EXPECT_EQ(services->Notifications().Schedule().empty(), c.cancelsId0);
    }
}

TEST_F(NotificationsTest, TheLastLoginTimeIsACultureFreeText) {
    auto* manager = StartManager();
    EXPECT_EQ(manager->GetLastLoginTime(), engine::DateTime::MinValue()) << "missing";
    const auto login = engine::DateTime::FromParts(2026, 7, 4, 9, 5, 3).value();
    manager->SaveLoginTime(login);
    // Month first with leading zeros, whatever the device's culture: 4 July is written as 07/04.
    EXPECT_EQ(Prefs::GetString("last_login_time"), "07/04/2026 09:05:03");
    EXPECT_EQ(manager->GetLastLoginTime(), login);
    // Text in another format gives the same minimum date as a missing key, but with one warning.
    // The capture is made anew for each text, so the count covers a single read.
    for (const char* unreadable : {"04.07.2026 09:05:03", "2026-07-04", ""}) {
        SCOPED_TRACE(unreadable);
        Prefs::SetString("last_login_time", unreadable);
        engine::LogCapture log;
        EXPECT_EQ(manager->GetLastLoginTime(), engine::DateTime::MinValue());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

TEST_F(NotificationsTest, ThePermissionIsAskedAboveSdkLevel32Only) {
    // The two levels on either side of the limit. Android made posting notifications a runtime
    // permission at level 33; below it there is nothing to ask.
    for (int level : {32, 33}) {
        SCOPED_TRACE(level);
        RestartEngine();
        scripts.bridge.sdkLevel = level;
        StartServices();
        Object("Requester").AddComponent<NotificationPermissionRequester>();
        Frames(1);
        EXPECT_EQ(Called("request permission android.permission.POST_NOTIFICATIONS"), level > 32);
    }
}

TEST_F(NotificationsTest, TheAppOpenedByAReminderOpensItsPanel) {
    struct Case {
        std::optional<std::string> openedBy;
        bool freeRewardsOpen;
        bool attendanceOpen;
    };
    const Case cases[] = {
        {"daily_reward", true, false},
        {"attendance_reward", false, true},
        {"something_else", false, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openedBy.value_or("opened normally"));
        RestartEngine();
        // Set before the services start, so that the handler finds the opening reminder in its
        // first frame.
        scripts.notifications.openedBy = c.openedBy;
        StartServices();
        // Every day claimed: the calendar opens only when the reminder asks.
        Prefs::SetInt("CurrentAttendanceForRewards", 15);
        auto& menu = Object("MainMenuRewards");
        auto& freePanel = Object("FreeRewardsPanel", &menu.transform());
        auto& notificationIcon = Object("NotificationIcon", &menu.transform());
        auto& attendancePanel = Object("AttendancePanel", &menu.transform());
        auto& glow = Object("Glow", &menu.transform());
        // Both panels start closed, so one that is open after the frame was opened because of the
        // reminder.
        freePanel.SetActive(false);
        attendancePanel.SetActive(false);
        auto* free = menu.AddComponent<FreeRewardsScript>();
        free->FreeRewardsPanel = freePanel;
        free->NotificationIcon = notificationIcon;
        auto* attendance = menu.AddComponent<AttendanceRewards>();
        attendance->AttendancePanel = attendancePanel;
        attendance->SelectedGlows = {glow};
        // Added last, when both panel components sit on the same object with their fields set; the
        // single frame then runs all three.
        menu.AddComponent<NotificationResponseHandler>();
        Frames(1);
        EXPECT_EQ(freePanel.activeSelf(), c.freeRewardsOpen);
        // The icon and the glow are the inverse of their panels: each is switched off when its own
        // panel opens and stays on otherwise.
        EXPECT_EQ(notificationIcon.activeSelf(), !c.freeRewardsOpen);
        EXPECT_EQ(attendancePanel.activeSelf(), c.attendanceOpen);
        EXPECT_EQ(glow.activeSelf(), !c.attendanceOpen);
        const auto& events = engine::Analytics::Events();
        // The empty check comes first because back() on an empty list is undefined. Only the free
        // rewards panel is expected to leave this event as the last one.
        EXPECT_EQ(!events.empty() && events.back().name == "DailyRewardsPanelOpened", c.freeRewardsOpen);
    }
}

}  // namespace
