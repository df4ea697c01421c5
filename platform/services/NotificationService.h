#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ServiceCore.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 4 = high
};

struct Notification {
    std::string title;
    std::string text;
    DateTime fireTime;                          // as the caller gives it (local time)
    std::optional<double> repeatIntervalSeconds;  // none: fires once
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

// The local-notifications package and the platform's notification permission. Notifications are kept in a
// local schedule in every mode; nothing is ever shown on a headless run.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the id of the scheduled notification: 0 for the first one of a run, then one more each time.
    virtual int Send(const Notification& notification, const std::string& channelId) = 0;
    virtual void Cancel(int id) = 0;  // an id not scheduled is ignored
    virtual void CancelAll() = 0;
    // The intent data of the notification that opened the app; none when the app was opened normally.
    virtual std::optional<std::string> LastNotificationIntent() const = 0;

    virtual bool HasPermission(std::string_view permission) const = 0;
    // Asks the user; the answer (may be empty) tells whether it was granted.
    virtual void RequestPermission(const std::string& permission, std::function<void(bool granted)> onAnswer) = 0;

    // Sorted by id.
    virtual std::vector<ScheduledNotification> Schedule() const = 0;
};

inline constexpr std::string_view kPostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

struct NotificationScript {
    bool grantPermission = false;             // the user's answer to a permission request
    std::optional<std::string> openedBy;      // intent data of the notification that opened the app
    AnswerTiming timing;
};

class ScriptedNotificationService : public NotificationService {
public:
    explicit ScriptedNotificationService(ServiceContext& context, NotificationScript script = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const Notification& notification, const std::string& channelId) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::optional<std::string> LastNotificationIntent() const override;
    bool HasPermission(std::string_view permission) const override;
    void RequestPermission(const std::string& permission, std::function<void(bool granted)> onAnswer) override;
    std::vector<ScheduledNotification> Schedule() const override;

    NotificationScript& Script() { return m_script; }
    const std::vector<NotificationChannel>& Channels() const { return m_channels; }

private:
    ServiceCore m_core;
    NotificationScript m_script;
    std::vector<NotificationChannel> m_channels;
    std::map<int, ScheduledNotification> m_schedule;
    std::map<std::string, bool, std::less<>> m_permissions;
    int m_nextId = 0;
};

class OfflineNotificationService final : public ScriptedNotificationService {
public:
    explicit OfflineNotificationService(ServiceContext& context)
        : ScriptedNotificationService(context, NotificationScript{}) {}
};

}  // namespace engine
