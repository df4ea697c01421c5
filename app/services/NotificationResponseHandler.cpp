/*
 * Reads the last notification's intent once at start and opens the matching reward panel. The two
 * intent strings are the constants NotificationsManager attaches when it schedules a reminder, so
 * both sides have to keep sharing them. A missing or unknown intent does nothing, and a panel
 * without an instance only leaves a warning.
 */
#include "app/services/NotificationResponseHandler.h"

#include "app/GameServices.h"
#include "app/services/NotificationsManager.h"
#include "world/AttendanceRewards.h"
#include "world/FreeRewardsScript.h"

using engine::Log;

void NotificationResponseHandler::Start() {
    const std::optional<std::string> intent = GameServices().Notifications().LastNotificationIntent();
    if (!intent) return;
    if (*intent == NotificationsManager::kDailyRewardIntent) {
        if (!FreeRewardsScript::instance) {
            Log::Warning("NotificationResponseHandler: FreeRewardsScript is missing.");
            return;
        }
        FreeRewardsScript::instance->ToggleRewardMyPanel();
        Log::Info("Daily Reward Panel Opened");
    } else if (*intent == NotificationsManager::kAttendanceRewardIntent) {
        if (!AttendanceRewards::instance) {
            Log::Warning("NotificationResponseHandler: AttendanceRewards is missing.");
            return;
        }
        AttendanceRewards::instance->EnableAttendancePanel();
        Log::Info("Attendance Reward Panel Opened");
    }
}
