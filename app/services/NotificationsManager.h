#pragma once

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"

// The two daily reminders of the timed rewards, on one notification channel: scheduled 24 h ahead and
// repeating every 24 h, replaced on each claim. Also keeps the last login time.
class NotificationsManager : public engine::Component {
    KIRUE_ENTRY_POINTS(NotificationsManager, engine::Component)
public:
    static constexpr std::string_view kChannelId = "default_channel";
    static constexpr std::string_view kChannelName = "Default Channel";
    static constexpr std::string_view kChannelDescription = "Generic notifications";
    static constexpr int kImportanceHigh = 4;
    static constexpr std::string_view kSmallIcon = "icon_0";
    static constexpr std::string_view kLargeIcon = "icon_1";
    static constexpr double kReminderSeconds = 24 * 3600.0;

    static constexpr std::string_view kDailyRewardIntent = "daily_reward";
    static constexpr std::string_view kAttendanceRewardIntent = "attendance_reward";
    static constexpr std::string_view kDailyReward = "DailyReward";          // stored id of the free rewards
    static constexpr std::string_view kDailyAttendance = "DailyAttendance";  // stored id of the attendance
    static constexpr std::string_view kLastLoginTime = "last_login_time";

    // What the reward panels pass.
    static constexpr std::string_view kGameTitle = "Kirue: Tale of the Silent Blade";
    static constexpr std::string_view kFreeRewardsText = "New FREE REWARDS are available to claim!";
    static constexpr std::string_view kAttendanceText = "Your Daily Attendance REWARD is available to claim!";

    // Set by every manager at creation: the last one created wins.
    static inline engine::Ref<NotificationsManager> instance;

    void Awake() override;
    void Start() override;

    // isDailyReward: the free rewards (true) or the daily attendance (false).
    void ScheduleNotification(const std::string& title, const std::string& text, bool isDailyReward);
    void CancelNotification(bool isDailyReward);
    void CancelAllNotifications();

    void SaveLoginTime(const engine::DateTime& time);
    // The minimum date when the key is missing or does not read as a date.
    engine::DateTime GetLastLoginTime() const;
};

KIRUE_ENTRIES(NotificationsManager, KIRUE_ENTRY(NotificationsManager, CancelAllNotifications))
