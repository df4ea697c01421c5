/*
 * Schedules and cancels the two repeating reminders and stores the last login time. The id that
 * Send returns is kept in Prefs under one key for each kind of reminder, which lets
 * CancelNotification find it again in a later session. Start registers the channel that
 * ScheduleNotification sends on, so it should run before the first reminder is scheduled.
 */
#include "app/services/NotificationsManager.h"

#include "app/GameServices.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

using engine::Log;
using engine::Prefs;

void NotificationsManager::Awake() { instance = this; }

void NotificationsManager::Start() {
    GameServices().Notifications().RegisterChannel(
        {std::string(kChannelId), std::string(kChannelName), std::string(kChannelDescription), kImportanceHigh});
}

void NotificationsManager::ScheduleNotification(const std::string& title, const std::string& text,
                                                bool isDailyReward) {
    const engine::DateTime now = engine::Engine::Current().clock().Now();
    engine::Notification notification;
    notification.title = title;
    notification.text = text;
    // A reminder scheduled at 18:30 first fires 86400 seconds later, at 18:30 the next day, and
    // then repeats at the same interval. If the addition yields no date, the latest date is used.
    notification.fireTime = now.AddSeconds(kReminderSeconds).value_or(engine::DateTime::MaxValue());
    notification.repeatIntervalSeconds = kReminderSeconds;
    notification.smallIcon = std::string(kSmallIcon);
    notification.largeIcon = std::string(kLargeIcon);
    notification.intentData = std::string(isDailyReward ? kDailyRewardIntent : kAttendanceRewardIntent);
    const int id = GameServices().Notifications().Send(notification, std::string(kChannelId));
    // Overwrites the id of an earlier reminder of this kind. Call CancelNotification before
    // scheduling again, or the earlier one can no longer be cancelled by its id.
    Prefs::SetInt(isDailyReward ? kDailyReward : kDailyAttendance, id);
}

void NotificationsManager::CancelNotification(bool isDailyReward) {
    const std::string_view key = isDailyReward ? kDailyReward : kDailyAttendance;
    // Decided by the key, not by the id: the package's first id is 0, so a stored 0 is a real reminder, and
    // a missing key must not cancel whatever reminder happens to hold id 0.
    if (!Prefs::HasKey(key)) return;
    GameServices().Notifications().Cancel(Prefs::GetInt(key));
}

void NotificationsManager::CancelAllNotifications() { GameServices().Notifications().CancelAll(); }

void NotificationsManager::SaveLoginTime(const engine::DateTime& time) {
    Prefs::SetString(kLastLoginTime, time.ToDateText());
    // The one explicit flush of the game.
    Prefs::Save();
}

engine::DateTime NotificationsManager::GetLastLoginTime() const {
    // The earliest date makes a player without a stored login look as if the last one were long
    // ago.
    if (!Prefs::HasKey(kLastLoginTime)) return engine::DateTime::MinValue();
    const std::string text = Prefs::GetString(kLastLoginTime);
    if (auto parsed = engine::DateTime::ParseDateText(text)) return *parsed;
    Log::Warning("\"", kLastLoginTime, "\" holds \"", text, "\", which is not a date; read as the earliest date.");
    return engine::DateTime::MinValue();
}
