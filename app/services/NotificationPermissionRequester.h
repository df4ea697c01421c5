#pragma once

#include "platform/core/Engine.h"

// Asks for the notification permission on platform versions that require it (above SDK level 32).
class NotificationPermissionRequester : public engine::Component {
public:
    static constexpr int kLastLevelWithoutPermission = 32;

    void Start() override;
};
