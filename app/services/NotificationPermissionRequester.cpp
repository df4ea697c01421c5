#include "app/services/NotificationPermissionRequester.h"

#include "app/GameServices.h"

void NotificationPermissionRequester::Start() {
    engine::Services& services = GameServices();
    engine::PlatformBridge& bridge = services.Bridge();
    const auto version = bridge.FindClass(engine::kBuildVersionClass);
    const int sdkLevel = version ? bridge.GetStaticInt(*version, engine::kSdkIntField) : 0;
    if (sdkLevel <= kLastLevelWithoutPermission) return;
    engine::NotificationService& notifications = services.Notifications();
    const std::string permission(engine::kPostNotificationsPermission);
    // Nothing depends on the answer: refused reminders are still scheduled, the platform just does not show them.
    if (!notifications.HasPermission(permission)) notifications.RequestPermission(permission, {});
}
