/*
 * Keeps channels, scheduled notifications and permission answers in memory, and passes a line of
 * text to m_core.Record for the calls other than Schedule. Send files a notification under a fresh
 * id, which Cancel takes and Schedule lists; nothing here fires a notification or removes it once
 * its time has passed. A permission counts as granted only after a request for it has been
 * answered with yes.
 */
#include "platform/services/NotificationService.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

ScriptedNotificationService::ScriptedNotificationService(ServiceContext& context, NotificationScript script)
    : m_core(context, "notifications"), m_script(std::move(script)) {}

void ScriptedNotificationService::RegisterChannel(const NotificationChannel& channel) {
    m_core.Record(Str("register channel ", channel.id, " (", channel.name, ", importance=", channel.importance, ")"));
    auto it = std::find_if(m_channels.begin(), m_channels.end(),
                           [&](const NotificationChannel& known) { return known.id == channel.id; });
    // A channel registered again under the same id is replaced in place, so ids stay unique and
    // the order of first registration is kept.
    if (it != m_channels.end()) *it = channel;
    else m_channels.push_back(channel);
}

int ScriptedNotificationService::Send(const Notification& notification, const std::string& channelId) {
    // Ids are not reused: after sends 0 and 1 and a CancelAll, the next one is 2.
    const int id = m_nextId++;
    std::string repeat = notification.repeatIntervalSeconds ? Str(*notification.repeatIntervalSeconds, " s") : "none";
    m_core.Record(Str("send ", id, " on ", channelId, " (\"", notification.title, "\", fire=",
                      notification.fireTime.ToDateText(), ", repeat=", repeat, ", intent=", notification.intentData,
                      ")"));
    const bool knownChannel = std::any_of(m_channels.begin(), m_channels.end(),
                                          [&](const NotificationChannel& known) { return known.id == channelId; });
    // An unknown channel brings only a warning; the notification is scheduled all the same.
    if (!knownChannel)
        Log::Warning("Notification ", id, " sent on channel '", channelId, "', which was never registered.");
    m_schedule[id] = ScheduledNotification{id, channelId, notification};
    return id;
}

void ScriptedNotificationService::Cancel(int id) {
    m_core.Record(Str("cancel ", id));
    m_schedule.erase(id);
}

void ScriptedNotificationService::CancelAll() {
    m_core.Record("cancel all");
    m_schedule.clear();
}

std::optional<std::string> ScriptedNotificationService::LastNotificationIntent() const {
    m_core.Record("last notification intent");
    return m_script.openedBy;
}

bool ScriptedNotificationService::HasPermission(std::string_view permission) const {
    m_core.Record(Str("has permission ", permission));
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    auto it = m_permissions.find(permission);
    // Never asked and refused both read as false.
    return it != m_permissions.end() && it->second;
}

void ScriptedNotificationService::RequestPermission(const std::string& permission,
                                                    std::function<void(bool granted)> onAnswer) {
    m_core.Record(Str("request permission ", permission));
    const bool granted = m_script.grantPermission;
    m_core.Answer(m_script.timing, [this, permission, granted, onAnswer = std::move(onAnswer)] {
        // Stored before the callback runs, so a HasPermission call made inside it sees the new
        // answer.
        m_permissions[permission] = granted;
        RaiseCallback(onAnswer, granted);
    });
}

std::vector<ScheduledNotification> ScriptedNotificationService::Schedule() const {
    std::vector<ScheduledNotification> list;
    list.reserve(m_schedule.size());
    // The map is ordered by its id key, so the copies come out sorted without a separate step.
    for (const auto& entry : m_schedule) list.push_back(entry.second);
    return list;
}

}  // namespace engine
